// Shows one dialog of the driver manager, for screenshots:
//   drivermgr_show manager|security|disk|install <list file>|files
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "config/manager/DriverManagerDlg.h"
#include "config/manager/FindDriverDiskDlg.h"
#include "config/manager/InstallDriverDlg.h"
#include "config/manager/InstallFilesDlg.h"
#include "config/manager/ServiceSecurityDlg.h"

// The text before the first space picks the dialog, and any unmatched word, "manager" and an empty
// command line included, falls through to the last one. Modal branches return the DoModal result
// as exit code.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int)
{
    INITCOMMONCONTROLSEX init{sizeof init, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&init);
    const std::string line = commandLine ? commandLine : "";
    const std::string which = line.substr(0, line.find(' '));
    // Without a space, find gives npos, and npos + 1 wraps to 0, which would copy the whole line;
    // "install a.lst" yields "a.lst".
    const std::string rest = line.find(' ') == std::string::npos ? "" : line.substr(line.find(' ') + 1);
    if (which == "security") {
        CServiceSecurityDlg dialog("VBTDNT", 3);
        return static_cast<int>(dialog.DoModal());
    }
    if (which == "disk") {
        CFindDriverDiskDlg dialog;
        return static_cast<int>(dialog.DoModal());
    }
    if (which == "install") {
        CInstallDriverDlg dialog;
        // Set before DoModal, which returns only once the dialog has closed.
        dialog.m_strListFile = rest.c_str();
        return static_cast<int>(dialog.DoModal());
    }
    if (which == "files") {
        CInstallFilesDlg dialog;
        dialog.Create();
        dialog.ShowWindow(SW_SHOW);
        dialog.ShowCopy("a:\\krn5250t.dl_", "c:\\quorvin\\KRN5250T.DLL");
        MSG msg;
        // This branch has no DoModal to pump messages, so it loops here; > 0 stops on both WM_QUIT
        // (0) and an error (-1).
        while (GetMessageA(&msg, nullptr, 0, 0) > 0)
            DispatchMessageA(&msg);
        return 0;
    }
    CDriverManagerDlg dialog;
    return static_cast<int>(dialog.DoModal());
}
