// Paste in the real program on the demo host: clipboard text is typed as
// the host's scan codes (line ends as the session's line-end key, carriage
// returns as Field Exit, national characters through their scan codes), and
// a paste that fills the key queue waits for the host without spinning
// until the text is in, a key is pressed or the host session goes.
#include "KolvarinOnScreen.h"

#include <algorithm>
#include <functional>
#include <map>

namespace kolvarintest {
namespace {

constexpr int ShiftMake = 0x57;
constexpr int ShiftBreak = 0xD7;
constexpr UINT PasteCommand = 0xE125;

// The scan codes of the US keyboard's keys for the characters and host
// keys the tests type, shift codes included.
using Keys = std::vector<int>;
const Keys Newline = {ShiftBreak, 0x2D};
const Keys FieldExit = {ShiftBreak, 0x6B};
const Keys Tab = {ShiftBreak, 0x20};
// Fast Right: the only key the tests send that begins with a shift make.
const Keys FastRight = {ShiftMake, 0x73};

Keys Typed(const std::string& text)
{
    static const std::map<char, Keys> keys = {
        {'a', {ShiftBreak, 0x11}}, {'A', {ShiftMake, 0x11}}, {'B', {ShiftMake, 0x05}},
        {'C', {ShiftMake, 0x03}},  {'X', {ShiftMake, 0x02}}, {'Y', {ShiftMake, 0x26}},
        // Hex, then the host byte 0x51 of the US code page.
        {'\xE9', {ShiftBreak, 0x6F, 0x3E, 0x35, 0x31}},
    };
    Keys codes;
    for (char c : text) {
        const auto key = keys.find(c);
        if (key == keys.end()) {
            ADD_FAILURE() << "no key for " << static_cast<int>(static_cast<unsigned char>(c));
            continue;
        }
        codes.insert(codes.end(), key->second.begin(), key->second.end());
    }
    return codes;
}

Keys operator+(Keys a, const Keys& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Calls of the log: scan codes the host refused, or the status reads.
size_t CountCalls(const std::string& log, const std::string& call, const std::string& result = "")
{
    size_t n = 0;
    for (size_t at = log.find(call); at != std::string::npos; at = log.find(call, at + 1)) {
        const size_t end = log.find('\n', at);
        if (result.empty() || log.substr(at, end - at).find(result) != std::string::npos)
            ++n;
    }
    return n;
}

const char RefusedCode[] = "GantrellSendScanCode(";
const char Refused[] = ") -> 0x1";

// The pixels of a window in the colour, counted from a copy of the screen.
int PixelsOfColour(HWND window, COLORREF colour)
{
    RECT r;
    GetWindowRect(window, &r);
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB};
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    int n = 0;
    if (bitmap && w > 0 && h > 0) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
        GdiFlush();
        const auto* pixel = static_cast<const DWORD*>(bits);
        const DWORD wanted = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
        for (int i = 0; i < w * h; ++i)
            n += (pixel[i] & 0xFFFFFF) == wanted ? 1 : 0;
        SelectObject(memory, old);
    }
    if (bitmap)
        DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return n;
}

// The shown popup menu of the process; nullptr when none shows.
HWND ShownPopupMenu(DWORD processId)
{
    for (HWND w = FindWindowExA(nullptr, nullptr, "#32768", nullptr); w; w = FindWindowExA(nullptr, w, "#32768", nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        if (owner == processId && IsWindowVisible(w))
            return w;
    }
    return nullptr;
}

class Paste : public KolvarinOnScreen {
protected:
    bool StartOnFields(int noPasteBlank)
    {
        UseScreen("fields", FieldsScreen());
        // Newline as the line end, to tell it from a carriage return's Field Exit.
        return StartOnMenu("ShowHotSpots=0\r\n",
                           "PasteEOLKey=4404\r\nNoPasteBlank=" + std::to_string(noPasteBlank) + "\r\n");
    }

    // Pastes the bytes; the codes the host gets from it are to be `keys`.
    void ExpectPasted(const std::string& bytes, const Keys& keys, const std::string& what)
    {
        const size_t before = SentScanCodes(CallLog()).size();
        ASSERT_TRUE(SetClipboardBytes(bytes));
        PostMessageA(m_main, WM_COMMAND, PasteCommand, 0);
        EXPECT_EQ(CodesAfter(before, keys.size()), keys) << what;
    }

    void Hooks(const std::string& keys)
    {
        m_store.WriteFile("testhooks.ini", "[Hooks]\r\nCallLog=" + m_callLog + "\r\n" + keys);
    }

    // Waits until the log holds at least n calls (of the result).
    DWORD WaitForCalls(const std::string& call, const std::string& result, size_t n)
    {
        const DWORD start = GetTickCount();
        while (CountCalls(CallLog(), call, result) < n && GetTickCount() - start < kWaitMs)
            PumpMessagesFor(20);
        EXPECT_GE(CountCalls(CallLog(), call, result), n) << call << result;
        return GetTickCount();
    }

    // A host key through the view's own message, after whatever the view
    // is doing now: its codes are the last the host gets.
    void SendMarker()
    {
        PostMessageA(m_view, RegisterWindowMessageA("QMRStr:QuorvinHostKey"), 0x113B, 0);
    }

    // With the queue full of a paste the host refuses: 129 codes refused
    // fill the queue's 128 entries and the key being sent.
    void PasteIntoAFullQueue()
    {
        Hooks("RefuseScanCodes=100000\r\n");
        ASSERT_TRUE(SetClipboardBytes(std::string(200, 'a')));
        PostMessageA(m_main, WM_COMMAND, PasteCommand, 0);
        // Between tries the paste waits for the next 50 ms tick: two tries
        // a tick (its own and the tick's) take 20 refusals far above 150 ms,
        // where trying again at once takes a few milliseconds.
        const DWORD full = WaitForCalls(RefusedCode, Refused, 140);
        const DWORD later = WaitForCalls(RefusedCode, Refused, 160);
        EXPECT_GE(later - full, 150u) << "the paste tries again without waiting";
    }
};

struct PasteCase {
    int noPasteBlank;
    const char* what;
    std::string text;
    Keys keys;
};

// Each setting in a program of its own.
void PasteCases(int noPasteBlank, const std::function<void(const PasteCase&)>& paste)
{
    const std::string line254(254, 'a');
    const std::string line255(255, 'a');
    const PasteCase cases[] = {
        {0, "CR LF", "AB\r\nC", Typed("AB") + Newline + Typed("C")},
        {0, "CR alone", "AB\rC", Typed("AB") + FieldExit + Typed("C")},
        {0, "TAB", "\tX", Tab + Typed("X")},
        {0, "empty line kept", "A\n\nB", Typed("A") + Newline + Newline + Typed("B")},
        {0, "the text ends at its NUL", std::string("AB\0CD", 5), Typed("AB")},
        // The 255-byte cut falls between CR and LF: still one line end.
        {0, "254 bytes and CR LF", line254 + "\r\n", Typed(line254) + Newline},
        {0, "a national character", "A\xE9", Typed("A\xE9")},
        {1, "empty line skipped", "A\n\nB", Typed("A") + Newline + Typed("B")},
        // The LF alone after the cut ends the long line; it is no empty line.
        {1, "255 bytes and LF", line255 + "\n", Typed(line255) + Newline},
    };
    for (const PasteCase& c : cases)
        if (c.noPasteBlank == noPasteBlank)
            paste(c);
}

TEST_F(Paste, ClipboardTextIsTypedAsTheHostsScanCodes)
{
    ASSERT_TRUE(StartOnFields(0));
    PasteCases(0, [&](const PasteCase& c) { ExpectPasted(c.text, c.keys, c.what); });
    CloseProgram(m_main);
}

TEST_F(Paste, WithNoPasteBlankOnlyLinesEmptyInTheTextAreSkipped)
{
    ASSERT_TRUE(StartOnFields(1));
    PasteCases(1, [&](const PasteCase& c) { ExpectPasted(c.text, c.keys, c.what); });
    CloseProgram(m_main);
}

TEST_F(Paste, PasteIsGreyedWithoutTextOnTheClipboard)
{
    ASSERT_TRUE(StartOnFields(0));
    // The Edit menu as the menu bar opens it; only Paste can differ between
    // the two, nothing being selected.
    const auto textPixels = [&] {
        PostMessageA(m_main, WM_SYSCOMMAND, SC_KEYMENU, 'e');
        HWND popup = nullptr;
        const DWORD start = GetTickCount();
        while (!(popup = ShownPopupMenu(m_program->Id())) && GetTickCount() - start < kWaitMs)
            PumpMessagesFor(30);
        EXPECT_NE(popup, nullptr) << "no Edit menu";
        // Read once painted: the same count twice.
        int n = -1;
        for (int last = -2; popup && (n <= 0 || n != last) && GetTickCount() - start < kWaitMs;) {
            last = n;
            PumpMessagesFor(30);
            n = PixelsOfColour(popup, GetSysColor(COLOR_MENUTEXT));
        }
        // Closed without keys, which would stay with the program's window.
        PostMessageA(m_main, WM_CANCELMODE, 0, 0);
        while (ShownPopupMenu(m_program->Id()) && GetTickCount() - start < kWaitMs)
            PumpMessagesFor(30);
        return n;
    };
    ASSERT_TRUE(SetClipboardBytes(""));
    const int without = textPixels();
    ASSERT_TRUE(SetClipboardBytes("A"));
    const int with = textPixels();
    EXPECT_GT(with, without) << "Paste is drawn the same with and without text";
    CloseProgram(m_main);
}

TEST_F(Paste, AFullQueueWaitsForTheHostAndTheTextArrivesWholeAndInOrder)
{
    ASSERT_TRUE(StartOnFields(0));
    const size_t before = SentScanCodes(CallLog()).size();
    const std::string text(200, 'a');
    const Keys expected = Typed(text);
    // The host takes nothing until the queue is full and a few tries more.
    Hooks("RefuseScanCodes=140\r\n");
    ASSERT_TRUE(SetClipboardBytes(text));
    PostMessageA(m_main, WM_COMMAND, PasteCommand, 0);
    EXPECT_EQ(CodesAfter(before, expected.size()), expected);
    EXPECT_EQ(CountCalls(CallLog(), RefusedCode, Refused), 140u);
    CloseProgram(m_main);
}

TEST_F(Paste, AKeyPressEndsTheWaitAndEmptiesTheQueue)
{
    ASSERT_TRUE(StartOnFields(0));
    PasteIntoAFullQueue();
    ASSERT_TRUE(Xdo("key q"));
    // The view takes the marker once the paste has ended; the host, still
    // refusing, is offered its first code only when the queue was emptied.
    SendMarker();
    WaitForCalls(", 0x57) -> 0x1", "", 1);
    const size_t before = SentScanCodes(CallLog()).size();
    Hooks("");
    EXPECT_EQ(CodesAfter(before, FastRight.size()), FastRight) << "nothing of the text after the key";
    CloseProgram(m_main);
}

TEST_F(Paste, TheLossOfTheHostSessionEndsTheWait)
{
    ASSERT_TRUE(StartOnFields(0));
    PasteIntoAFullQueue();
    const size_t before = SentScanCodes(CallLog()).size();
    const char available[] = "GantrellGetSystemAvailable(";
    const size_t reads = CountCalls(CallLog(), available);
    Hooks("RefuseScanCodes=100000\r\nDropSystemAvailable=1\r\n");
    // A waiting paste reads the session's state after every tick; once it
    // has ended nothing reads it, the state staying as it is.
    size_t last = reads;
    int quiet = 0;
    const DWORD begin = GetTickCount();
    while ((last == reads || quiet < 8) && GetTickCount() - begin < kWaitMs) {
        PumpMessagesFor(50);
        const size_t now = CountCalls(CallLog(), available);
        quiet = now == last ? quiet + 1 : 0;
        last = now;
    }
    ASSERT_GE(quiet, 8) << "the paste goes on waiting without the host session";
    Hooks("");
    // The keys queued before go out, then the marker (given again while
    // the queue is still full); the rest of the text never comes.
    std::vector<int> after;
    const DWORD start = GetTickCount();
    while (std::find(after.begin(), after.end(), FastRight.back()) == after.end() && GetTickCount() - start < kWaitMs) {
        SendMarker();
        PumpMessagesFor(100);
        after = SentScanCodes(CallLog());
        after.erase(after.begin(), after.begin() + static_cast<std::ptrdiff_t>(std::min(before, after.size())));
    }
    EXPECT_NE(std::find(after.begin(), after.end(), FastRight.back()), after.end())
        << "the program is back in its message loop";
    EXPECT_LE(std::count(after.begin(), after.end(), 0x11), 129) << "the paste went on after the session went";
    CloseProgram(m_main);
}

}  // namespace
}  // namespace kolvarintest
