// Process tests: the framework's test program under Wine, driven from
// outside with window messages and WM_COPYDATA.
#include "CopyDataReceiver.h"
#include "TestProcess.h"
#include "tests/framework/demo/DemoIds.h"
#include "tests/framework/demo/DemoProtocol.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <map>
#include <sstream>
#include <string>

namespace {

// Starts the demo program anew for each test and treats it as a black box: commands go to its
// frame window, and its state comes back as text in WM_COPYDATA packets to a receiver window in
// this process. Messages whose answer matters are sent with a time limit, so a hanging program
// fails the test and does not block it. Whatever opens or closes a modal window is posted, and the
// test then waits for that window to appear or go before it asks for the state.
const DWORD kTimeout = 15000;

class FrameworkDemoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(demo.Started()) << demo.Error();
        frame = demo.WaitForWindow(DEMO_WINDOW_CLASS, nullptr, kTimeout);
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(receiver.Handle(), nullptr);
    }

    // True only if the message was answered in time and the program also reported the request as
    // handled; a refused request and a lost one look alike here.
    bool Tell(DemoRequest kind, const std::string& data)
    {
        LRESULT handled = 0;
        return SendCopyData(frame, receiver.Handle(), kind, data.data(), static_cast<DWORD>(data.size()), &handled,
                            kTimeout) &&
               handled;
    }

    std::string Ask(DemoRequest kind, const std::string& data = "")
    {
        // Drops earlier packets first, since the reply is taken as packet 0. Without a reply in
        // time the result is an empty string.
        receiver.Clear();
        EXPECT_TRUE(Tell(kind, data));
        if (!receiver.WaitFor(1, kTimeout))
            return std::string();
        return receiver.Packets()[0].data;
    }

    std::map<std::string, std::string> State()
    {
        std::map<std::string, std::string> values;
        std::istringstream lines(Ask(kDemoQuery));
        for (std::string line; std::getline(lines, line);) {
            // Splits at the first equals sign, so "a=b=c" gives the value "b=c" for "a". Lines
            // without one are skipped, and for a repeated key the last line wins. A key that is
            // absent reads as an empty string through operator[] in the tests.
            const size_t equals = line.find('=');
            if (equals != std::string::npos)
                values[line.substr(0, equals)] = line.substr(equals + 1);
        }
        return values;
    }

    UINT MenuState(UINT id)
    {
        const std::string reply = Ask(kDemoMenuState, std::to_string(id));
        // rfind with position 0 is a test for the prefix. Its six characters are then cut off, so
        // "state=8" gives 8, which is MF_CHECKED.
        EXPECT_EQ(reply.rfind("state=", 0), 0u) << reply;
        return static_cast<UINT>(std::stol(reply.substr(6)));
    }

    // Zero in the high word and in lParam is the form of a menu command. Being sent, it returns
    // after the handler has run, so the effect can be checked at once.
    LRESULT Command(UINT id) { return SendWithTimeout(frame, WM_COMMAND, id, 0, kTimeout); }

    HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }
    LRESULT ItemSend(HWND dialog, int id, UINT message, WPARAM wParam = 0)
    {
        return SendWithTimeout(Item(dialog, id), message, wParam, 0, kTimeout);
    }
    void SetItemText(HWND dialog, int id, const char* text)
    {
        // The text lies in this process; Windows copies it across for WM_SETTEXT, as it does for
        // the standard text messages.
        SendWithTimeout(Item(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text), kTimeout);
    }
    void Press(HWND dialog, int id)
    {
        // Posted because the button's handler may open a message box, and a sent message would
        // wait until that was closed. The control's handle goes along as in a real click.
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(dialog, id)));
    }
    bool WaitGone(HWND wnd)
    {
        // At most 300 rounds of 50 ms, 15 seconds in all like kTimeout, with this process still
        // handling its own messages meanwhile.
        for (int i = 0; i < 300 && IsWindow(wnd); ++i)
            PumpMessagesFor(50);
        return !IsWindow(wnd);
    }
    HWND OpenOptions()
    {
        // The command's handler runs the dialog to its end, so sending would not return while the
        // dialog is open. "#32770" is the window class of dialogs, message boxes included, so the
        // title has to tell them apart.
        PostMessageA(frame, WM_COMMAND, ID_DEMO_OPTIONS, 0);
        return demo.WaitForWindow("#32770", "Options", kTimeout);
    }

    // Made afresh with the fixture for each test, so counters start at zero and options at their
    // defaults.
    TestProcess demo{"FrameworkDemo.exe"};
    CopyDataReceiver receiver;
    HWND frame = nullptr;
};

TEST_F(FrameworkDemoTest, CommandsReachTheirHandlersThroughTheMessageMap)
{
    EXPECT_EQ(WindowText(frame), "Framework Demo");
    Command(ID_DEMO_HELLO);
    EXPECT_EQ(WindowText(frame), "Framework Demo - Hello");
    Command(ID_DEMO_PICK3);  // the last id of a command range
    EXPECT_EQ(WindowText(frame), "Framework Demo - Pick 3");
    auto state = State();
    EXPECT_EQ(state["hello"], "1");
    EXPECT_EQ(state["pick"], "3");
}

TEST_F(FrameworkDemoTest, DisabledCommandIsGreyedAndDoesNotRun)
{
    EXPECT_TRUE(MenuState(ID_DEMO_DISABLED) & MF_GRAYED);
    EXPECT_FALSE(MenuState(ID_DEMO_HELLO) & MF_GRAYED);
    // Goes straight to the frame, past the greyed menu item, so the program itself has to refuse
    // the command.
    Command(ID_DEMO_DISABLED);
    EXPECT_EQ(State()["disabledRuns"], "0");

    EXPECT_FALSE(MenuState(ID_DEMO_CHECK) & MF_CHECKED);
    Command(ID_DEMO_CHECK);
    EXPECT_TRUE(MenuState(ID_DEMO_CHECK) & MF_CHECKED);

    // The toolbar follows at idle time.
    HWND toolbar = FindWindowExA(frame, nullptr, TOOLBARCLASSNAMEA, nullptr);
    ASSERT_NE(toolbar, nullptr);
    bool disabled = false;
    // The program updates its toolbar when it gets idle, at a moment the test cannot know, so it
    // asks up to 100 times, 50 ms apart.
    for (int i = 0; i < 100 && !disabled; ++i) {
        disabled = SendWithTimeout(toolbar, TB_ISBUTTONENABLED, ID_DEMO_DISABLED, 0, kTimeout) == 0;
        if (!disabled)
            PumpMessagesFor(50);
    }
    EXPECT_TRUE(disabled);
    EXPECT_NE(SendWithTimeout(toolbar, TB_ISBUTTONENABLED, ID_DEMO_HELLO, 0, kTimeout), 0);
}

TEST_F(FrameworkDemoTest, OptionsDialogExchangesDataBothWays)
{
    // The lines are name, count, enabled, mode and colour. Mode 2 shows as the Off button and
    // colour 1 as the list's index 1 in the checks below.
    ASSERT_TRUE(Tell(kDemoSetOptions, "Zed\n42\n1\n2\n1"));
    EXPECT_FALSE(Tell(kDemoSetOptions, "Zed\nforty-two\n1\n2\n1"));  // refused whole
    HWND dialog = OpenOptions();
    ASSERT_NE(dialog, nullptr);

    EXPECT_EQ(WindowText(Item(dialog, IDC_OPT_NAME)), "Zed");
    // Still 42: the second request, with a count that is no number, changed nothing.
    EXPECT_EQ(WindowText(Item(dialog, IDC_OPT_COUNT)), "42");
    EXPECT_EQ(ItemSend(dialog, IDC_OPT_ENABLED, BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(ItemSend(dialog, IDC_OPT_FAST, BM_GETCHECK), BST_UNCHECKED);
    EXPECT_EQ(ItemSend(dialog, IDC_OPT_OFF, BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(ItemSend(dialog, IDC_OPT_COLOR, CB_GETCURSEL), 1);

    SetItemText(dialog, IDC_OPT_NAME, "Yolanda");
    SetItemText(dialog, IDC_OPT_COUNT, "7");
    ItemSend(dialog, IDC_OPT_ENABLED, BM_SETCHECK, BST_UNCHECKED);
    // BM_SETCHECK does not clear the other buttons of a radio group as a click does, so Off is
    // unchecked by hand before Fast is checked. Fast then comes back as mode 0.
    ItemSend(dialog, IDC_OPT_OFF, BM_SETCHECK, BST_UNCHECKED);
    ItemSend(dialog, IDC_OPT_FAST, BM_SETCHECK, BST_CHECKED);
    ItemSend(dialog, IDC_OPT_COLOR, CB_SETCURSEL, 2);
    Press(dialog, IDOK);
    // The click was only posted; once the dialog is gone, its values can be asked for.
    ASSERT_TRUE(WaitGone(dialog));

    auto state = State();
    EXPECT_EQ(state["name"], "Yolanda");
    EXPECT_EQ(state["count"], "7");
    EXPECT_EQ(state["enabled"], "0");
    EXPECT_EQ(state["mode"], "0");
    EXPECT_EQ(state["color"], "2");
}

TEST_F(FrameworkDemoTest, RefusedValueKeepsTheDialogOpenAndCancelKeepsTheOptions)
{
    HWND dialog = OpenOptions();
    ASSERT_NE(dialog, nullptr);
    // A count the dialog does not accept. OK then brings up a message box, and after that is
    // dismissed the dialog must still be there.
    SetItemText(dialog, IDC_OPT_COUNT, "1000");
    Press(dialog, IDOK);
    HWND message = demo.WaitForWindow("#32770", "FrameworkDemo", kTimeout);
    ASSERT_NE(message, nullptr);
    PostMessageA(message, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitGone(message));
    EXPECT_TRUE(IsWindow(dialog));

    Press(dialog, IDCANCEL);
    ASSERT_TRUE(WaitGone(dialog));
    auto state = State();
    // The default of a fresh process, so neither the refused 1000 nor the cancelled dialog reached
    // the options.
    EXPECT_EQ(state["count"], "5");
    EXPECT_EQ(state["optionsShown"], "1");
}

TEST_F(FrameworkDemoTest, ExceptionInAHandlerIsReportedAndTheProgramGoesOn)
{
    COPYDATASTRUCT copy = {kDemoThrow, 0, nullptr};
    // The report is a message box shown while the handler's message is still
    // being answered, so the sender stops waiting early.
    SendWithTimeout(frame, WM_COPYDATA, reinterpret_cast<WPARAM>(receiver.Handle()),
                    reinterpret_cast<LPARAM>(&copy), 500);
    HWND message = demo.WaitForWindow("#32770", "FrameworkDemo", kTimeout);
    ASSERT_NE(message, nullptr);
    HWND text = GetDlgItem(message, 0xFFFF);  // the message box's text
    // 0x004A is the number of WM_COPYDATA, the message whose handler threw, so the report names
    // the message being handled.
    EXPECT_NE(WindowText(text).find("0x004A"), std::string::npos) << WindowText(text);
    PostMessageA(message, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitGone(message));
    // An answer at all shows that the program still handles messages after the exception.
    EXPECT_EQ(State()["hello"], "0");
    EXPECT_EQ(WindowText(frame), "Framework Demo");
}

TEST_F(FrameworkDemoTest, ClosesCleanly)
{
    EXPECT_TRUE(demo.Close(kTimeout));
    // Starts at 1 so that a code that was not filled in cannot pass for a clean exit. The wait of
    // 0 ms expects the process to have ended already when Close returned.
    DWORD exitCode = 1;
    EXPECT_TRUE(demo.WaitForExit(0, &exitCode));
    EXPECT_EQ(exitCode, 0u);
    EXPECT_TRUE(demo.TopLevelWindows().empty());
}

}  // namespace
