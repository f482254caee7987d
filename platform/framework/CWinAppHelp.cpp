/*
 * Finds the help file beside the program by its module path and opens it.
 */
#include "platform/framework/CWinApp.h"

#include "platform/framework/CWnd.h"

CString CWinApp::GetHelpFilePath() const
{
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(m_hInstance, path, sizeof path);
    if (length == 0 || length >= sizeof path)
        return CString();
    CString help(path, static_cast<int>(length));
    const int dot = help.ReverseFind('.');
    // A dot before the last backslash belongs to a folder: C:\v1.2\app becomes C:\v1.2\app.hlp.
    if (dot > help.ReverseFind('\\'))
        help = help.Left(dot);
    return help + ".hlp";
}

void CWinApp::WinHelp(DWORD_PTR data, UINT command)
{
    HWND owner = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    ::WinHelpA(owner, GetHelpFilePath(), command, data);
}
