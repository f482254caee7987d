// Nothing a handler throws crosses into Win32: the trampoline reports it
// through the application and the window goes on working.
#include "platform/framework/Framework.h"
#include "tests/framework/TestApp.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

enum class Throw { FileError, StdError, Other };

class ThrowingWnd : public CWnd {
public:
    bool failCreate = false;

protected:
    afx_msg int OnCreate(LPCREATESTRUCTA cs)
    {
        if (failCreate)
            throw CMemoryException();
        return CWnd::OnCreate(cs);
    }
    afx_msg LRESULT OnThrow(WPARAM wParam, LPARAM)
    {
        switch (static_cast<Throw>(wParam)) {
        case Throw::FileError: AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL, "c:\\x.txt");
        case Throw::StdError: throw std::runtime_error("broken invariant");
        case Throw::Other: throw 42;
        }
        return 1;
    }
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
    for (Throw kind : {Throw::FileError, Throw::StdError, Throw::Other})
        EXPECT_EQ(SendMessageA(wnd.m_hWnd, WM_USER + 1, static_cast<WPARAM>(kind), 0), 0);
    ASSERT_EQ(TheTestApp().reports.size(), 3u);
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
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    ASSERT_EQ(TheTestApp().reports.size(), 1u);
    EXPECT_NE(TheTestApp().reports[0].find("memory"), std::string::npos) << TheTestApp().reports[0];
}

}  // namespace
