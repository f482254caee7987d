/*
 * Runs the program's message loop and the services around it. AfxWinMain initialises the
 * application object and enters Run, which does idle work while the queue is empty and otherwise
 * pumps one message at a time through PreTranslateMessage. Dialog boxes run their own loop, so a
 * message hook brings their messages to ProcessMessageFilter. The object must be constructed
 * before AfxWinMain, which finds it through AfxGetApp, and exceptions that reach these entry
 * points end in ReportFailure.
 */
#include "platform/framework/CWinApp.h"

#include "platform/framework/AfxGlobals.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CPrintDialog.h"
#include "platform/framework/CWnd.h"

#include <exception>

namespace {

// Set by the constructor; the destructor clears it only if it still points to the object being
// destroyed.
CWinApp* g_app = nullptr;

}  // namespace

CWinApp* AfxGetApp()
{
    return g_app;
}

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCSTR appName) : m_strAppName(appName)
{
    g_app = this;
    m_hInstance = GetModuleHandleA(nullptr);
    if (m_strAppName.IsEmpty()) {
        char path[MAX_PATH];
        const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
        CString name(path, static_cast<int>(length));
        // Without a given name the program file's serves: C:\Tools\Paint.exe becomes Paint. A dot
        // in first place does not count as an extension.
        name = name.Mid(name.ReverseFind('\\') + 1);
        if (name.ReverseFind('.') > 0)
            name = name.Left(name.ReverseFind('.'));
        m_strAppName = name;
    }
    m_pszAppName = m_strAppName;
    // The hook covers the constructing thread only, so the object has to be made on the thread
    // that runs the message loop.
    m_hMessageFilter = SetWindowsHookExA(WH_MSGFILTER, &CWinApp::MessageFilterHook, nullptr, GetCurrentThreadId());
}

CWinApp::~CWinApp()
{
    if (m_hMessageFilter)
        UnhookWindowsHookEx(m_hMessageFilter);
    if (g_app == this)
        g_app = nullptr;
}

// Exceptions are stopped here because they must not pass through the system code that calls the
// hook. Negative codes go straight to the next hook, as the hook rules demand.
LRESULT CALLBACK CWinApp::MessageFilterHook(int code, WPARAM wParam, LPARAM lParam)
{
    CWinApp* app = g_app;
    if (code >= 0 && app && lParam) {
        try {
            if (app->ProcessMessageFilter(code, reinterpret_cast<LPMSG>(lParam)))
                return TRUE;
        } catch (...) {
            app->ReportFailure("Unexpected error in the message filter.");
        }
    }
    return CallNextHookEx(app ? app->m_hMessageFilter : nullptr, code, wParam, lParam);
}

BOOL CWinApp::InitApplication()
{
    return TRUE;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    // After a normal end the last message is WM_QUIT, whose wParam is the code given to
    // PostQuitMessage.
    return static_cast<int>(m_msgCur.wParam);
}

BOOL CWinApp::PumpMessage()
{
    const BOOL got = GetMessageA(&m_msgCur, nullptr, 0, 0);
    // An error (-1) ends the loop like WM_QUIT, as there is no valid message to dispatch.
    if (got == 0 || got == -1)
        return FALSE;
    try {
        if (!PreTranslateMessage(&m_msgCur)) {
            TranslateMessage(&m_msgCur);
            DispatchMessageA(&m_msgCur);
        }
    } catch (...) {
        // The message still counts as pumped, so one failing handler does not end the program.
        ReportFailure("Unexpected error while preparing a message.");
    }
    return TRUE;
}

int CWinApp::Run()
{
    LONG idleCount = 0;
    for (;;) {
        MSG peek;
        // With the default OnIdle a quiet spell takes two passes: count 0 updates the interface
        // and asks for more, count 1 cleans up and returns FALSE. PumpMessage then waits for the
        // next message. An exception leaves more at FALSE and ends the spell too.
        while (!PeekMessageA(&peek, nullptr, 0, 0, PM_NOREMOVE)) {
            BOOL more = FALSE;
            try {
                more = OnIdle(idleCount++);
            } catch (...) {
                ReportFailure("Unexpected error during idle processing.");
            }
            if (!more)
                break;
        }
        if (!PumpMessage())
            return ExitInstance();
        if (RestartsIdle(m_msgCur.message)) {
            idleCount = 0;
            // The request is used up here, so each timer handler that wants an update has to ask
            // again.
            m_bIdleUpdateRequested = false;
        }
    }
}

bool CWinApp::RestartsIdle(UINT message) const
{
    // Idle work restarts after anything that may have changed a command's
    // state, but not after mere painting or mouse movement, and after a timer
    // tick only when its handler said so: a 50 ms timer would otherwise
    // update every button and pane twenty times a second.
    switch (message) {
    case WM_PAINT:
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE: return false;
    case WM_TIMER: return m_bIdleUpdateRequested;
    default: return true;
    }
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    if (lCount == 0) {
        // Toolbars and status panes follow the commands' current state.
        if (m_pMainWnd && m_pMainWnd->m_hWnd && IsWindowVisible(m_pMainWnd->m_hWnd))
            m_pMainWnd->SendMessageToDescendants(AfxIdleUpdateCmdUIMessage(), TRUE, 0, TRUE);
        if (auto frame = dynamic_cast<CFrameWnd*>(m_pMainWnd))
            frame->UpdateFloatingBars(TRUE);
        return TRUE;
    }
    // Pointers to temporary window objects must not be kept beyond this point.
    CWnd::DeleteTempMap();
    return FALSE;
}

BOOL CWinApp::PreTranslateMessage(MSG* msg)
{
    if (!msg->hwnd)
        return FALSE;
    HWND top = msg->hwnd;
    // The WS_CHILD test stops the climb at a top-level window; GetParent alone would go on from a
    // popup to its owner.
    while ((GetWindowLongA(top, GWL_STYLE) & WS_CHILD) && GetParent(top))
        top = GetParent(top);
    if (CWnd::WalkPreTranslateTree(top, msg))
        return TRUE;
    // Accelerators of the main window work while another top-level window
    // of the program has the focus.
    HWND main = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    if (main && top != main && GetWindow(top, GW_OWNER) == main) {
        CWnd* mainWnd = CWnd::FromHandlePermanent(main);
        return mainWnd && mainWnd->PreTranslateMessage(msg);
    }
    return FALSE;
}

BOOL CWinApp::ProcessMessageFilter(int code, LPMSG msg)
{
    if (code != MSGF_DIALOGBOX || !msg->hwnd)
        return FALSE;
    // Inside a dialog box's own loop: the dialog's controls and the dialog
    // see the message as they would in ours.
    HWND dialog = msg->hwnd;
    while ((GetWindowLongA(dialog, GWL_STYLE) & WS_CHILD) && GetParent(dialog))
        dialog = GetParent(dialog);
    for (HWND wnd = msg->hwnd; wnd && wnd != dialog; wnd = GetParent(wnd)) {
        CWnd* object = CWnd::FromHandlePermanent(wnd);
        if (object && object->PreTranslateMessage(msg))
            return TRUE;
    }
    return FALSE;
}

// Calls nest: after two disabling calls, only the second enabling call wakes the windows.
void CWinApp::EnableModeless(BOOL enable)
{
    if (!enable) {
        if (m_nModelessDisabled++ > 0)
            return;
        // Carries the walk's state through the LPARAM, since a lambda used as a system callback
        // cannot capture anything.
        struct Walk {
            HWND main;
            std::vector<HWND> found;
        } walk = {m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr, {}};
        // The windows are disabled after the walk: WM_ENABLE's handlers may
        // make or destroy windows of the thread.
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND wnd, LPARAM param) -> BOOL {
                Walk& w = *reinterpret_cast<Walk*>(param);
                // Windows that are already disabled are left out, so the later enabling does not
                // wake a window that someone else disabled.
                if (wnd != w.main && IsWindowVisible(wnd) && IsWindowEnabled(wnd))
                    w.found.push_back(wnd);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&walk));
        for (HWND wnd : walk.found) {
            // Tested again because handlers run by an earlier pass may have destroyed or disabled
            // this window.
            if (IsWindow(wnd) && IsWindowEnabled(wnd)) {
                ::EnableWindow(wnd, FALSE);
                m_modelessDisabled.push_back(wnd);
            }
        }
        return;
    }
    // An enabling call without a matching disabling one is ignored.
    if (m_nModelessDisabled == 0 || --m_nModelessDisabled > 0)
        return;
    std::vector<HWND> disabled;
    // The list is emptied first, so a handler that disables the windows again while they are being
    // enabled starts with a fresh one.
    disabled.swap(m_modelessDisabled);
    for (HWND wnd : disabled) {
        // One destroyed meanwhile is skipped, and so is its handle when
        // another thread's window took it over.
        if (IsWindow(wnd) && GetWindowThreadProcessId(wnd, nullptr) == GetCurrentThreadId())
            ::EnableWindow(wnd, TRUE);
    }
}

int CWinApp::DoMessageBox(LPCSTR prompt, UINT type, UINT)
{
    HWND owner = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    if (owner) {
        // With a dialog open, the box belongs to that dialog rather than to the main window behind
        // it; a disabled popup is passed over.
        HWND popup = GetLastActivePopup(owner);
        if (popup && IsWindowEnabled(popup))
            owner = popup;
    }
    return MessageBoxA(owner, prompt, m_pszAppName, type | MB_TASKMODAL);
}

void CWinApp::ReportFailure(const CString& what) noexcept
{
    // The message box runs a message loop, so another failure can arrive while the first is still
    // shown. It goes to the debugger output instead of opening a second box.
    if (m_bReporting) {
        OutputDebugStringA(what);
        OutputDebugStringA("\n");
        return;
    }
    m_bReporting = true;
    try {
        ReportException(what);
    } catch (...) {
        OutputDebugStringA("Unexpected error while reporting an error.\n");
    }
    m_bReporting = false;
}

void CWinApp::ReportException(const CString& what)
{
    OutputDebugStringA(what + "\n");
    MessageBoxA(nullptr, what, m_pszAppName, MB_OK | MB_ICONSTOP | MB_TASKMODAL);
}

HCURSOR CWinApp::LoadCursor(UINT id) const
{
    // Cursors are looked up by their group resource, which is what LoadCursorA takes the name of.
    LPCSTR name = MAKEINTRESOURCEA(id);
    return ::LoadCursorA(AfxFindResourceHandle(name, reinterpret_cast<LPCSTR>(RT_GROUP_CURSOR)), name);
}

void CWinApp::OnAppExit()
{
    // Sent as WM_CLOSE rather than destroying the window, so the window's own close handling
    // decides whether the program ends.
    if (m_pMainWnd && m_pMainWnd->m_hWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

void CWinApp::OnFilePrintSetup()
{
    CPrintDialog setup(TRUE);
    DoPrintDialog(&setup);
}

INT_PTR CWinApp::DoPrintDialog(CPrintDialog* dialog)
{
    return dialog->DoModal(m_printer);
}

HDC CWinApp::CreatePrinterDC()
{
    // A printer chosen earlier is kept; the default one is fetched only when there is none yet.
    if (!m_printer.Chosen()) {
        // The default printer's blocks, without a dialog.
        CPrintDialog defaults(FALSE, PD_RETURNDEFAULT | PD_RETURNDC);
        defaults.DoModal(m_printer);
    }
    return m_printer.OpenDC();
}

int AfxWinMain(HINSTANCE instance, HINSTANCE, LPSTR cmdLine, int cmdShow)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return -1;
    app->m_hInstance = instance;
    app->m_lpCmdLine = cmdLine;
    app->m_nCmdShow = cmdShow;
    try {
        if (!app->InitApplication() || !app->InitInstance()) {
            // A main window that was made before the failure goes with it.
            if (app->m_pMainWnd && app->m_pMainWnd->m_hWnd)
                app->m_pMainWnd->DestroyWindow();
            const int result = app->ExitInstance();
            // A failed start must not look like success, so an exit code of 0 becomes -1 while any
            // other is passed on.
            return result ? result : -1;
        }
        return app->Run();
    } catch (const std::exception& e) {
        // Nothing escapes into the C run-time's start-up code either.
        app->ReportFailure(CString("Unexpected error: ") + e.what());
    } catch (...) {
        app->ReportFailure("Unexpected error.");
    }
    return -1;
}
