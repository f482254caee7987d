// The application's modeless windows around a modal window the framework
// does not run: disabled while it has the input, and afterwards enabled
// again, but only those that were disabled for it.
#include "platform/framework/Framework.h"
#include "tests/framework/TestApp.h"

#include <gtest/gtest.h>

namespace {

TEST(EnableModeless, DisablesTheOtherVisibleWindowsAndEnablesOnlyThoseAgain)
{
    CWinApp& app = TheTestApp();
    CWnd main, floating, alreadyDisabled, hidden;
    ASSERT_TRUE(main.CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
    const DWORD popup = WS_POPUP | WS_CAPTION;
    ASSERT_TRUE(floating.CreateEx(WS_EX_TOOLWINDOW, nullptr, "floating", popup | WS_VISIBLE, 0, 120, 80, 40, main,
                                  nullptr));
    ASSERT_TRUE(alreadyDisabled.CreateEx(0, nullptr, "disabled", popup | WS_VISIBLE | WS_DISABLED, 100, 120, 80, 40,
                                         main, nullptr));
    ASSERT_TRUE(hidden.CreateEx(0, nullptr, "hidden", popup, 200, 120, 80, 40, main, nullptr));
    CWnd* const mainBefore = app.m_pMainWnd;
    app.m_pMainWnd = &main;

    const struct {
        const char* name;
        HWND wnd;
        bool enabledDuring;
        bool enabledAfter;
    } windows[] = {
        {"main", main, true, true},
        {"floating", floating, false, true},
        {"already disabled", alreadyDisabled, false, false},
        {"hidden", hidden, true, true},
    };
    app.EnableModeless(FALSE);
    app.EnableModeless(FALSE);  // an inner pair changes nothing
    for (const auto& w : windows)
        EXPECT_EQ(w.enabledDuring, IsWindowEnabled(w.wnd) != FALSE) << w.name << " during";
    app.EnableModeless(TRUE);
    EXPECT_FALSE(IsWindowEnabled(floating)) << "enabled by the inner pair";
    app.EnableModeless(TRUE);
    for (const auto& w : windows)
        EXPECT_EQ(w.enabledAfter, IsWindowEnabled(w.wnd) != FALSE) << w.name << " after";
    // One TRUE too many does no harm.
    app.EnableModeless(TRUE);
    EXPECT_FALSE(IsWindowEnabled(alreadyDisabled));
    app.EnableModeless(FALSE);
    EXPECT_FALSE(IsWindowEnabled(floating)) << "the count went below zero";
    app.EnableModeless(TRUE);
    EXPECT_TRUE(IsWindowEnabled(floating));

    app.m_pMainWnd = mainBefore;
}

}  // namespace
