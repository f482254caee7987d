// The application's message loop: windows see their messages first through
// PreTranslateMessage, idle processing runs when the queue is empty, and
// WM_QUIT's code comes back from Run.
#include "platform/framework/Framework.h"
#include "tests/framework/TestApp.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const UINT kSwallowed = WM_APP + 1;
const UINT kQuit = WM_APP + 2;

class LoopWnd : public CWnd {
public:
    std::vector<UINT> handled;

    BOOL PreTranslateMessage(MSG* msg) override { return msg->message == kSwallowed; }

protected:
    afx_msg LRESULT OnSwallowed(WPARAM, LPARAM)
    {
        handled.push_back(kSwallowed);
        return 0;
    }
    afx_msg LRESULT OnQuit(WPARAM wParam, LPARAM)
    {
        handled.push_back(kQuit);
        PostQuitMessage(static_cast<int>(wParam));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(LoopWnd, CWnd)
    ON_MESSAGE(kSwallowed, OnSwallowed)
    ON_MESSAGE(kQuit, OnQuit)
END_MESSAGE_MAP()

TEST(AppLoop, PreTranslateThenDispatchUntilQuit)
{
    TheTestApp().Clear();
    LoopWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "loop", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr));
    wnd.PostMessage(kSwallowed);
    wnd.PostMessage(kQuit, 3);
    EXPECT_EQ(TheTestApp().Run(), 3);
    EXPECT_EQ(wnd.handled, std::vector<UINT>{kQuit});
}

TEST(AppLoop, IdleRunsWhenTheQueueIsEmpty)
{
    TheTestApp().Clear();
    TheTestApp().quitOnIdle = 9;
    EXPECT_EQ(TheTestApp().Run(), 9);
    ASSERT_FALSE(TheTestApp().idleCounts.empty());
    EXPECT_EQ(TheTestApp().idleCounts[0], 0);
}

// Ticks four times; only the second tick says a command's state may have
// changed. Each tick is one-shot and the next is armed from idle time, so a
// busy machine cannot deliver a tick before the idle call after the last one.
class TickingWnd : public CWnd {
public:
    std::vector<size_t> idleCallsAtTick;  // how many idle calls had run at each tick
    bool armed = false;

    void Arm()
    {
        if (!armed && idleCallsAtTick.size() < 4)
            armed = SetTimer(1, 10) != 0;
    }

protected:
    afx_msg void OnTimer(UINT_PTR)
    {
        KillTimer(1);
        armed = false;
        idleCallsAtTick.push_back(TheTestApp().idleCounts.size());
        if (idleCallsAtTick.size() == 2)
            TheTestApp().RequestIdleUpdate();
        if (idleCallsAtTick.size() == 4)
            PostQuitMessage(0);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TickingWnd, CWnd)
    ON_WM_TIMER()
END_MESSAGE_MAP()

TEST(AppLoop, IdleRestartsAfterATickOnlyWhenItsHandlerAsks)
{
    TheTestApp().Clear();
    TickingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "ticks", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr));
    TheTestApp().whileIdle = [&wnd] { wnd.Arm(); };
    EXPECT_EQ(TheTestApp().Run(), 0);
    ASSERT_EQ(wnd.idleCallsAtTick.size(), 4u);
    const std::vector<LONG>& idle = TheTestApp().idleCounts;
    // The first idle call after each of the first three ticks.
    std::vector<bool> restarted;
    for (size_t tick = 0; tick < 3; ++tick) {
        const size_t next = wnd.idleCallsAtTick[tick];
        ASSERT_LT(next, idle.size());
        restarted.push_back(idle[next] == 0);
    }
    EXPECT_EQ(restarted, (std::vector<bool>{false, true, false}));
}

}  // namespace
