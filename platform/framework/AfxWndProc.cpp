// The window-procedure trampoline: binds each window to its object while it
// is being created and keeps every C++ exception on this side of Win32.
#include "platform/framework/CWnd.h"

#include "platform/framework/CException.h"

#include <exception>

namespace {

thread_local CWnd* t_wndInit = nullptr;
thread_local HHOOK t_cbtHook = nullptr;

LRESULT CALLBACK CbtHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && t_wndInit) {
        CWnd* wnd = t_wndInit;
        t_wndInit = nullptr;
        AfxBindCreatedWindow(wnd, reinterpret_cast<HWND>(wParam));
    }
    return CallNextHookEx(t_cbtHook, code, wParam, lParam);
}

CString DescribeException(UINT message)
{
    CString where;
    where.Format("Unexpected error while handling message 0x%04X", message);
    try {
        throw;
    } catch (const CException& e) {
        char text[512];
        if (!e.GetErrorMessage(text, sizeof text) || !text[0])
            lstrcpynA(text, e.what(), sizeof text);
        return where + ": " + text;
    } catch (const std::exception& e) {
        return where + ": " + e.what();
    } catch (...) {
        return where + ".";
    }
}

}  // namespace

void AfxHookWindowCreate(CWnd* wnd)
{
    if (!t_cbtHook)
        t_cbtHook = SetWindowsHookExA(WH_CBT, CbtHook, nullptr, GetCurrentThreadId());
    t_wndInit = wnd;
}

BOOL AfxUnhookWindowCreate()
{
    if (t_cbtHook) {
        UnhookWindowsHookEx(t_cbtHook);
        t_cbtHook = nullptr;
    }
    const bool unused = t_wndInit != nullptr;
    t_wndInit = nullptr;
    return !unused;
}

void AfxBindCreatedWindow(CWnd* wnd, HWND hwnd)
{
    wnd->Bind(hwnd);
    wnd->m_bCreated = true;
}

LRESULT CALLBACK AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
    if (!wnd)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    return AfxCallWndProc(wnd, hwnd, message, wParam, lParam);
}

LRESULT AfxCallWndProc(CWnd* wnd, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const MSG saved = wnd->m_currentMsg;
    wnd->m_currentMsg = MSG{hwnd, message, wParam, lParam, 0, {0, 0}};
    LRESULT result = 0;
    try {
        result = wnd->WindowProc(message, wParam, lParam);
    } catch (...) {
        const CString what = DescribeException(message);
        try {
            result = wnd->ProcessWndProcException(what, wnd->m_currentMsg);
        } catch (...) {
            OutputDebugStringA(what);
            result = message == WM_CREATE ? -1 : 0;
        }
    }
    wnd->m_currentMsg = saved;
    if (message == WM_NCDESTROY)
        wnd->FinishNcDestroy();  // may delete the object
    return result;
}

INT_PTR CALLBACK AfxDlgProc(HWND, UINT message, WPARAM, LPARAM)
{
    // The trampoline answered WM_INITDIALOG already; everything else that
    // reaches the dialog manager's own procedure gets its default handling.
    return message == WM_INITDIALOG ? TRUE : FALSE;
}
