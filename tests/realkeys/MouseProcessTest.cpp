// The real program's screen under the real pointer on the demo host: hot
// spots (function keys send their host key, a menu option is typed into the
// command line with Enter, the hot spots show in their own colours) and a
// rubber-band selection copied to the clipboard.
#include "tests/kolvarin/KolvarinFixture.h"

#include <cstdio>
#include <cstdlib>

#include "RealInput.h"
#include "common/SessionConfig.h"

namespace kolvarintest {
namespace {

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
        SetEnvironmentVariableA("GANTRELL_DEMO_DIR", nullptr);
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
        RECT last = {};
        int steady = 0;
        while (GetTickCount() - start < kWaitMs) {
            if (!Xdo("key shift"))
                return false;
            info = {sizeof info};
            // Until the host's cursor is known the caret waits at the end
            // of row 1; the whole screen fits the window, nothing scrolled.
            const bool known = GetGUIThreadInfo(thread, &info) && info.hwndCaret == m_view;
            const LONG w = info.rcCaret.right - info.rcCaret.left;
            const LONG h = info.rcCaret.bottom - info.rcCaret.top;
            // ... and stays there while the window settles its size.
            const bool placed = known && w > 0 && info.rcCaret.left == 6 * w && info.rcCaret.top == 19 * h;
            steady = placed && EqualRect(&info.rcCaret, &last) ? steady + 1 : 0;
            last = info.rcCaret;
            if (steady >= 3)
                break;
            PumpMessagesFor(50);
        }
        m_cellWidth = info.rcCaret.right - info.rcCaret.left;
        m_cellHeight = info.rcCaret.bottom - info.rcCaret.top;
        m_originX = info.rcCaret.left - 6 * m_cellWidth;
        m_originY = info.rcCaret.top - 19 * m_cellHeight;
        if (m_cellWidth <= 0 || m_cellHeight <= 0)
            return false;
        // The first click after the focus came only activates the view, but
        // the Shift presses above were the view's own keys, so this click
        // counts: on the host cursor's own cell it moves nothing and only
        // resets errors. The program logs that reset a moment after the
        // click, so it is waited for here: a test counting its own codes
        // from now on must not find it among them.
        const size_t before = SentScanCodes(CallLog()).size();
        if (!Click(20, 7))
            return false;
        return CodesAfter(before, 2) == std::vector<int>{0xD7, 0x7E};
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

    // A point three quarters into a cell, where the half-cell rule of a
    // selection growing right and down counts it in.
    POINT IntoCell(int row, int column) const
    {
        POINT p = CellPoint(row, column);
        p.x += m_cellWidth / 4;
        p.y += m_cellHeight / 4;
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
        std::vector<int> sent = SentScanCodes(CallLog());
        while (sent.size() < before + count && GetTickCount() - start < kWaitMs) {
            PumpMessagesFor(30);
            sent = SentScanCodes(CallLog());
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
    const size_t before = SentScanCodes(CallLog()).size();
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
    const size_t before = SentScanCodes(CallLog()).size();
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

    const size_t before = SentScanCodes(CallLog()).size();
    ASSERT_TRUE(Click(5, 14));   // "User tasks" of " 1. User tasks"
    // 1 (one code), Field Exit and Enter (two each), then the list.
    const std::vector<int> sent = CodesAfter(before, 5);
    ASSERT_GE(sent.size(), 5u);
    EXPECT_EQ(std::vector<int>(sent.end() - 2, sent.end()), (std::vector<int>{0xD7, 0x68}));
    CloseProgram(m_main);
}

// The clipboard's CF_TEXT, with its terminating zero; empty when there is none.
std::string ClipboardText()
{
    std::string text;
    if (!OpenClipboard(nullptr))
        return text;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        const char* bytes = static_cast<const char*>(GlobalLock(data));
        if (bytes) {
            const SIZE_T size = GlobalSize(data);
            SIZE_T n = 0;
            while (n < size && bytes[n])
                ++n;
            text.assign(bytes, n < size ? n + 1 : n);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

std::string WaitForClipboard(const std::string& expected)
{
    const DWORD start = GetTickCount();
    std::string text = ClipboardText();
    while (text != expected && GetTickCount() - start < kWaitMs) {
        PumpMessagesFor(50);
        text = ClipboardText();
    }
    return text;
}

TEST_F(HotSpotClicks, ARubberBandIsCopiedAsTextAndAsATable)
{
    const std::string demo = m_work + "demo\\";
    CreateDirectoryA(demo.c_str(), nullptr);
    CreateDirectoryA((demo + "screens\\").c_str(), nullptr);
    WriteAll(demo + "screens\\select.scr",
             "screen 24 80\r\nplain 2 2 \"A B\"\r\nplain 3 2 \"CDE\"\r\ncursor 20 7\r\n");
    SetEnvironmentVariableA("GANTRELL_DEMO_DIR", demo.c_str());
    SetEnvironmentVariableA("GANTRELL_START_SCREEN", "select");
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
    ASSERT_TRUE(StartOnMenu("ShowHotSpots=0\r\n"));

    // From cell (2, 2), 3 pixels to start the band, then to (3, 4). The
    // band starts where the pointer first passes the threshold; the pauses
    // keep the X server from folding the moves into one before Wine reads them.
    const POINT from = CellPoint(2, 2);
    const POINT to = IntoCell(3, 4);
    char drag[256];
    std::snprintf(drag, sizeof drag,
                  "mousemove --sync %ld %ld mousedown 1 sleep 0.3 mousemove --sync %ld %ld sleep 0.3 "
                  "mousemove --sync %ld %ld sleep 0.3 mouseup 1",
                  from.x, from.y, from.x + 3, from.y, to.x, to.y);
    ASSERT_TRUE(Xdo(drag));

    PostMessageA(m_main, WM_COMMAND, 32772, 0);   // Copy Table
    EXPECT_EQ(WaitForClipboard(std::string("A\tB\r\nCDE\r\n") + '\0'), std::string("A\tB\r\nCDE\r\n") + '\0');
    PostMessageA(m_main, WM_COMMAND, 0xE122, 0);  // Copy
    EXPECT_EQ(WaitForClipboard(std::string("A B\r\nCDE\r\n") + '\0'), std::string("A B\r\nCDE\r\n") + '\0');
    CloseProgram(m_main);
    ASSERT_TRUE(m_program->WaitForExit(kWaitMs));
    EXPECT_EQ(ClipboardText(), std::string("A B\r\nCDE\r\n") + '\0') << "the text outlives the program";
}

}  // namespace
}  // namespace kolvarintest
