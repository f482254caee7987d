// Hot spots of the real program on the demo host, clicked with the real
// pointer: function keys send their host key, a menu option is typed into
// the command line with Enter, and the hot spots show in their own colours.
#include "tests/kolvarin/KolvarinFixture.h"

#include <cstdio>
#include <cstdlib>

#include "RealInput.h"
#include "common/SessionConfig.h"

namespace kolvarintest {
namespace {

std::vector<int> SentCodes(const std::string& log)
{
    std::vector<int> codes;
    const std::string call = "GantrellSendScanCode(";
    for (size_t at = log.find(call); at != std::string::npos; at = log.find(call, at + 1)) {
        const size_t comma = log.find(", ", at);
        const size_t close = log.find(") -> 0x0", at);
        const size_t end = log.find('\n', at);
        if (comma == std::string::npos || close == std::string::npos || close > end)
            continue;
        codes.push_back(static_cast<int>(std::strtol(log.c_str() + comma + 2, nullptr, 16)));
    }
    return codes;
}

class HotSpotClicks : public KolvarinTest {
protected:
    void SetUp() override
    {
        if (!XdotoolAvailable())
            GTEST_SKIP() << "xdotool is not installed (scripts/setup installs it)";
        KolvarinTest::SetUp();
        InstallDemo();
        SetEnvironmentVariableA("GANTRELL_START_SCREEN", "mainmenu");
    }
    void TearDown() override
    {
        SetEnvironmentVariableA("GANTRELL_START_SCREEN", nullptr);
        KolvarinTest::TearDown();
    }

    // The program on the main menu with its cursor (20, 7) and the view
    // focused, its focusing click made.
    bool StartOnMenu(const std::string& hotSpots)
    {
        const std::string session =
            SessionFile("Spots.qzd", "HostLinkName=DEMODSP\r\nActive=1\r\n", "[HotSpots]\r\n" + hotSpots);
        Start("\"" + session + "\"");
        m_main = MainWindow();
        if (!m_main || !WaitForCall("GantrellOpenSession("))
            return false;
        SetForegroundWindow(m_main);
        RECT frame;
        GetWindowRect(m_main, &frame);
        m_view = WindowFromPoint({(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2});
        // The block caret is one cell, on the host cursor.
        const DWORD thread = GetWindowThreadProcessId(m_view, nullptr);
        const DWORD start = GetTickCount();
        GUITHREADINFO info = {sizeof info};
        while (GetTickCount() - start < kWaitMs) {
            if (!Xdo("key shift"))
                return false;
            info = {sizeof info};
            if (GetGUIThreadInfo(thread, &info) && info.hwndCaret == m_view &&
                info.rcCaret.right > info.rcCaret.left)
                break;
            PumpMessagesFor(50);
        }
        m_cellWidth = info.rcCaret.right - info.rcCaret.left;
        m_cellHeight = info.rcCaret.bottom - info.rcCaret.top;
        m_originX = info.rcCaret.left - 6 * m_cellWidth;
        m_originY = info.rcCaret.top - 19 * m_cellHeight;
        if (m_cellWidth <= 0 || m_cellHeight <= 0)
            return false;
        // The first click after the focus came only activates the view; on
        // the host cursor's own cell a counted one moves nothing either.
        return Click(20, 7);
    }

    bool Xdo(const std::string& arguments)
    {
        XdotoolRun run(arguments);
        return run.WaitFinished();
    }

    // The middle of a cell (row and column from 1) on the screen.
    POINT CellPoint(int row, int column) const
    {
        POINT p = {m_originX + (column - 1) * m_cellWidth + m_cellWidth / 2,
                   m_originY + (row - 1) * m_cellHeight + m_cellHeight / 2};
        ClientToScreen(m_view, &p);
        return p;
    }

    bool Click(int row, int column)
    {
        const POINT p = CellPoint(row, column);
        char command[96];
        std::snprintf(command, sizeof command, "mousemove --sync %ld %ld click 1", p.x, p.y);
        return Xdo(command);
    }

    // The codes sent after the first `before`, once there are `count` of them.
    std::vector<int> CodesAfter(size_t before, size_t count)
    {
        const DWORD start = GetTickCount();
        std::vector<int> sent = SentCodes(CallLog());
        while (sent.size() < before + count && GetTickCount() - start < kWaitMs) {
            PumpMessagesFor(30);
            sent = SentCodes(CallLog());
        }
        return sent.size() < before ? std::vector<int>() : std::vector<int>(sent.begin() + before, sent.end());
    }

    COLORREF ScreenPixel(POINT p) const
    {
        HDC screen = GetDC(nullptr);
        const COLORREF c = GetPixel(screen, p.x, p.y);
        ReleaseDC(nullptr, screen);
        return c;
    }

    HWND m_main = nullptr;
    HWND m_view = nullptr;
    int m_cellWidth = 0;
    int m_cellHeight = 0;
    int m_originX = 0;
    int m_originY = 0;
};

TEST_F(HotSpotClicks, FunctionKeyTextSendsItsHostKey)
{
    ASSERT_TRUE(StartOnMenu("ShowHotSpots=1\r\nCmdSpots=1\r\nMenuSpots=1\r\n"));
    // "F12=Cancel" at row 22 from column 38: its word, not the F1 in it.
    const size_t before = SentCodes(CallLog()).size();
    ASSERT_TRUE(Click(22, 44));
    EXPECT_EQ(CodesAfter(before, 3), (std::vector<int>{0xD7, 0x6F, 0x3C}));
    CloseProgram(m_main);
}

TEST_F(HotSpotClicks, ExitOfF3SendsCmd3WithoutShowingHotSpots)
{
    ASSERT_TRUE(StartOnMenu("ShowHotSpots=0\r\nCmdSpots=1\r\nMenuSpots=1\r\n"));
    // Nothing painted: option 10 keeps the screen's own background.
    ColorPair colors[SessionColorCount];
    LoadDefaultColors(colors, 0);
    const POINT ten = CellPoint(14, 6);
    EXPECT_NE(ScreenPixel({ten.x - m_cellWidth / 2, ten.y - m_cellHeight / 2}),
              colors[SessionColor::MenuHotSpot].Background);
    const size_t before = SentCodes(CallLog()).size();
    ASSERT_TRUE(Click(22, 5));   // the word Exit of "F3=Exit"
    EXPECT_EQ(CodesAfter(before, 3), (std::vector<int>{0xD7, 0x6F, 0x33}));
    CloseProgram(m_main);
}

TEST_F(HotSpotClicks, AMenuOptionIsTypedWithFieldExitAndEnter)
{
    ASSERT_TRUE(StartOnMenu("ShowHotSpots=1\r\nCmdSpots=1\r\nMenuSpots=1\r\n"));
    // Option 10 is painted over its three cells in the menu pair's colours.
    ColorPair colors[SessionColorCount];
    LoadDefaultColors(colors, 0);
    for (int column = 6; column <= 8; ++column) {
        const POINT p = CellPoint(14, column);
        EXPECT_EQ(ScreenPixel({p.x - m_cellWidth / 2, p.y - m_cellHeight / 2}),
                  colors[SessionColor::MenuHotSpot].Background)
            << "column " << column;
    }
    EXPECT_TRUE(SaveScreenshot("/tmp/qv_hotspots_menu.png"));

    const size_t before = SentCodes(CallLog()).size();
    ASSERT_TRUE(Click(5, 14));   // "User tasks" of " 1. User tasks"
    // 1 (one code), Field Exit and Enter (two each), then the list.
    const std::vector<int> sent = CodesAfter(before, 5);
    ASSERT_GE(sent.size(), 5u);
    EXPECT_EQ(std::vector<int>(sent.end() - 2, sent.end()), (std::vector<int>{0xD7, 0x68}));
    CloseProgram(m_main);
}

}  // namespace
}  // namespace kolvarintest
