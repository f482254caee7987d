// Shows the common library's windows on their own, for process tests and
// screenshots:
//   commonui_show splash <picture file or -> [message]
//   commonui_show dialog      the help-aware dialog, F1 asked on its edit box
//   commonui_show sheet       the property sheet with two pages
//   commonui_show list        image list boxes, enabled and disabled
//   commonui_show fatal       a stop-icon message; the exit code is WM_QUIT's
// The program ends when its window is closed, or after two minutes.
#include "common/ContextHelp.h"
#include "common/HelpControls.h"
#include "common/HelpDialog.h"
#include "common/ImageListBox.h"
#include "common/ResourceMessageBox.h"
#include "common/SplashWindow.h"
#include "common/TKXPropertyPage.h"
#include "common/TKXPropertySheet.h"

#include "CommonUiRes.h"

#include "platform/framework/AfxGlobals.h"

#include <commctrl.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Arguments(const char* commandLine)
{
    std::vector<std::string> args;
    std::string current;
    bool quoted = false, any = false;
    for (const char* p = commandLine; *p; ++p) {
        if (*p == '"') {
            quoted = !quoted;
            any = true;
        } else if ((*p == ' ' || *p == '\t') && !quoted) {
            if (any)
                args.push_back(current);
            current.clear();
            any = false;
        } else {
            current += *p;
            any = true;
        }
    }
    if (any)
        args.push_back(current);
    return args;
}

// Runs messages until `window` is gone or the time is up.
void RunWhile(HWND window)
{
    const DWORD start = GetTickCount();
    UINT_PTR timer = SetTimer(nullptr, 0, 100, nullptr);
    MSG msg;
    while (IsWindow(window) && GetTickCount() - start < 120000 && GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    KillTimer(nullptr, timer);
}

class ShowDialog : public CHelpDialog {
public:
    ShowDialog() : CHelpDialog(IDD_HELP_DIALOG) {}
    BOOL OnInitDialog() override
    {
        CHelpDialog::OnInitDialog();
        m_edit.SubclassDlgItem(IDC_HELP_EDIT, this);
        m_edit.SetWindowText("as400.example.com");
        return TRUE;
    }
    CHelpEdit m_edit;
};

class ShowSheet : public CTKXPropertySheet {
public:
    ShowSheet() : CTKXPropertySheet(IDS_SHEET_CAPTION), m_general(IDD_PAGE_ONE, IDS_PAGE_ONE),
                  m_display(IDD_PAGE_TWO, IDS_PAGE_TWO)
    {
        AddPage(&m_general);
        AddPage(&m_display);
    }
    CTKXPropertyPage m_general, m_display;
};

class ShowList : public CImageListBox {
public:
    ShowList() : CImageListBox(IDB_LIST_STRIP, 16) {}
    int GetItemImage(int, DWORD_PTR data) override { return static_cast<int>(data % 3); }
    LPCSTR GetItemText(int, DWORD_PTR data) override
    {
        static const char* const names[] = {"SYSTEM1 (192.168.10.4)", "SYSTEM2 (192.168.10.9)",
                                            "LONDON (APPC)", nullptr};
        return names[data % 4];
    }
};

int ShowLists()
{
    CWnd frame;
    if (!frame.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)),
                        "Remote nodes", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 560, 220, nullptr, nullptr))
        return 3;
    ShowList enabled, disabled;
    RECT left{10, 10, 265, 170}, right{275, 10, 530, 170};
    enabled.Create(WS_VISIBLE | WS_BORDER | LBS_OWNERDRAWFIXED | LBS_NOTIFY, left, &frame, 100);
    disabled.Create(WS_VISIBLE | WS_BORDER | LBS_OWNERDRAWFIXED | WS_DISABLED, right, &frame, 101);
    for (int i = 0; i < 4; ++i) {
        enabled.AddString(reinterpret_cast<LPCSTR>(static_cast<INT_PTR>(i)));
        disabled.AddString(reinterpret_cast<LPCSTR>(static_cast<INT_PTR>(i)));
    }
    enabled.SetCurSel(1);
    RunWhile(frame.m_hWnd);
    return 0;
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    std::vector<std::string> args = Arguments(commandLine);
    if (args.size() >= 2 && args[0] == "splash") {
        const char* picture = args[1] == "-" ? nullptr : args[1].c_str();
        const char* message = args.size() >= 3 ? args[2].c_str() : nullptr;
        HWND splash = ShowSplash(nullptr, instance, instance, "ZOVSPLASH", message, message != nullptr, 0, picture);
        if (!splash)
            return 2;
        RunWhile(splash);
        return 0;
    }
    MessageBoxSettings settings;
    settings.productName = "Quorvin Client";
    SetMessageBoxSettings(settings);
    if (!args.empty() && args[0] == "dialog") {
        ShowDialog dialog;
        if (!dialog.Create(IDD_HELP_DIALOG))
            return 3;
        dialog.ShowWindow(SW_SHOW);
        HELPINFO info = MakeWindowHelpInfo(dialog.m_edit.m_hWnd);
        // The ids box (with DisplayHelpIDs=1) runs its own loop until answered.
        dialog.SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
        RunWhile(dialog.m_hWnd);
        return 0;
    }
    if (!args.empty() && args[0] == "sheet") {
        INITCOMMONCONTROLSEX init{sizeof init, ICC_WIN95_CLASSES};
        InitCommonControlsEx(&init);
        ShowSheet sheet;
        return sheet.DoModal() == IDOK ? 0 : 4;
    }
    if (!args.empty() && args[0] == "list")
        return ShowLists();
    if (!args.empty() && args[0] == "fatal") {
        ResourceMessageBox(MB_OK | MB_ICONSTOP, IDS_NO_TIMER);
        // WM_APP asks whether the program would go on: 5 unless it is quitting.
        UINT_PTR timer = SetTimer(nullptr, 0, 20000, nullptr);
        MSG msg;
        while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
            if ((msg.message == WM_TIMER && msg.wParam == timer) || msg.message == WM_APP) {
                MSG quit;
                if (PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
                    return static_cast<int>(quit.wParam);
                return 5;
            }
            DispatchMessageA(&msg);
        }
        return static_cast<int>(msg.wParam);
    }
    return 1;
}
