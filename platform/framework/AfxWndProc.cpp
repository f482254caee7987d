// The window-procedure trampoline: binds each window to its object while it
// is being created and keeps every C++ exception on this side of Win32.
#include "platform/framework/CWnd.h"

#include "platform/framework/CException.h"

#include <exception>

namespace {

thread_local CWnd* t_wndInit = nullptr;
thread_local MSG t_currentMsg = {};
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

// What a message answers when its handler failed: a window whose WM_CREATE
// failed is not made.
LRESULT FailedResult(UINT message)
{
    return message == WM_CREATE ? -1 : 0;
}

// Called from inside a catch block with the failed message.
LRESULT HandleFailure(CWnd* wnd, const MSG& msg) noexcept
{
    // The window first: a paint that failed leaves its region valid, or the
    // report's own message loop would paint, fail and report again.
    if (msg.message == WM_PAINT)
        ValidateRect(msg.hwnd, nullptr);
    try {
        const CString what = DescribeException(msg.message);
        if (CWnd::FromHandlePermanent(msg.hwnd) != wnd) {
            OutputDebugStringA(what + " (the window is gone)\n");
            return FailedResult(msg.message);
        }
        return wnd->ProcessWndProcException(what, msg);
    } catch (...) {
        OutputDebugStringA("Unexpected error while reporting an error.\n");
        return FailedResult(msg.message);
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

const MSG& AfxGetCurrentMessage()
{
    return t_currentMsg;
}

LRESULT AfxCallWndProc(CWnd* wnd, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    // The message being handled lives here, not in the object: a handler may
    // destroy its window, and a self-deleting object with it.
    const MSG saved = t_currentMsg;
    t_currentMsg = MSG{hwnd, message, wParam, lParam, 0, {0, 0}};
    LRESULT result = 0;
    try {
        result = wnd->WindowProc(message, wParam, lParam);
    } catch (...) {
        result = HandleFailure(wnd, t_currentMsg);
    }
    t_currentMsg = saved;
    // Only the handle map can tell whether the object outlived the handler.
    if (message == WM_NCDESTROY && CWnd::FromHandlePermanent(hwnd) == wnd) {
        try {
            wnd->FinishNcDestroy();  // may delete the object
        } catch (...) {
            OutputDebugStringA("Unexpected error after a window was destroyed.\n");
        }
    }
    return result;
}

INT_PTR CALLBACK AfxDlgProc(HWND, UINT message, WPARAM, LPARAM)
{
    // The trampoline answered WM_INITDIALOG already; everything else that
    // reaches the dialog manager's own procedure gets its default handling.
    return message == WM_INITDIALOG ? TRUE : FALSE;
}
