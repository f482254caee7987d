#pragma once
// The real program on the demo host, on the test display: started on a
// screen with its view focused and the cell size read from its caret, so a
// test can point at cells with the real pointer, put text on the clipboard
// and read the scan codes the host got from the call log.
#include "tests/kolvarin/KolvarinFixture.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "RealInput.h"

namespace kolvarintest {

// The clipboard's CF_TEXT, with its terminating zero; empty when there is none.
inline std::string ClipboardText()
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

inline std::string WaitForClipboard(const std::string& expected)
{
    const DWORD start = GetTickCount();
    std::string text = ClipboardText();
    while (text != expected && GetTickCount() - start < kWaitMs) {
        PumpMessagesFor(50);
        text = ClipboardText();
    }
    return text;
}

// Empties the clipboard and, unless bytes is empty, gives it these bytes
// and a terminating zero as CF_TEXT.
inline bool SetClipboardBytes(const std::string& bytes)
{
    if (!OpenClipboard(nullptr))
        return false;
    EmptyClipboard();
    bool done = true;
    if (!bytes.empty()) {
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.size() + 1);
        void* at = memory ? GlobalLock(memory) : nullptr;
        done = at != nullptr;
        if (at) {
            std::memcpy(at, bytes.data(), bytes.size());
            GlobalUnlock(memory);
            done = SetClipboardData(CF_TEXT, memory) != nullptr;
        }
        if (!done && memory)
            GlobalFree(memory);
    }
    CloseClipboard();
    return done;
}

// A host screen of input fields of 70 cells on rows 2 to 22, the host
// cursor on the one of row 20.
inline std::string FieldsScreen()
{
    std::string screen = "screen 24 80\r\n";
    for (int row = 2; row <= 22; ++row)
        screen += "field " + std::to_string(row) + " 7 70 24 f" + std::to_string(row) + "\r\n";
    return screen + "cursor 20 7\r\n";
}

class KolvarinOnScreen : public KolvarinTest {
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

    // The host starts on a screen of the test's own (screen file text),
    // whose cursor must be (20, 7) as the main menu's is.
    void UseScreen(const std::string& name, const std::string& text)
    {
        const std::string demo = m_work + "demo\\";
        CreateDirectoryA(demo.c_str(), nullptr);
        CreateDirectoryA((demo + "screens\\").c_str(), nullptr);
        WriteAll(demo + "screens\\" + name + ".scr", text);
        SetEnvironmentVariableA("GANTRELL_DEMO_DIR", demo.c_str());
        SetEnvironmentVariableA("GANTRELL_START_SCREEN", name.c_str());
    }

    // The program on its first screen with the host cursor (20, 7) and the
    // view focused, its focusing click made. hotSpots: the [HotSpots] keys;
    // sessionKeys: more [Session] keys.
    bool StartOnMenu(const std::string& hotSpots, const std::string& sessionKeys = "")
    {
        const std::string session = SessionFile("Spots.qzd", "HostLinkName=DEMODSP\r\nActive=1\r\n" + sessionKeys,
                                                "[HotSpots]\r\n" + hotSpots);
        Start("\"" + session + "\"");
        m_main = MainWindow();
        if (!m_main || !WaitForCall("GantrellOpenSession(")) {
            ADD_FAILURE() << "no main window or no session";
            return false;
        }
        SetForegroundWindow(m_main);
        RECT frame;
        GetWindowRect(m_main, &frame);
        m_view = WindowFromPoint({(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2});
        // The block caret is one cell, on the host cursor.
        const DWORD start = GetTickCount();
        RECT caret = {};
        RECT last = {};
        int steady = 0;
        while (GetTickCount() - start < kWaitMs) {
            if (!Xdo("key shift"))
                return false;
            // Until the host's cursor is known the caret waits at the end
            // of row 1; the whole screen fits the window, nothing scrolled.
            const bool known = CaretRect(caret);
            const LONG w = caret.right - caret.left;
            const LONG h = caret.bottom - caret.top;
            // ... and stays there while the window settles its size.
            const bool placed = known && w > 0 && caret.left == 6 * w && caret.top == 19 * h;
            steady = placed && EqualRect(&caret, &last) ? steady + 1 : 0;
            last = caret;
            if (steady >= 3)
                break;
            PumpMessagesFor(50);
        }
        m_cellWidth = caret.right - caret.left;
        m_cellHeight = caret.bottom - caret.top;
        m_originX = caret.left - 6 * m_cellWidth;
        m_originY = caret.top - 19 * m_cellHeight;
        if (m_cellWidth <= 0 || m_cellHeight <= 0 || steady < 3) {
            ADD_FAILURE() << "the caret never settled on (20, 7): " << caret.left << ", " << caret.top << ", "
                          << m_cellWidth << " x " << m_cellHeight;
            return false;
        }
        // The first click after the focus came only activates the view, but
        // the Shift presses above were the view's own keys, so this click
        // counts: on the host cursor's own cell it moves nothing and only
        // resets errors. The program logs that reset a moment after the
        // click, so it is waited for here: a test counting its own codes
        // from now on must not find it among them.
        const size_t before = SentScanCodes(CallLog()).size();
        if (!Click(20, 7))
            return false;
        const std::vector<int> reset = CodesAfter(before, 2);
        EXPECT_EQ(reset, (std::vector<int>{0xD7, 0x7E})) << "the focusing click";
        return reset == std::vector<int>{0xD7, 0x7E};
    }

    // The view's caret in its client coordinates; FALSE while it has none.
    bool CaretRect(RECT& caret) const
    {
        GUITHREADINFO info = {sizeof info};
        const DWORD thread = GetWindowThreadProcessId(m_view, nullptr);
        if (!GetGUIThreadInfo(thread, &info) || info.hwndCaret != m_view)
            return false;
        caret = info.rcCaret;
        return true;
    }

    // The cell (row, column from 1) the caret is on, once it is there.
    bool WaitForCaretOn(int row, int column) const
    {
        const DWORD start = GetTickCount();
        RECT caret = {};
        while (GetTickCount() - start < kWaitMs) {
            if (CaretRect(caret) && caret.left == m_originX + (column - 1) * m_cellWidth &&
                caret.top == m_originY + (row - 1) * m_cellHeight)
                return true;
            PumpMessagesFor(30);
        }
        return false;
    }

    bool Xdo(const std::string& arguments)
    {
        XdotoolRun run(arguments);
        if (run.WaitFinished())
            return true;
        ADD_FAILURE() << "xdotool " << arguments << " did not finish";
        return false;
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

    // A move that returns once the pointer is there; xdotool's wait for the
    // move would never end when the pointer is there already.
    static std::string MoveTo(POINT p)
    {
        POINT now = {};
        const bool there = GetCursorPos(&now) && now.x == p.x && now.y == p.y;
        char command[64];
        std::snprintf(command, sizeof command, "mousemove %s%ld %ld", there ? "" : "--sync ", p.x, p.y);
        return command;
    }

    bool Click(int row, int column) { return Xdo(MoveTo(CellPoint(row, column)) + " click 1"); }

    // A rubber band from the middle of one cell into another: 3 pixels with
    // the button down start it where the pointer first passes the threshold;
    // the pauses keep the X server from folding the moves into one before
    // Wine reads them.
    bool DrawBand(int fromRow, int fromColumn, int toRow, int toColumn)
    {
        const POINT from = CellPoint(fromRow, fromColumn);
        const POINT to = IntoCell(toRow, toColumn);
        char band[256];
        std::snprintf(band, sizeof band,
                      "%s mousedown 1 sleep 0.3 mousemove --sync %ld %ld sleep 0.3 mousemove --sync %ld %ld "
                      "sleep 0.3 mouseup 1",
                      MoveTo(from).c_str(), from.x + 3, from.y, to.x, to.y);
        return Xdo(band);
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

}  // namespace kolvarintest
