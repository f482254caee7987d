// Nothing a handler throws crosses into Win32: the trampoline reports it
// through the application and the window goes on working.
#include "platform/framework/Framework.h"
#include "tests/framework/TestApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

// Travels as the wParam of WM_USER + 1 and picks what OnThrow throws.
enum class Throw { FileError, StdError, Other };

class ThrowingWnd : public CWnd {
public:
    bool failCreate = false;

protected:
    afx_msg int OnCreate(LPCREATESTRUCTA cs)
    {
        // Throws while CreateEx is still running, which must make the creation fail instead of
        // leaving a half-made window.
        if (failCreate)
            throw CMemoryException();
        return CWnd::OnCreate(cs);
    }
    afx_msg LRESULT OnThrow(WPARAM wParam, LPARAM)
    {
        // Each case leaves by an exception, so none runs into the next. Only a value outside the
        // enum reaches the return of 1.
        switch (static_cast<Throw>(wParam)) {
        case Throw::FileError: AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL, "c:\\x.txt");
        case Throw::StdError: throw std::runtime_error("broken invariant");
        case Throw::Other: throw 42;
        }
        return 1;
    }
    // A result other than 0 shows that a handler really ran after the earlier failures.
    afx_msg LRESULT OnFine(WPARAM, LPARAM) { return 7; }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ThrowingWnd, CWnd)
    ON_WM_CREATE()
    ON_MESSAGE(WM_USER + 1, OnThrow)
    ON_MESSAGE(WM_USER + 2, OnFine)
END_MESSAGE_MAP()

TEST(WndProcException, EveryKindIsCaughtReportedAndTheWindowLivesOn)
{
    TheTestApp().Clear();
    ThrowingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "thrower", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    // 0 is the answer expected for a message whose handler threw; OnThrow's own 1 would mean that
    // nothing was thrown.
    for (Throw kind : {Throw::FileError, Throw::StdError, Throw::Other})
        EXPECT_EQ(SendMessageA(wnd.m_hWnd, WM_USER + 1, static_cast<WPARAM>(kind), 0), 0);
    ASSERT_EQ(TheTestApp().reports.size(), 3u);
    // Reports are stored in the order of the loop above, so index 0 is the file error and 1 the
    // standard exception. For the thrown int only the count is checked.
    EXPECT_NE(TheTestApp().reports[0].find("0x0401"), std::string::npos) << TheTestApp().reports[0];
    EXPECT_NE(TheTestApp().reports[1].find("broken invariant"), std::string::npos);
    EXPECT_TRUE(IsWindow(wnd.m_hWnd));
    EXPECT_EQ(SendMessageA(wnd.m_hWnd, WM_USER + 2, 0, 0), 7);
}

TEST(WndProcException, ThrownFromAPostedMessageInTheLoop)
{
    TheTestApp().Clear();
    ThrowingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "thrower", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    // Posted, so the handler runs from DispatchMessage. The loop has no try block, and an
    // exception that got through would end the test.
    PostMessageA(wnd.m_hWnd, WM_USER + 1, static_cast<WPARAM>(Throw::Other), 0);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
    EXPECT_EQ(TheTestApp().reports.size(), 1u);
}

TEST(WndProcException, FailingCreateFailsTheCreation)
{
    TheTestApp().Clear();
    ThrowingWnd wnd;
    wnd.failCreate = true;
    EXPECT_FALSE(wnd.CreateEx(0, nullptr, "thrower", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    // The object must not keep the handle of a window whose creation was refused.
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    ASSERT_EQ(TheTestApp().reports.size(), 1u);
    EXPECT_NE(TheTestApp().reports[0].find("memory"), std::string::npos) << TheTestApp().reports[0];
}

}  // namespace

namespace {

// A frame that deletes itself when its window goes; its memory is filled
// with a marker on delete and kept, so a later write into it shows.
class PoisonedFrame : public CFrameWnd {
public:
    static constexpr unsigned char kMarker = 0xDD;
    static inline void* s_block = nullptr;
    static inline size_t s_size = 0;

    static void* operator new(size_t size) { return ::operator new(size); }
    // Runs after the destructor, fills the whole block and does not release it; FreeBlock must do
    // that. Only one block is remembered, so a second delete before FreeBlock would lose the
    // first.
    static void operator delete(void* block, size_t size)
    {
        memset(block, kMarker, size);
        s_block = block;
        s_size = size;
    }
    // Needs a kept block. Before any delete the size is 0 and the answer is true, which is why the
    // test first asserts that s_block is set. FreeBlock leaves s_size as it was, so this must not
    // be called after it.
    static bool BlockIntact()
    {
        const auto* bytes = static_cast<const unsigned char*>(s_block);
        return std::all_of(bytes, bytes + s_size, [](unsigned char b) { return b == kMarker; });
    }
    static void FreeBlock()
    {
        ::operator delete(s_block);
        s_block = nullptr;
    }
};

TEST(WndProcException, SelfDeletingFrameIsNotTouchedAfterItsClose)
{
    TheTestApp().Clear();
    auto* frame = new PoisonedFrame;
    ASSERT_TRUE(frame->Create(nullptr, "self-deleting", WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault));
    // Copied because the frame object is gone once WM_CLOSE returns and m_hWnd can no longer be
    // read.
    HWND hwnd = frame->m_hWnd;
    SendMessageA(hwnd, WM_CLOSE, 0, 0);  // OnClose -> DestroyWindow -> PostNcDestroy -> delete this
    EXPECT_FALSE(IsWindow(hwnd));
    ASSERT_NE(PoisonedFrame::s_block, nullptr);
    EXPECT_TRUE(PoisonedFrame::BlockIntact()) << "written to after delete";
    PoisonedFrame::FreeBlock();
    EXPECT_TRUE(TheTestApp().reports.empty());
}

// Fails in its paint or its timer; counts how often it was called.
class FailingWnd : public CWnd {
public:
    int paints = 0;
    int ticks = 0;

protected:
    afx_msg void OnPaint()
    {
        // Throws before any BeginPaint, so nothing here validates the update region. If the
        // catching side left it invalid, Windows would keep asking for the same paint.
        ++paints;
        throw std::runtime_error("paint failed");
    }
    afx_msg void OnTimer(UINT_PTR)
    {
        ++ticks;
        throw std::runtime_error("tick failed");
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FailingWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_TIMER()
END_MESSAGE_MAP()

// Dispatches messages, as a message box's loop does, until `done` or a
// deadline.
template <typename Done>
void PumpUntil(Done done)
{
    // The signed difference survives the wrap of the tick counter. Starting at 0xFFFFFF00, the
    // deadline wraps to 0x1288, and deadline minus now is still 5000.
    const DWORD deadline = GetTickCount() + 5000;
    while (!done() && static_cast<LONG>(deadline - GetTickCount()) > 0) {
        // One message is handled per pass, so `done` is checked after each. With an empty queue
        // the wait lasts at most 10 ms, which keeps the deadline effective.
        MSG msg;
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        else
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

TEST(WndProcException, FailingPaintIsReportedOnceAndNotRepaintedFromTheReport)
{
    TheTestApp().Clear();
    FailingWnd wnd;
    ASSERT_TRUE(
        wnd.CreateEx(0, nullptr, "painter", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr));
    // Stays -1 if the report never ran, which the check for 1 would show.
    int paintsSeenInReport = -1;
    // The first paint fails and is reported; inside that report the first UpdateWindow must not
    // paint, so 1 is noted. The second follows a fresh invalidation and paints again, which makes
    // 2 paints but still one report.
    TheTestApp().whileReporting = [&] {
        UpdateWindow(wnd.m_hWnd);  // nothing to paint: the failed region was validated
        paintsSeenInReport = wnd.paints;
        InvalidateRect(wnd.m_hWnd, nullptr, TRUE);
        UpdateWindow(wnd.m_hWnd);  // fails again inside the report: traced only
    };
    InvalidateRect(wnd.m_hWnd, nullptr, TRUE);
    UpdateWindow(wnd.m_hWnd);
    // The lambda refers to locals of this test, so it must not stay in the shared application
    // object.
    TheTestApp().whileReporting = nullptr;
    EXPECT_EQ(paintsSeenInReport, 1);
    EXPECT_EQ(wnd.paints, 2);
    EXPECT_EQ(TheTestApp().reports.size(), 1u);
    // No update region may be left, not even from the failure inside the report.
    EXPECT_FALSE(GetUpdateRect(wnd.m_hWnd, nullptr, FALSE));
}

TEST(WndProcException, FailingTimerIsReportedOnceWhileItsReportShows)
{
    TheTestApp().Clear();
    FailingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "ticker", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    ValidateRect(wnd.m_hWnd, nullptr);
    // The first tick opens the report, and this nested loop keeps it open until at least five more
    // ticks have failed. Those may not add reports of their own.
    TheTestApp().whileReporting = [&] { PumpUntil([&] { return wnd.ticks >= 6; }); };
    wnd.SetTimer(1, 10);
    // Gets control back only when the report's nested loop has ended, as that loop runs inside the
    // dispatch of the first tick.
    PumpUntil([&] { return !TheTestApp().reports.empty(); });
    wnd.KillTimer(1);
    TheTestApp().whileReporting = nullptr;
    EXPECT_GE(wnd.ticks, 6);
    EXPECT_EQ(TheTestApp().reports.size(), 1u);
    // Once the report is closed, the next failure is told again.
    wnd.SetTimer(1, 10);
    // Without whileReporting a report returns at once. The loop stops right after the second one
    // is stored, so the count is exactly 2.
    PumpUntil([&] { return TheTestApp().reports.size() >= 2; });
    wnd.KillTimer(1);
    EXPECT_EQ(TheTestApp().reports.size(), 2u);
}

}  // namespace
