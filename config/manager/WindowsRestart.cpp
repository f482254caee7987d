/*
 * Asks the user whether to restart Windows, requests the restart, and reports that Windows goes on
 * if control comes back. The question's wording depends on a query installed by the display
 * emulator. On Windows NT the request runs inside a scope that enables the shutdown privilege and
 * afterwards restores its former state.
 */
#include "config/manager/WindowsRestart.h"

#include "common/DriverLookups.h"
#include "common/ResourceMessageBox.h"
#include "common/TraceClient.h"
#include "platform/framework/AfxGlobals.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/CWnd.h"
#include "platform/win32/Handles.h"
#include "resources/kolvarin/ConfigModelIds.h"

namespace {

SessionConnectedQuery g_connected = nullptr;
ExitWindowsFunction g_exitWindows = ExitWindowsEx;

// On Windows NT a process may restart Windows only while its shutdown
// privilege is enabled; the previous state comes back when the scope ends.
class ShutdownPrivilege {
public:
    // Each failing step is reported and leaves m_adjusted false; the restart is still attempted
    // and Windows decides.
    ShutdownPrivilege()
    {
        HANDLE token = nullptr;
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) {
            ReportSystemError("PromptWindowsRestart: OpenProcessToken", GetLastError(), FALSE, TRUE);
            return;
        }
        m_token.Reset(token);
        TOKEN_PRIVILEGES wanted = {};
        wanted.PrivilegeCount = 1;
        wanted.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
        if (!LookupPrivilegeValueA(nullptr, SE_SHUTDOWN_NAME, &wanted.Privileges[0].Luid)) {
            ReportSystemError("PromptWindowsRestart: LookupPrivilegeValue", GetLastError(), FALSE, TRUE);
            return;
        }
        // One privilege is changed, so the single entry in m_previous is room enough for the old
        // state.
        DWORD size = sizeof m_previous;
        // AdjustTokenPrivileges also returns TRUE when the account does not hold the privilege;
        // GetLastError then gives ERROR_NOT_ALL_ASSIGNED, so both are tested.
        if (!AdjustTokenPrivileges(m_token.Get(), FALSE, &wanted, sizeof m_previous, &m_previous, &size) ||
            GetLastError() != ERROR_SUCCESS) {
            ReportSystemError("PromptWindowsRestart: AdjustTokenPrivileges", GetLastError(), FALSE, TRUE);
            return;
        }
        m_adjusted = true;
    }

    ~ShutdownPrivilege()
    {
        // m_token is still open here, because members are destroyed after the destructor's body.
        if (m_adjusted)
            AdjustTokenPrivileges(m_token.Get(), FALSE, &m_previous, 0, nullptr, nullptr);
    }

    ShutdownPrivilege(const ShutdownPrivilege&) = delete;
    ShutdownPrivilege& operator=(const ShutdownPrivilege&) = delete;

private:
    KernelHandle m_token;
    TOKEN_PRIVILEGES m_previous = {};
    bool m_adjusted = false;
};

void RequestRestart()
{
    DWORD error = ERROR_SUCCESS;
    BOOL done = FALSE;
    {
        const bool nt = PlatformId() == 4;
        if (nt) {
            // Must stay a named object: a temporary would give the privilege back before the next
            // line runs.
            ShutdownPrivilege privilege;
            done = g_exitWindows(EWX_REBOOT, SHTDN_REASON_MAJOR_APPLICATION | SHTDN_REASON_FLAG_PLANNED);
        } else {
            done = g_exitWindows(EWX_REBOOT, 0);
        }
        if (!done)
            error = GetLastError();
    }
    if (!done)
        ReportSystemError("PromptWindowsRestart: ExitWindowsEx", error, TRUE, TRUE);
}

}  // namespace

void SetSessionConnectedQuery(SessionConnectedQuery query)
{
    g_connected = query;
}

ExitWindowsFunction SetExitWindowsFunction(ExitWindowsFunction function)
{
    ExitWindowsFunction previous = g_exitWindows;
    // Null puts the real function back, so g_exitWindows can be called without a check.
    g_exitWindows = function ? function : ExitWindowsEx;
    return previous;
}

void PromptWindowsRestart()
{
    // Without an installed query the session counts as not connected.
    const BOOL connected = g_connected && g_connected();
    if (ResourceMessageBox(MB_OKCANCEL, connected ? IDS_CFG_RESTART_CONNECTED : IDS_CFG_RESTART_WINDOWS) != IDOK)
        return;
    RequestRestart();
    // A restart runs on after this returns; until it ends the program, the
    // user learns that Windows goes on.
    CWinApp* app = AfxGetApp();
    // The program may have no main window yet or no longer, so each step to the handle is tested.
    if (app && app->m_pMainWnd && app->m_pMainWnd->GetSafeHwnd())
        BringWindowToTop(app->m_pMainWnd->GetSafeHwnd());
    ResourceMessageBox(MB_OK, IDS_CFG_RESTART_CANCELLED);
}
