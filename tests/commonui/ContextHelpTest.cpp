/*
 * Opens dialogs, property pages and sheets as real windows, sends them help requests, and checks
 * which box appears and what is handed to WinHelp. A BoxWatcher holds the button answers for the
 * boxes and is created before the message that opens one, because that message does not return
 * until its box is closed. The fixture's HelpRecorder takes the place of the WinHelp call and
 * keeps the requests in a static list. Tests that expect the ids box set DisplayHelpIDs for a
 * scope; without it help opens directly.
 */
#include "common/HelpControls.h"
#include "common/HelpDialog.h"
#include "common/ResourceMessageBox.h"
#include "common/TKXPropertyPage.h"
#include "common/TKXPropertySheet.h"

#include "BoxWatcher.h"
#include "CommonUiRes.h"
#include "HelpRecorder.h"

#include <commctrl.h>
#include <gtest/gtest.h>

namespace {

const char kProduct[] = "Quorvin Client";

// Packs the dialog id into the high word and the control id into the low word: 152 and 1001 give
// 9961472 + 1001 = 9962473, or 9803E9 in hex. The control id must fit in 16 bits, or it would
// spill into the dialog's half.
DWORD HelpId(UINT dialog, UINT control)
{
    return (dialog << 16) | control;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    // The size test comes first because the unsigned subtraction would wrap for a text shorter
    // than the ending. Case is ignored.
    return text.size() >= end.size() && _stricmp(text.c_str() + text.size() - end.size(), end.c_str()) == 0;
}

void PumpFor(DWORD ms)
{
    // The elapsed time is an unsigned difference, so it stays right when the tick count wraps. The
    // loop tests it last, so messages are pumped once even for 0 ms.
    const DWORD start = GetTickCount();
    do {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(10);
    } while (GetTickCount() - start < ms);
}

class ContextHelpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Captions are compared with the product name, so it is set for each test and put back to
        // the defaults in TearDown, keeping it out of other suites.
        MessageBoxSettings settings;
        settings.productName = kProduct;
        SetMessageBoxSettings(settings);
    }
    void TearDown() override { SetMessageBoxSettings(MessageBoxSettings{}); }

    // Built before SetUp and destroyed after TearDown, so each test starts with an empty request
    // list and no help call of a test reaches the real WinHelp.
    HelpRecorder m_recorder;
};

// The modeless dialog 152 with its controls bound as help-aware controls.
class SessionDialog : public CHelpDialog {
public:
    SessionDialog() : CHelpDialog(IDD_HELP_DIALOG) {}
    BOOL OnInitDialog() override
    {
        CHelpDialog::OnInitDialog();
        // The child windows exist by the time of WM_INITDIALOG, so they can be attached here. From
        // then on a message sent to the edit passes through m_edit first, which the WM_HELP tests
        // depend on.
        m_edit.SubclassDlgItem(IDC_HELP_EDIT, this);
        m_button.SubclassDlgItem(IDC_HELP_BUTTON, this);
        return TRUE;
    }
    CHelpEdit m_edit;
    CHelpButton m_button;
};

TEST_F(ContextHelpTest, DialogMapsItsControlsAndShowsTheQuestionMark)
{
    SessionDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_HELP_DIALOG));
    const HelpMap& map = dialog.GetHelpMap();
    // The four are the edit, the button, OK and Cancel.
    EXPECT_EQ(map.Count(), 4); // the label is left out
    EXPECT_EQ(map.Find(IDC_HELP_EDIT), HelpId(152, 1001));
    EXPECT_EQ(map.Find(IDC_HELP_BUTTON), HelpId(152, 1002));
    EXPECT_EQ(map.Find(IDOK), HelpId(152, IDOK));
    EXPECT_NE(dialog.GetExStyle() & WS_EX_CONTEXTHELP, 0u);
    dialog.DestroyWindow();
}

TEST_F(ContextHelpTest, F1WithHelpIdsShowsTheNumbersAndCancelOpensNoHelp)
{
    DisplayHelpIdsSetting setting("1");
    SessionDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_HELP_DIALOG));
    dialog.ShowWindow(SW_SHOW);
    // Injected keys go to the focused control of the foreground window, so the dialog must be
    // shown, brought forward and its edit focused before the key is sent.
    SetForegroundWindow(dialog.m_hWnd);
    dialog.m_edit.SetFocus();

    {
        BoxWatcher watcher({IDCANCEL});
        INPUT keys[2] = {};
        keys[0].type = keys[1].type = INPUT_KEYBOARD;
        keys[0].ki.wVk = keys[1].ki.wVk = VK_F1;
        keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
        // SendInput just queues the key press and release; nothing happens until the loop below
        // pumps them to the edit.
        SendInput(2, keys, sizeof(INPUT));
        // Waits up to 100 rounds of about 100 ms, some ten seconds in all, and stops once a box
        // has been counted.
        for (int i = 0; i < 100 && watcher.Count() == 0; ++i)
            PumpFor(100);
        const auto& seen = watcher.Seen();
        ASSERT_EQ(seen.size(), 1u) << "F1 on the edit control showed no ids box";
        EXPECT_EQ(seen[0].caption, kProduct);
        // Each value is shown in decimal with its hex form in brackets. Command 12 is
        // HELP_WM_HELP, the one used for F1.
        EXPECT_EQ(seen[0].text, "Context Help IDs\nDialog = 152 (98)\nControl = 1001 (3E9)\n"
                                "Data = 9962473 (9803E9)\nCommand = 12 (C)");
        EXPECT_TRUE(seen[0].visibleButton[IDCANCEL]);
    }
    // Cancel was the answer, so the request must stop at the box and leave the recorder empty.
    EXPECT_TRUE(HelpRecorder::Requests().empty());
    dialog.DestroyWindow();
}

TEST_F(ContextHelpTest, OkInTheIdsBoxOpensHelpWithTheMapEndedByAZeroPair)
{
    DisplayHelpIdsSetting setting("1");
    SessionDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_HELP_DIALOG));
    HWND edit = dialog.m_edit.m_hWnd;
    HELPINFO info = MakeWindowHelpInfo(edit);
    {
        BoxWatcher watcher({IDOK});
        // F1 arrives at the control; the help-aware control passes it on.
        SendMessageA(edit, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
        ASSERT_EQ(watcher.Seen().size(), 1u);
    }
    auto& requests = HelpRecorder::Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].command, static_cast<UINT>(HELP_WM_HELP));
    // The request names the edit and not the dialog, because WinHelp looks up that window's
    // control id in the pairs.
    EXPECT_EQ(requests[0].window, edit);
    EXPECT_TRUE(EndsWith(requests[0].file, ".hlp")) << requests[0].file;
    // Four pairs in map order plus the closing zeros make ten values. The recorder stops at the
    // first pair whose control id is 0, so a missing terminator would show up here as extra
    // values.
    EXPECT_EQ(requests[0].pairs,
              (std::vector<DWORD>{1001, HelpId(152, 1001), 1002, HelpId(152, 1002), IDOK, HelpId(152, IDOK),
                                  IDCANCEL, HelpId(152, IDCANCEL), 0, 0}));
    dialog.DestroyWindow();
}

TEST_F(ContextHelpTest, StaticLabelsOpenNoHelpAndWithoutTheSwitchHelpOpensAtOnce)
{
    SessionDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_HELP_DIALOG));
    HELPINFO label = MakeWindowHelpInfo(nullptr);
    label.iCtrlId = -1;
    {
        // The inner block ends the setting as well as the watcher: its destructor removes the ini
        // key, which is what leaves the switch absent for the second half of the test.
        DisplayHelpIdsSetting setting("1");
        BoxWatcher watcher({IDOK}, nullptr, 1500);
        dialog.SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&label));
        EXPECT_TRUE(watcher.Seen().empty());
    }
    // Had a box opened, its OK answer would have led to a request, so the empty list backs up the
    // check on the watcher.
    EXPECT_TRUE(HelpRecorder::Requests().empty());

    // DisplayHelpIDs absent: straight to the help file.
    HELPINFO button = MakeWindowHelpInfo(dialog.m_button.m_hWnd);
    dialog.SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&button));
    ASSERT_EQ(HelpRecorder::Requests().size(), 1u);
    // The message went to the dialog, yet the window passed on is the button named in the
    // HELPINFO.
    EXPECT_EQ(HelpRecorder::Requests()[0].window, dialog.m_button.m_hWnd);
    dialog.DestroyWindow();
}

TEST_F(ContextHelpTest, DialogContextMenuGoesThroughTheIdsBox)
{
    DisplayHelpIdsSetting setting("1");
    SessionDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_HELP_DIALOG));
    HWND button = dialog.m_button.m_hWnd;
    {
        BoxWatcher watcher({IDOK});
        // The wParam is the window the menu was asked for, and a position of (-1, -1) is how
        // Windows reports a menu opened from the keyboard.
        dialog.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(button), MAKELPARAM(-1, -1));
        ASSERT_EQ(watcher.Seen().size(), 1u);
        // Same layout as for F1, but command 10 is HELP_CONTEXTMENU.
        EXPECT_EQ(watcher.Seen()[0].text, "Context Help IDs\nDialog = 152 (98)\nControl = 1002 (3EA)\n"
                                          "Data = 9962474 (9803EA)\nCommand = 10 (A)");
    }
    ASSERT_EQ(HelpRecorder::Requests().size(), 1u);
    EXPECT_EQ(HelpRecorder::Requests()[0].command, static_cast<UINT>(HELP_CONTEXTMENU));
    EXPECT_EQ(HelpRecorder::Requests()[0].window, button);
    dialog.DestroyWindow();
}

class GeneralPage : public CTKXPropertyPage {
public:
    GeneralPage() : CTKXPropertyPage(IDD_PAGE_ONE, IDS_PAGE_ONE) {}
    BOOL OnInitDialog() override
    {
        CTKXPropertyPage::OnInitDialog();
        m_edit.SubclassDlgItem(IDC_PAGE_EDIT, this);
        return TRUE;
    }
    BOOL OnApply() override
    {
        // Counted before the base call, so the number tells how often the sheet asked this page to
        // apply: once for OK, not at all for Cancel.
        ++applied;
        return CTKXPropertyPage::OnApply();
    }
    CHelpEdit m_edit;
    int applied = 0;
};

class DisplayPage : public CTKXPropertyPage {
public:
    DisplayPage() : CTKXPropertyPage(IDD_PAGE_TWO, IDS_PAGE_TWO) {}
};

// Looks at the sheet once its modal loop runs, does `act` there, then
// presses `button`.
class ProbeSheet : public CTKXPropertySheet {
public:
    ProbeSheet(int button, void (*act)(ProbeSheet&)) : CTKXPropertySheet(IDS_SHEET_CAPTION), m_button(button), m_act(act)
    {
        // The pages are members, so they are already constructed when this body runs and live as
        // long as the sheet that refers to them.
        AddPage(&general);
        AddPage(&display);
    }
    BOOL ContinueModal() override
    {
        BOOL go = CTKXPropertySheet::ContinueModal();
        // The modal loop calls this again and again; the flag limits the probe to one pass, and a
        // false `go` means the loop is ending and the sheet should be left alone.
        if (go && !m_probed) {
            m_probed = true;
            exStyle = GetExStyle();
            HWND help = ::GetDlgItem(m_hWnd, IDHELP);
            helpButtonShown = help && ::IsWindowVisible(help);
            GetWindowText(caption);
            if (m_act)
                m_act(*this);
            // Posted, not sent, so the button is pressed from the message loop after this call has
            // returned and not in the middle of it.
            PostMessage(PSM_PRESSBUTTON, m_button);
        }
        return go;
    }
    GeneralPage general;
    DisplayPage display;
    DWORD exStyle = 0;
    // Starts as true, and exStyle as 0, so that a probe that did not run fails the test instead of
    // passing it.
    bool helpButtonShown = true;
    CString caption;

private:
    int m_button;
    void (*m_act)(ProbeSheet&);
    bool m_probed = false;
};

TEST_F(ContextHelpTest, SheetShowsTheQuestionMarkAndNoHelpButton)
{
    // A page built with its template and title ids drops the help flag, while a
    // default-constructed one keeps it.
    EXPECT_EQ(GeneralPage().m_psp.dwFlags & PSP_HASHELP, 0u);
    EXPECT_NE(CTKXPropertyPage().m_psp.dwFlags & PSP_HASHELP, 0u);

    ProbeSheet sheet(PSBTN_OK, nullptr);
    EXPECT_EQ(sheet.m_psh.dwFlags & PSH_HASHELP, 0u);
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_NE(sheet.exStyle & WS_EX_CONTEXTHELP, 0u);
    EXPECT_FALSE(sheet.helpButtonShown);
    EXPECT_STREQ(sheet.caption, "Configuration Properties");
    EXPECT_EQ(sheet.general.applied, 1);
    EXPECT_EQ(sheet.general.GetHelpMap().Find(IDC_PAGE_EDIT), HelpId(160, 1101));
    // OK and Cancel belong to the sheet, so the edit is the one control in the page's map.
    EXPECT_EQ(sheet.general.GetHelpMap().Count(), 1);
    EXPECT_EQ(sheet.m_hWnd, nullptr);

    ProbeSheet cancelled(PSBTN_CANCEL, nullptr);
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(cancelled.general.applied, 0);
}

TEST_F(ContextHelpTest, PageHelpPassesTheGateButItsContextMenuDoesNot)
{
    DisplayHelpIdsSetting setting("1");
    // Lives through the whole modal run. Its two answers match the first two requests in order;
    // the third opens no box, hence two boxes seen and also two help requests.
    BoxWatcher watcher({IDCANCEL, IDOK});
    // The lambda captures nothing, so it converts to the plain function pointer ProbeSheet takes.
    // It runs inside DoModal, while the page's windows exist.
    ProbeSheet sheet(PSBTN_OK, [](ProbeSheet& s) {
        HWND edit = s.general.m_edit.m_hWnd;
        HELPINFO info = MakeWindowHelpInfo(edit);
        // F1 on the page's edit: ids box, Cancel, no help.
        ::SendMessageA(edit, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
        // Help asked of the sheet goes to the page shown: ids box, OK, help.
        s.SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
        // The page's context menu: help at once.
        s.general.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(edit), MAKELPARAM(-1, -1));
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    const auto& seen = watcher.Seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].text, "Context Help IDs\nDialog = 160 (A0)\nControl = 1101 (44D)\n"
                            "Data = 10486861 (A0044D)\nCommand = 12 (C)");
    auto& requests = HelpRecorder::Requests();
    // The first comes from OK in the second box, the other from the context menu; the cancelled F1
    // leaves nothing.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].command, static_cast<UINT>(HELP_WM_HELP));
    EXPECT_EQ(requests[0].pairs, (std::vector<DWORD>{1101, HelpId(160, 1101), 0, 0}));
    EXPECT_EQ(requests[1].command, static_cast<UINT>(HELP_CONTEXTMENU));
}

} // namespace
