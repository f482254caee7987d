// Message maps: derived entries win, base entries are reached through the
// chain, ranges cover both ends and nothing outside, commands route from a
// frame to its view and to the application.
#include "platform/framework/Framework.h"
#include "tests/framework/FrameworkTestIds.h"
#include "tests/framework/TestApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The system hands out this id at run time, so it cannot be a compile-time constant; the map entry
// below names this variable instead.
const UINT g_pingMessage = RegisterWindowMessageA("FrameworkTests:Ping");

// Handlers append to one list that DerivedWnd shares, so a test can check both which class handled
// a message and in what order.
class BaseWnd : public CWnd {
public:
    std::vector<std::string> calls;
    UINT_PTR lastTimer = 0;

protected:
    afx_msg void OnBaseOnly() { calls.push_back("base:only"); }
    afx_msg void OnShared() { calls.push_back("base:shared"); }
    afx_msg void OnTimer(UINT_PTR id)
    {
        lastTimer = id;
        calls.push_back("base:timer");
    }
    // Returning the sum shows that both parameters arrived: 40 and 2 must give 42.
    afx_msg LRESULT OnPing(WPARAM wParam, LPARAM lParam)
    {
        calls.push_back("base:ping");
        return static_cast<LRESULT>(wParam + lParam);
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BaseWnd, CWnd)
    ON_COMMAND(ID_CMD_HANDLED, OnBaseOnly)
    ON_COMMAND(ID_CMD_CHECKED, OnShared)
    ON_WM_TIMER()
    ON_REGISTERED_MESSAGE(g_pingMessage, OnPing)
END_MESSAGE_MAP()

class DerivedWnd : public BaseWnd {
public:
    std::vector<UINT> rangeIds;
    int disabledRuns = 0;

protected:
    // Hides the base method, which is not virtual. Which of the two runs is therefore decided by
    // the map entry that is found first, not by C++ dispatch.
    afx_msg void OnShared() { calls.push_back("derived:shared"); }
    afx_msg void OnRange(UINT id) { rangeIds.push_back(id); }
    afx_msg void OnDisabled() { ++disabledRuns; }
    // Answers the framework's question whether the command is available; OnDisabled itself
    // contains no check.
    afx_msg void OnUpdateDisabled(CCmdUI* cmdUI) { cmdUI->Enable(FALSE); }
    afx_msg LRESULT OnUser(WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam * 2); }

    DECLARE_MESSAGE_MAP()
};

// ID_CMD_CHECKED is also in BaseWnd's map, while ID_CMD_HANDLED, the timer and the ping are only
// there and must be reached through the chain.
BEGIN_MESSAGE_MAP(DerivedWnd, BaseWnd)
    ON_COMMAND(ID_CMD_CHECKED, OnShared)
    ON_COMMAND_RANGE(ID_CMD_RANGE_FIRST, ID_CMD_RANGE_LAST, OnRange)
    ON_COMMAND(ID_CMD_DISABLED, OnDisabled)
    ON_UPDATE_COMMAND_UI(ID_CMD_DISABLED, OnUpdateDisabled)
    ON_MESSAGE(WM_USER + 30, OnUser)
END_MESSAGE_MAP()

class MessageMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TheTestApp().Clear();
        // The window has no WS_VISIBLE, so it stays hidden. A fatal failure here makes gtest skip
        // the test body, so tests can rely on a valid handle.
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, "map", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    }

    // A high word of 0 with a zero lParam is how Windows marks a command that comes from a menu.
    LRESULT Command(UINT id) { return wnd.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }

    DerivedWnd wnd;
};

TEST_F(MessageMapTest, DerivedEntryWinsAndBaseEntriesAreChained)
{
    Command(ID_CMD_CHECKED);
    Command(ID_CMD_HANDLED);
    EXPECT_EQ(wnd.calls, (std::vector<std::string>{"derived:shared", "base:only"}));
}

TEST_F(MessageMapTest, CommandRangeCoversBothEndsAndNothingOutside)
{
    // Sends 219 to 225, seven commands. The two outer ids have no map entry, so five must be
    // recorded.
    for (UINT id = ID_CMD_RANGE_FIRST - 1; id <= ID_CMD_RANGE_LAST + 1; ++id)
        Command(id);
    EXPECT_EQ(wnd.rangeIds, (std::vector<UINT>{220, 221, 222, 223, 224}));
}

TEST_F(MessageMapTest, WindowMessagesAreCrackedThroughTheChain)
{
    // OnUser doubles wParam, 21 to 42, and ignores lParam. The ping goes one level further down,
    // to the base map.
    EXPECT_EQ(wnd.SendMessage(WM_USER + 30, 21), 42);
    EXPECT_EQ(wnd.SendMessage(g_pingMessage, 40, 2), 42);
    // WM_TIMER carries the timer id in wParam; the map entry has to unpack it into OnTimer's
    // single argument.
    wnd.SendMessage(WM_TIMER, 27);
    EXPECT_EQ(wnd.lastTimer, 27u);
    EXPECT_EQ(wnd.calls, (std::vector<std::string>{"base:ping", "base:timer"}));
}

TEST_F(MessageMapTest, UnmappedMessagesGetDefaultProcessing)
{
    wnd.SetWindowText("changed");  // WM_SETTEXT through DefWindowProc
    CString title;
    wnd.GetWindowText(title);
    EXPECT_STREQ(title, "changed");
}

TEST_F(MessageMapTest, DisabledCommandDoesNotRunFromMenuOrAccelerator)
{
    Command(ID_CMD_DISABLED);
    // A high word of 1 marks the accelerator, the second way in that has to respect the disabled
    // state.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_CMD_DISABLED, 1), 0);  // accelerator
    EXPECT_EQ(wnd.disabledRuns, 0);
    // The handler itself is there: asked directly it runs.
    EXPECT_TRUE(wnd.OnCmdMsg(ID_CMD_DISABLED, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(wnd.disabledRuns, 1);
}

TEST_F(MessageMapTest, HandlerQueryCallsNothing)
{
    // A non-null info turns OnCmdMsg into a query: it names the object that would handle the
    // command and runs nothing, so rangeIds stays empty.
    AFX_CMDHANDLERINFO info = {nullptr};
    EXPECT_TRUE(wnd.OnCmdMsg(ID_CMD_RANGE_FIRST + 2, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &wnd);
    EXPECT_TRUE(wnd.rangeIds.empty());
    EXPECT_FALSE(wnd.OnCmdMsg(ID_CMD_NOHANDLER, CN_COMMAND, nullptr, &info));
}

TEST_F(MessageMapTest, SubclassedControlGoesThroughTheMapAndKeepsItsOwnBehaviour)
{
    // Created with plain Win32, so no CWnd belongs to this handle until SubclassWindow attaches
    // one.
    HWND edit = CreateWindowA("EDIT", "", WS_CHILD, 0, 0, 50, 20, wnd.m_hWnd, nullptr, nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    BaseWnd control;
    ASSERT_TRUE(control.SubclassWindow(edit));
    EXPECT_EQ(CWnd::FromHandlePermanent(edit), &control);
    EXPECT_EQ(control.SendMessage(g_pingMessage, 1, 2), 3);
    // BaseWnd has no entry for text messages, so they must still reach the edit control's own
    // procedure; "typed" gives length 5.
    control.SetWindowText("typed");
    EXPECT_EQ(control.SendMessage(WM_GETTEXTLENGTH), 5);
    // Detaching restores the control's own procedure. The ping that returned 3 before now gets 0,
    // since an edit control does not know it.
    EXPECT_EQ(control.UnsubclassWindow(), edit);
    EXPECT_EQ(CWnd::FromHandlePermanent(edit), nullptr);
    EXPECT_EQ(SendMessageA(edit, g_pingMessage, 1, 2), 0);
}

// Routing: a frame offers a command to its active view, then itself, then
// the application.
class RoutingView : public CWnd {
public:
    int viewRuns = 0;

protected:
    afx_msg void OnViewCommand() { ++viewRuns; }
    DECLARE_MESSAGE_MAP()
};

// RoutingFrame maps ID_CMD_HANDLED as well, so the counters show who was asked first.
BEGIN_MESSAGE_MAP(RoutingView, CWnd)
    ON_COMMAND(ID_CMD_HANDLED, OnViewCommand)
END_MESSAGE_MAP()

class RoutingFrame : public CFrameWnd {
public:
    int frameRuns = 0;

protected:
    afx_msg void OnFrameCommand() { ++frameRuns; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RoutingFrame, CFrameWnd)
    ON_COMMAND(ID_CMD_HANDLED, OnFrameCommand)
    ON_COMMAND(ID_CMD_CHECKED, OnFrameCommand)
END_MESSAGE_MAP()

TEST(CommandRouting, ViewThenFrameThenApplication)
{
    auto frame = new RoutingFrame;  // deletes itself with its window
    ASSERT_TRUE(frame->Create(nullptr, "routing"));
    // Lives on the stack, unlike the frame, and is declared in the test so that it outlasts the
    // DestroyWindow call that takes its child window down.
    RoutingView view;
    ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD, RECT{0, 0, 10, 10}, frame, AFX_IDW_PANE_FIRST));
    frame->SetActiveViewWnd(&view);

    frame->SendMessage(WM_COMMAND, ID_CMD_HANDLED);
    frame->SendMessage(WM_COMMAND, ID_CMD_CHECKED);
    // The view took ID_CMD_HANDLED, so the frame's one run comes from ID_CMD_CHECKED. A frame
    // asked first would have counted 2 and left the view at 0.
    EXPECT_EQ(view.viewRuns, 1);
    EXPECT_EQ(frame->frameRuns, 1);

    // Resets the counter in the shared application object, so the 1 expected below can come only
    // from this command.
    TheTestApp().Clear();
    frame->SendMessage(WM_COMMAND, ID_CMD_APP);
    EXPECT_EQ(TheTestApp().appCommandRuns, 1);
    AFX_CMDHANDLERINFO info = {nullptr};
    EXPECT_FALSE(frame->OnCmdMsg(ID_CMD_NOHANDLER, CN_COMMAND, nullptr, &info));
    // Drops the frame's pointer to the view before the windows go.
    frame->SetActiveViewWnd(nullptr);
    frame->DestroyWindow();
}

}  // namespace
