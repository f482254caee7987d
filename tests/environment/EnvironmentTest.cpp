// The programs' texts and files are code page 1252 and their console-facing
// texts code page 437; every other test relies on the prefix giving them.
#include <gtest/gtest.h>
#include <windows.h>

TEST(Environment, CodePagesArePinned)
{
    EXPECT_EQ(GetACP(), 1252u);
    EXPECT_EQ(GetOEMCP(), 437u);
}

TEST(Environment, WindowsCanBeCreated)
{
    HWND wnd = CreateWindowA("STATIC", "probe", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                             nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(wnd, nullptr);
    EXPECT_TRUE(DestroyWindow(wnd));
}
