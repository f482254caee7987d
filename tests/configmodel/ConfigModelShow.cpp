// Shows the SNA Server sign-on dialog with sample values, for screenshots.
#include <windows.h>

#include <commctrl.h>

#include "config/manager/SnaSignonDlg.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    INITCOMMONCONTROLSEX init{sizeof init, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&init);
    CSnaSignonDlg dialog;
    dialog.m_SystemName = "AS400A";
    dialog.m_UserID = "USER1";
    dialog.m_Password = "SECRET";
    dialog.m_Prompt = 0;
    return static_cast<int>(dialog.DoModal());
}
