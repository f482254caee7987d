// The main frame of the real program: its size, bars, tips, about box,
// close and the programs it starts.
#include "tests/kolvarin/KolvarinFixture.h"

#include "display/app/FrameGeometry.h"
#include "resources/kolvarin/KolvarinIds.h"

#include <atomic>
#include <thread>

namespace kolvarintest {
namespace {

// Starts the real program as a separate process against the demo configuration and checks it from
// outside: through its windows, the call log, and the settings and session files it writes. A test
// usually writes a session file, starts the program with it, waits for the main window, acts on it
// and closes it. Commands that bring up a modal box are posted, or sent from a second thread, so
// that the test stays free to answer the box. Saved values are read after the close has finished,
// because closing is what writes them.
class KolvarinFrame : public KolvarinTest {
protected:
    void SetUp() override
    {
        // The base goes first: it makes the scratch folder, the call log hook and fresh settings.
        // The demo driver and its devices must be in the store before a test starts the program.
        KolvarinTest::SetUp();
        InstallDemo();
    }
};

bool HasVisibleStyle(HWND wnd)
{
    // Tests the window's own style bit. IsWindowVisible would also depend on the parents being
    // visible. A null window counts as not visible.
    return wnd && (GetWindowLongA(wnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

TEST_F(KolvarinFrame, NewWindowObeysTheSizeRuleAndShowsTheDefaultBars)
{
    TestProcess& program = Start();
    HWND main = MainWindow();
    ASSERT_NE(main, nullptr);
    RECT actual;
    GetWindowRect(main, &actual);
    // Worked out by the frame's own size rule from this machine's metrics, so the test does not
    // depend on one screen size.
    const RECT expected = InitialFrameRect(13, 8, CurrentFrameMetrics());
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.right - actual.left, expected.right - expected.left);
    EXPECT_EQ(actual.bottom - actual.top, expected.bottom - expected.top);

    // First start: the key boxes are hidden, the others show.
    EXPECT_TRUE(HasVisibleStyle(GetDlgItem(main, AFX_IDW_TOOLBAR)));
    EXPECT_FALSE(HasVisibleStyle(GetDlgItem(main, ID_VIEW_COMMAND_KEYS)));
    EXPECT_FALSE(HasVisibleStyle(GetDlgItem(main, ID_VIEW_FUNCTION_KEYS)));
    HWND custom = GetDlgItem(main, ID_VIEW_CUSTOM);
    ASSERT_TRUE(HasVisibleStyle(custom));

    const std::vector<BarButton> buttons = ReadToolbar(custom, program.Id());
    // The bar has 50 buttons whatever the layout; unused places are hidden separators. A failed
    // read from the other process would give a shorter list and stop here.
    ASSERT_EQ(buttons.size(), 50u);
    EXPECT_EQ(buttons[0].command, ID_FILE_PRINT);
    EXPECT_EQ(buttons[0].image, 4);
    EXPECT_EQ(buttons[1].command, ID_FILE_PRINT_CONFIG);
    EXPECT_EQ(buttons[1].image, 5);
    EXPECT_TRUE(buttons[2].style & BTNS_SEP);
    EXPECT_EQ(buttons[2].width, 7);
    EXPECT_EQ(buttons[3].command, ID_MACRO_EDIT);
    EXPECT_EQ(buttons[3].image, 51);
    for (size_t i = 4; i < buttons.size(); ++i) {
        EXPECT_TRUE(buttons[i].style & BTNS_SEP) << i;
        EXPECT_TRUE(buttons[i].state & TBSTATE_HIDDEN) << i;
    }
    // Commands whose parts are not there yet stay disabled.
    PumpMessagesFor(200);
    EXPECT_FALSE(SendWithTimeout(custom, TB_ISBUTTONENABLED, ID_FILE_PRINT, 0));
    EXPECT_TRUE(SendWithTimeout(custom, TB_ISBUTTONENABLED, ID_MACRO_EDIT, 0));
    CloseProgram(main);
}

TEST_F(KolvarinFrame, SessionLayoutEndsAtTheFirstEmptyRow)
{
    // Row 1 has command 0 and ends the layout, so the complete row 2 behind it must not show.
    const std::string session = SessionFile(
        "Layout.qzd", "HostLinkName=DEMODSP\r\nActive=0\r\n",
        "[CustomToolBar]\r\nCustomButton0=57607,4,0\r\nCustomButton1=0,0,0\r\nCustomButton2=32845,51,0\r\n");
    // Quoted because the path of the temporary folder may contain spaces.
    TestProcess& program = Start("\"" + session + "\"");
    HWND main = MainWindow();
    ASSERT_NE(main, nullptr);
    const std::vector<BarButton> buttons = ReadToolbar(GetDlgItem(main, ID_VIEW_CUSTOM), program.Id());
    ASSERT_EQ(buttons.size(), 50u);
    EXPECT_EQ(buttons[0].command, ID_FILE_PRINT);
    for (size_t i = 1; i < buttons.size(); ++i)
        EXPECT_TRUE(buttons[i].state & TBSTATE_HIDDEN) << i;
    CloseProgram(main);
}

TEST_F(KolvarinFrame, TipsNameTheKeyAssignedAndTheMacro)
{
    // Two host keys, then the buttons of macros 0 and 1. Only macro 0 is defined, so the last tip
    // has nothing after its colon.
    const std::string session = SessionFile(
        "Tips.qzd", "HostLinkName=DEMODSP\r\nActive=0\r\n",
        "[CustomToolBar]\r\nCustomButton0=32787,83,2\r\nCustomButton1=32796,92,2\r\n"
        "CustomButton2=32848,23,1\r\nCustomButton3=32849,24,1\r\n"
        "[MacroButtons]\r\nMacro0=Sign On,c:\\macros\\signon.qzm\r\n");
    TestProcess& program = Start("\"" + session + "\"");
    HWND main = MainWindow();
    ASSERT_NE(main, nullptr);
    HWND custom = GetDlgItem(main, ID_VIEW_CUSTOM);
    // Tips show for the active window.
    SetForegroundWindow(main);
    // The previous tip is handed to HoverTip, which ignores a tip with that text, since it may
    // still be showing. This works because neighbouring tips in the list differ.
    std::string last;
    const char* expected[] = {"Enter : RIGHT CONTROL", "Hex : NONE", "Macro : Sign On", "Macro : "};
    for (int i = 0; i < 4; ++i) {
        last = HoverTip(program, custom, i, last);
        EXPECT_EQ(last, expected[i]) << i;
    }
    CloseProgram(main);
}

TEST_F(KolvarinFrame, CloseWithSaveOnKeepsPlacementHomeAndBars)
{
    const std::string session = SessionFile("Close.qzd", "HostLinkName=DEMODSP\r\nActive=0\r\n");
    TestProcess& program = Start("\"" + session + "\"");
    HWND main = MainWindow();
    ASSERT_NE(main, nullptr);
    // Values of the test's own, so that finding them in the files shows they came from this
    // window.
    SetWindowPos(main, nullptr, 40, 50, 720, 500, SWP_NOZORDER);
    PumpMessagesFor(100);
    CloseProgram(main);
    // The files are complete only once the process has ended.
    ASSERT_TRUE(program.WaitForExit(kWaitMs));
    EXPECT_EQ(Profile(SettingsFile(), "Main", "Left"), "40");
    EXPECT_EQ(Profile(SettingsFile(), "Main", "Top"), "50");
    EXPECT_EQ(Profile(SettingsFile(), "Main", "Width"), "720");
    EXPECT_EQ(Profile(SettingsFile(), "Main", "Height"), "500");
    EXPECT_FALSE(Profile(WindowsFile("brimoran.ini"), "Main", "HomeDir").empty());
    EXPECT_EQ(Profile(session, "Toolbars-Summary", "Bars"), "4");
    EXPECT_EQ(Profile(session, "Session", "Left"), "40");
    // The key boxes stay hidden in the saved state.
    bool sawCommandKeys = false;
    // The bars are looked up by ID because the test does not rely on which section number a bar
    // gets.
    for (int i = 0; i < 4; ++i) {
        const std::string section = "Toolbars-Bar" + std::to_string(i);
        if (Profile(session, section.c_str(), "BarID") == std::to_string(ID_VIEW_COMMAND_KEYS)) {
            sawCommandKeys = true;
            EXPECT_EQ(Profile(session, section.c_str(), "Visible"), "0");
        }
    }
    // Without this the test would pass even if no section named the command keys.
    EXPECT_TRUE(sawCommandKeys);
}

TEST_F(KolvarinFrame, SavedBarStateComesBackAndUnknownBarsAreSkipped)
{
    // Bar 3 is the main toolbar with values that make no sense, and bar 0 has an ID that belongs
    // to no bar. Bars 1 and 2 are valid, the first docked at the bottom and the second floating at
    // 300, 200, and must be restored in spite of the other two.
    const std::string session = SessionFile(
        "Bars.qzd", "HostLinkName=DEMODSP\r\nActive=0\r\n",
        "[Toolbars-Summary]\r\nBars=4\r\n[Toolbars-Bar3]\r\nBarID=59392\r\nVisible=7\r\nDockBarID=left\r\n"
        "[Toolbars-Bar0]\r\nBarID=12345\r\nVisible=1\r\nDockBarID=59419\r\n"
        "[Toolbars-Bar1]\r\nBarID=59396\r\nVisible=1\r\nDockBarID=59422\r\n"
        "[Toolbars-Bar2]\r\nBarID=59397\r\nVisible=1\r\nDockBarID=59423\r\nXPos=300\r\nYPos=200\r\n");
    TestProcess& program = Start("\"" + session + "\"");
    HWND main = MainWindow();
    ASSERT_NE(main, nullptr);
    HWND commandKeys = GetDlgItem(main, ID_VIEW_COMMAND_KEYS);
    EXPECT_TRUE(HasVisibleStyle(commandKeys));
    // Values that mean nothing leave the main bar where it was: shown, on top.
    HWND mainBar = GetDlgItem(main, AFX_IDW_TOOLBAR);
    EXPECT_TRUE(HasVisibleStyle(mainBar));
    RECT bar, client;
    GetWindowRect(mainBar, &bar);
    GetClientRect(main, &client);
    // Turns the client rectangle into screen coordinates, which GetWindowRect uses for the bar.
    MapWindowPoints(main, nullptr, reinterpret_cast<POINT*>(&client), 2);
    EXPECT_EQ(bar.top, client.top);
    EXPECT_EQ(bar.right - bar.left, client.right - client.left);
    // Docked at the bottom: below the view, above the status bar.
    RECT keys, status;
    GetWindowRect(commandKeys, &keys);
    GetWindowRect(GetDlgItem(main, AFX_IDW_STATUS_BAR), &status);
    EXPECT_EQ(keys.bottom, status.top);
    // The function keys float in a popup captioned with the bar's name.
    HWND floating = nullptr;
    // A floating bar sits in a top-level window of its own, so it is searched for by caption among
    // the program's windows rather than as a child of the main one.
    for (HWND window : program.TopLevelWindows()) {
        if (WindowText(window) == "Function Keys" && IsWindowVisible(window))
            floating = window;
    }
    ASSERT_NE(floating, nullptr);
    RECT where;
    GetWindowRect(floating, &where);
    EXPECT_EQ(where.left, 300);
    EXPECT_EQ(where.top, 200);
    CloseProgram(main);
}

TEST_F(KolvarinFrame, EndOfWindowsSessionWhileConnectedAsksAndCancelVetoes)
{
    const std::string session = SessionFile("Connected.qzd", "HostLinkName=DEMODSP\r\nActive=1\r\n");
    TestProcess& program = Start("\"" + session + "\"");
    HWND main = MainWindow();
    ASSERT_NE(main, nullptr);
    // The question is asked only while connected, so the test waits until the log shows the
    // session being opened.
    ASSERT_TRUE(WaitForCall("GantrellOpenSession("));
    // Starts at -1, so that a 0 read later is an answer and not the initial value. It is atomic
    // because the second thread writes it.
    std::atomic<LRESULT> answer{-1};
    // The query does not return until the box is answered, so it needs a thread of its own while
    // this one presses Cancel.
    std::thread ask([&] { answer = SendWithTimeout(main, WM_QUERYENDSESSION, 0, 0, kWaitMs); });
    EXPECT_TRUE(AnswerBox(program,
                          "Please ensure that you have signed off from the host before disconnecting this "
                          "session.\nOK to disconnect?",
                          IDCANCEL));
    ask.join();
    // 0 is the reply that keeps Windows from ending the session.
    EXPECT_EQ(answer.load(), 0);
    EXPECT_TRUE(program.IsRunning());
    CloseProgram(main);
}

TEST_F(KolvarinFrame, CloseWhileConnectedAsksBeforeAnythingIsUndone)
{
    const std::string session = SessionFile("Busy.qzd", "HostLinkName=DEMODSP\r\nActive=1\r\n");
    TestProcess& program = Start("\"" + session + "\"");
    HWND main = MainWindow();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitForCall("GantrellOpenSession("));
    // Puts the window at a known left edge, so that an early save would show up as "30" in the
    // settings.
    SetWindowPos(main, nullptr, 30, 40, 700, 480, SWP_NOZORDER);
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_TRUE(AnswerBox(program,
                          "Please ensure that you have signed off from the host before disconnecting this "
                          "session.\nOK to disconnect?",
                          IDCANCEL));
    // Gives the program time to do anything it should not do after Cancel, before the log is
    // examined.
    PumpMessagesFor(300);
    EXPECT_TRUE(program.IsRunning());
    EXPECT_EQ(CallLog().find("GantrellNotifyClose("), std::string::npos);
    EXPECT_EQ(CallLog().find("GantrellCloseSession("), std::string::npos);
    // Nothing of the settings was written yet.
    EXPECT_NE(Profile(SettingsFile(), "Main", "Left"), "30");
    // The timer still runs: the session keeps being polled.
    const size_t polls = CallLog().size();
    PumpMessagesFor(300);
    EXPECT_GT(CallLog().size(), polls);
    CloseProgram(main);
    // The notification that was missing after Cancel must appear once the question is answered
    // with OK.
    EXPECT_TRUE(WaitForCall("GantrellNotifyClose("));
}

TEST_F(KolvarinFrame, FailedSaveLeavesTheFileWholeAndTheSessionWhereItWas)
{
    const std::string session = SessionFile("Mine.qzd", "HostLinkName=DEMODSP\r\nActive=0\r\n");
    const std::string target = SessionFile("Locked.qzd", "HostLinkName=NOSUCH\r\nShortName=L\r\n");
    // Kept to compare byte for byte, after the refused save and again after the program has
    // closed.
    const std::string lockedBefore = ReadAll(target);
    // Read-only lets the file be chosen but makes writing to it fail.
    SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_READONLY);
    TestProcess& program = Start("\"" + session + "\"");
    HWND main = MainWindow();
    ASSERT_NE(main, nullptr);
    PostMessageA(main, WM_COMMAND, ID_FILE_SAVE_AS, 0);
    ASSERT_TRUE(ChooseInFileDialog(program, target));
    // The dialog asks whether to replace the file, then the save fails.
    bool refused = false;
    const DWORD start = GetTickCount();
    // Handles the boxes in whatever order they come, until the failure message is seen or the time
    // is up.
    while (!refused && GetTickCount() - start < kWaitMs) {
        HWND box = WaitForBox(program, 500);
        if (!box)
            continue;
        const std::string text = MessageBoxText(box);
        // Only the beginning is compared, as the rest of the message is not fixed here.
        if (text.rfind("Unable to save ", 0) == 0) {
            refused = true;
            Press(box, IDCANCEL);
        } else if (GetDlgItem(box, IDYES) && !GetDlgItem(box, 0x47C)) {
            // Reached only for a window with a Yes button and without control 0x47C, the file
            // dialog's name box, so the file dialog itself is not mistaken for the replace
            // question.
            Press(box, IDYES);
        }
        PumpMessagesFor(100);
    }
    EXPECT_TRUE(refused);
    PumpMessagesFor(200);
    EXPECT_EQ(ReadAll(target), lockedBefore);
    // The title still names the old session, so the failed save has not switched the program to
    // the new file.
    EXPECT_NE(WindowText(main).find("Mine.qzd"), std::string::npos) << WindowText(main);
    CloseProgram(main);
    // Cleared so that the scratch folder can be deleted in TearDown.
    SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadAll(target), lockedBefore);
    EXPECT_EQ(Profile(session, "Session", "HostLinkName"), "DEMODSP");
}

TEST_F(KolvarinFrame, AboutBoxShowsProductAndVersion)
{
    TestProcess& program = Start();
    HWND main = MainWindow();
    ASSERT_NE(main, nullptr);
    // Posted, because the about box is modal and a sent message would not return until it closed.
    PostMessageA(main, WM_COMMAND, ID_APP_ABOUT, 0);
    HWND about = WaitForBox(program);
    ASSERT_NE(about, nullptr);
    char text[256] = {};
    GetDlgItemTextA(about, IDC_ABOUT_VERSION, text, sizeof text);
    EXPECT_STREQ(text, "Version 4.0.4.1");
    GetDlgItemTextA(about, IDC_ABOUT_PRODUCT, text, sizeof text);
    EXPECT_STREQ(text, kProduct);
    GetDlgItemTextA(about, IDC_ABOUT_EXTRA, text, sizeof text);
    EXPECT_STREQ(text, "");
    Press(about, IDOK);
    CloseProgram(main);
}

// Another process's address means nothing in the emulator: its requests are
// refused without being read, and the emulator goes on.
TEST_F(KolvarinFrame, ApiRequestsFromAnotherProcessAreRefused)
{
    Start();
    HWND main = MainWindow();
    ASSERT_NE(main, nullptr);
    // Registering the same text gives the same message number in every process, so these are the
    // numbers the program listens for.
    const UINT api = RegisterWindowMessageA("QMRStr:QuorvinAPI");
    const UINT getScreen = RegisterWindowMessageA("QMRStr:QuorvinGetScreen");
    // A null address, an arbitrary one and one with all bits set, each sent with both flag values.
    for (LPARAM request : {LPARAM{0}, LPARAM{0x12345678}, LPARAM{-1}}) {
        for (WPARAM flags : {WPARAM{0}, WPARAM{1}}) {
            DWORD_PTR result = 0;
            ASSERT_TRUE(SendMessageTimeoutA(main, api, flags, request, SMTO_ABORTIFHUNG, kWaitMs, &result));
            // The result arrives as an unsigned value, so it is cast back before it is compared
            // with -5.
            EXPECT_EQ(static_cast<LRESULT>(result), -5) << request << " " << flags;
        }
        // The same request posted, which brings back no result to check.
        PostMessageA(main, api, 0, request);
        PostMessageA(main, getScreen, MAKEWPARAM(100, 0), request);
    }
    DWORD_PTR alive = 0;
    // WM_NULL does nothing, so a reply in time shows just that the window still handles messages.
    EXPECT_TRUE(SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kWaitMs, &alive));
    EXPECT_TRUE(IsWindow(main));
    CloseProgram(main);
}

TEST_F(KolvarinFrame, PrinterEmulatorStartsWithQuotedPaths)
{
    const std::string bin = TestProcess::BinDirectory() + "\\";
    // Puts the brimoran.exe from the kolvarin-launch folder beside the copied program, which is
    // where the command line below expects it.
    const std::string folder = ProgramFolder({bin + "kolvarin-launch\\brimoran.exe"});
    const std::string launched = m_work + "launched.txt";
    // Set before the start because a process receives its environment when it is created. It is
    // removed from the test's own process straight afterwards, so later tests do not pass it on.
    SetEnvironmentVariableA("KOLVARIN_LAUNCH_LOG", launched.c_str());
    // The space in the name is what makes the quotes necessary: without them the path would split
    // into two arguments.
    const std::string printerSession = SessionFile("My Printer.qzp", "HostLinkName=DEMOPRT\r\n");
    TestProcess& program = Start("", folder);
    SetEnvironmentVariableA("KOLVARIN_LAUNCH_LOG", nullptr);
    HWND main = MainWindow();
    ASSERT_NE(main, nullptr);
    PostMessageA(main, WM_COMMAND, ID_FILE_OPEN_PRINTER, 0);
    ASSERT_TRUE(ChooseInFileDialog(program, printerSession));
    const DWORD start = GetTickCount();
    // The launched program writes the file in its own time, so the test polls until it has
    // content.
    while (ReadAll(launched).empty() && GetTickCount() - start < kWaitMs)
        PumpMessagesFor(50);
    const std::string line = ReadAll(launched);
    // Both paths must be in quotes, with one space between them. Case is ignored, as it is in
    // Windows paths.
    EXPECT_EQ(LowerCase(line), LowerCase("\"" + folder + "brimoran.exe\" \"" + printerSession + "\"")) << line;
    CloseProgram(main);
}

}  // namespace
}  // namespace kolvarintest
