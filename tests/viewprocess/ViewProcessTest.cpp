// The terminal view in the real program on the demo host: the sign-on
// screen and its cursor pane, the connection on the message line, every
// attribute in its default colours, a host that goes away and comes back,
// and the API server's update.
#include "tests/kolvarin/KolvarinFixture.h"

#include <cstdio>

#include "common/SessionConfig.h"

namespace kolvarintest {
namespace {

constexpr int kCursorPane = 1;
constexpr int kSystemAvailablePane = 3;
constexpr UINT kViewId = 0xE900;  // the frame's first pane

// A fixed font the test can measure too: the cells are where it says.
const char kFontKeys[] = "[Font]\r\nAutosize=0\r\nFontHeight=16\r\nFontWidth=8\r\nFontTypeFace=Courier New\r\n";

// The status bar belongs to another process and can write the text only to an address in that
// process. The buffer is therefore made there and read back afterwards. A failure gives
// "<unreadable>", which no test expects, while an empty pane gives an empty string.
std::string PaneText(const TestProcess& process, HWND bar, int pane)
{
    RemoteBuffer remote(process.Id(), 512);
    const LRESULT length = SendWithTimeout(bar, SB_GETTEXTLENGTHA, pane, 0);
    char text[512] = {};
    bool answered = false;
    // The low word holds the length. At most 511 characters fit, as one byte is needed for the
    // terminator.
    if (LOWORD(length) >= sizeof text)
        return "<unreadable>";
    SendWithTimeout(bar, SB_GETTEXTA, pane, reinterpret_cast<LPARAM>(remote.Address()), 10000, &answered);
    if (!answered || !remote.Read(text, LOWORD(length) + 1))
        return "<unreadable>";
    return text;
}

// The text is compared before the time is checked, so a pane that already shows it succeeds at
// once. An unreadable pane is simply asked again until kWaitMs is over.
bool WaitForPane(const TestProcess& process, HWND bar, int pane, const std::string& text)
{
    const DWORD start = GetTickCount();
    while (PaneText(process, bar, pane) != text) {
        if (GetTickCount() - start > kWaitMs)
            return false;
        PumpMessagesFor(30);
    }
    return true;
}

// The cell size of the session's font, measured here as the program does.
Cell MeasureCell()
{
    // Face, height and width must stay the same as in kFontKeys, or the cells measured here would
    // not lie where the program paints them.
    return FontCell("Courier New", 16, 8);
}

// The screen's pixels of one cell (row and column from 1) of the view.
class CellPixels {
public:
    // Copies the pixels once, when the object is made, so a test that waits for a change has to
    // build a new object each time. With cells of 8 by 16, row 1 and column 36 start at x = 280, y
    // = 0 in the view. The pixels come from the screen itself, so the view must be visible and
    // uncovered.
    CellPixels(HWND view, Cell cell, int row, int column) : m_pixels(cell.width * cell.height)
    {
        POINT origin = {(column - 1) * cell.width, (row - 1) * cell.height};
        ClientToScreen(view, &origin);
        HDC screen = GetDC(nullptr);
        for (int y = 0; y < cell.height; ++y)
            for (int x = 0; x < cell.width; ++x)
                m_pixels[y * cell.width + x] = GetPixel(screen, origin.x + x, origin.y + y);
        ReleaseDC(nullptr, screen);
        m_width = cell.width;
    }
    // The top left pixel stands for the cell's background.
    COLORREF Corner() const { return m_pixels[0]; }
    // Counts exact matches only; a blended pixel at the edge of a letter is neither text nor
    // background.
    int Count(COLORREF c) const
    {
        int n = 0;
        for (COLORREF p : m_pixels)
            n += p == c;
        return n;
    }
    int Size() const { return static_cast<int>(m_pixels.size()); }

private:
    std::vector<COLORREF> m_pixels;
    int m_width = 0;
};

class ViewProcess : public KolvarinTest {
protected:
    void SetUp() override
    {
        KolvarinTest::SetUp();
        InstallDemo();
    }
    // The variables were set in the test's own process, from which each started program inherits
    // them. Passing null removes them, so the next test starts on the usual demo screen.
    void TearDown() override
    {
        SetEnvironmentVariableA("GANTRELL_DEMO_DIR", nullptr);
        SetEnvironmentVariableA("GANTRELL_START_SCREEN", nullptr);
        KolvarinTest::TearDown();
    }
    // Starts the program on a session of the demo display; its main window,
    // status bar and view.
    bool Open(const std::string& moreSections = kFontKeys, const std::string& folder = "")
    {
        const std::string session = SessionFile("View.qzd", "HostLinkName=DEMODSP\r\nActive=1\r\n", moreSections);
        Start("\"" + session + "\"", folder);
        main = MainWindow();
        // Without a main window there is nothing to search for a bar or a view.
        if (!main)
            return false;
        bar = FindWindowExA(main, nullptr, STATUSCLASSNAMEA, nullptr);
        view = GetDlgItem(main, kViewId);
        return bar && view;
    }

    HWND main = nullptr;
    HWND bar = nullptr;
    HWND view = nullptr;
};

TEST_F(ViewProcess, TheSignOnScreenShowsWithTheCursorPaneAndTheConnectionOnTheMessageLine)
{
    // The pane shows row and column counted from 1, so "06-053" is row 6, column 53.
    ASSERT_TRUE(Open());
    EXPECT_TRUE(WaitForPane(*m_program, bar, kCursorPane, "06-053")) << PaneText(*m_program, bar, kCursorPane);
    EXPECT_TRUE(WaitForPane(*m_program, bar, kSystemAvailablePane, "SA"));
    const std::string message = PaneText(*m_program, bar, 0);
    // Searching backwards from position 0 can match only at the start, so this checks how the
    // message begins.
    EXPECT_EQ(message.rfind("Method: ", 0), 0u) << message;
    EXPECT_NE(message.find(", Device: DEMODSP, IP Address: demohost"), std::string::npos) << message;
    EXPECT_EQ(message.find("For Help"), std::string::npos);

    // "Sign On" in white at row 1 from column 36, on the black of the screen.
    const Cell cell = MeasureCell();
    ColorPair colors[SessionColorCount];
    LoadDefaultColors(colors, 0);
    const CellPixels s(view, cell, 1, 36);
    EXPECT_EQ(s.Corner(), colors[1].Background);
    EXPECT_GT(s.Count(colors[1].Foreground), 0) << "the S shows";
    CloseProgram(main);
}

TEST_F(ViewProcess, TheCaretSitsOnTheHostCursorAsABlock)
{
    ASSERT_TRUE(Open());
    ASSERT_TRUE(WaitForPane(*m_program, bar, kCursorPane, "06-053"));
    // Room for the whole screen: nothing scrolled.
    ShowWindow(main, SW_MAXIMIZE);
    SetForegroundWindow(main);
    const Cell cell = MeasureCell();
    GUITHREADINFO info = {};
    // GetGUIThreadInfo fails unless the size is filled in.
    info.cbSize = sizeof info;
    // The caret belongs to the program's window thread, and through its thread id another process
    // can ask about it.
    const DWORD thread = GetWindowThreadProcessId(main, nullptr);
    const DWORD start = GetTickCount();
    // Maximising and taking the focus need time, so this waits until the view owns the caret and
    // it stands at column 53, which is 52 cell widths from the left edge.
    while ((!GetGUIThreadInfo(thread, &info) || info.hwndCaret != view || info.rcCaret.left != 52 * cell.width) &&
           GetTickCount() - start < kWaitMs)
        PumpMessagesFor(30);
    ASSERT_EQ(info.hwndCaret, view) << "the focused view shows the caret";
    EXPECT_EQ(info.rcCaret.left, 52 * cell.width);
    // Row 6 has five rows above it.
    EXPECT_EQ(info.rcCaret.top, 5 * cell.height);
    EXPECT_EQ(info.rcCaret.right - info.rcCaret.left, cell.width);
    EXPECT_EQ(info.rcCaret.bottom - info.rcCaret.top, cell.height) << "a block by default";
    CloseProgram(main);
}

TEST_F(ViewProcess, EveryAttributeShowsInItsDefaultColours)
{
    // Fields of all 32 attributes, two a row, each eight X long.
    const std::string demo = m_work + "demo\\";
    // CreateDirectoryA makes only the last level of a path, so the parent comes first.
    CreateDirectoryA(demo.c_str(), nullptr);
    CreateDirectoryA((demo + "screens\\").c_str(), nullptr);
    std::string screen = "screen 24 80\r\n";
    // Even values go to column 2 and odd ones to column 42. For example, v = 3 gives row 2, column
    // 42 and attribute 23 in hexadecimal.
    for (int v = 0; v < 32; ++v) {
        char line[64];
        std::snprintf(line, sizeof line, "text %d %d %X \"XXXXXXXX\"\r\n", v / 2 + 1, 2 + (v % 2) * 40, 0x20 + v);
        screen += line;
    }
    // Puts the cursor where the pane shows "01-001", which the test then waits for.
    screen += "cursor 1 1\r\n";
    WriteAll(demo + "screens\\attributes.scr", screen);
    // The program gets a copy of the environment when it starts, so both variables must be set
    // before Open.
    SetEnvironmentVariableA("GANTRELL_DEMO_DIR", demo.c_str());
    SetEnvironmentVariableA("GANTRELL_START_SCREEN", "attributes");
    ASSERT_TRUE(Open());
    ASSERT_TRUE(WaitForPane(*m_program, bar, kCursorPane, "01-001"));
    // Room for the whole screen: nothing scrolled.
    ShowWindow(main, SW_MAXIMIZE);

    // The pair and form of each attribute value, green first.
    enum { Green, White, Red, Turquoise, Yellow, Pink, Blue, Hidden = SessionColor::NonDisplay };
    // Indexed by the attribute value less 0x20, in the same order as the fields written above.
    const struct {
        int pair;
        bool reverse;
    } uses[32] = {
        {Green, false},     {Green, true},     {White, false},  {White, true},  {Green, false},     {Green, true},
        {White, false},     {Hidden, false},   {Red, false},    {Red, true},    {Red, false},       {Red, true},
        {Red, false},       {Red, true},       {Red, false},    {Hidden, false}, {Turquoise, false}, {Turquoise, true},
        {Yellow, false},    {Yellow, true},    {Turquoise, false}, {Turquoise, true}, {Yellow, false}, {Hidden, false},
        {Pink, false},      {Pink, true},      {Blue, false},   {Blue, true},   {Pink, false},      {Pink, true},
        {Blue, false},      {Hidden, false},
    };
    ColorPair colors[SessionColorCount];
    LoadDefaultColors(colors, 0);
    const Cell cell = MeasureCell();
    // Painted once the maximised view shows reverse green at row 1.
    const DWORD start = GetTickCount();
    // Row 1, column 43 is in the field of v = 1, which is reverse green, so its background is
    // green's foreground colour. If it never appears, the loop ends after kWaitMs and the checks
    // below fail.
    while (CellPixels(view, cell, 1, 43).Corner() != colors[Green].Foreground && GetTickCount() - start < kWaitMs)
        PumpMessagesFor(30);
    for (int v = 0; v < 32; ++v) {
        const ColorPair& pair = colors[uses[v].pair];
        // Reverse swaps the two colours of the pair and needs no pair of its own.
        const COLORREF text = uses[v].reverse ? pair.Background : pair.Foreground;
        const COLORREF back = uses[v].reverse ? pair.Foreground : pair.Background;
        // One column right of the position given in the screen file, where the first X is
        // expected.
        const CellPixels x(view, cell, v / 2 + 1, 3 + (v % 2) * 40);
        EXPECT_EQ(x.Corner(), back) << "attribute " << std::hex << 0x20 + v;
        // True for v = 7, 15, 23 and 31, the entries marked Hidden in the table.
        const bool hidden = (v & 7) == 7;
        // True for v = 10, 11, 14 and 15. Blinking text may be in its dark phase when the pixels
        // are read, so only its background is checked.
        const bool blinks = (v & 0x1A) == 0x0A;
        if (hidden)
            EXPECT_EQ(x.Count(back), x.Size()) << "attribute " << std::hex << 0x20 + v << " shows nothing";
        else if (!blinks && text != back)
            EXPECT_GT(x.Count(text), 0) << "attribute " << std::hex << 0x20 + v;
    }
    CloseProgram(main);
}

TEST_F(ViewProcess, ALostHostBlanksTheScreenAndItsReturnRestoresIt)
{
    ASSERT_TRUE(Open());
    ASSERT_TRUE(WaitForPane(*m_program, bar, kCursorPane, "06-053"));
    const Cell cell = MeasureCell();
    ColorPair colors[SessionColorCount];
    LoadDefaultColors(colors, 0);
    // Reads the screen again at each call, which lets the loops below use it as their condition.
    const auto signOnShows = [&] { return CellPixels(view, cell, 1, 36).Count(colors[1].Foreground) > 0; };
    ASSERT_TRUE(signOnShows());

    // The file is written whole each time, so the CallLog entry has to be repeated beside the
    // switch that takes the host away. The program is already running and has to notice the
    // change.
    m_store.WriteFile("testhooks.ini", "[Hooks]\r\nCallLog=" + m_callLog + "\r\nDropSystemAvailable=1\r\n");
    DWORD start = GetTickCount();
    while (signOnShows() && GetTickCount() - start < kWaitMs)
        PumpMessagesFor(30);
    EXPECT_FALSE(signOnShows()) << "the screen is blank while the host is gone";
    EXPECT_TRUE(WaitForPane(*m_program, bar, kSystemAvailablePane, ""));

    // The same file without the switch lets the host come back.
    m_store.WriteFile("testhooks.ini", "[Hooks]\r\nCallLog=" + m_callLog + "\r\n");
    EXPECT_TRUE(WaitForPane(*m_program, bar, kSystemAvailablePane, "SA"));
    start = GetTickCount();
    while (!signOnShows() && GetTickCount() - start < kWaitMs)
        PumpMessagesFor(30);
    EXPECT_TRUE(signOnShows()) << "the whole screen was read again";
    CloseProgram(main);
}

TEST_F(ViewProcess, TheApiServerHearsOfTheHostWithItsWindowAndTheProgram)
{
    const std::string servers = TestProcess::BinDirectory() + "\\..\\apiserver\\";
    const std::string folder = ProgramFolder({servers + "QRAPIDDE.DLL", servers + "QRAPIDLL.DLL"});
    const std::string apiLog = m_work + "qrapi.log";
    SetEnvironmentVariableA("QRAPI_LOG", apiLog.c_str());
    const bool opened = Open(kFontKeys, folder);
    // The program has its copy by now. The variable is removed before the result is checked,
    // because a failing ASSERT_TRUE would leave the test and keep it set for later ones.
    SetEnvironmentVariableA("QRAPI_LOG", nullptr);
    ASSERT_TRUE(opened);
    ASSERT_TRUE(WaitForPane(*m_program, bar, kSystemAvailablePane, "SA"));
    HWND dde = FindWindowA("QuorvinDdeServer:wClass", nullptr);
    ASSERT_NE(dde, nullptr);
    char expected[128];
    // Both handles are known only while the program runs, so the expected log entry is put
    // together here from the server window found and the main window's instance.
    std::snprintf(expected, sizeof expected, "UpdateQRAPI server=%p instance=%p available=0",
                  reinterpret_cast<void*>(dde),
                  reinterpret_cast<void*>(GetWindowLongPtrA(main, GWLP_HINSTANCE)));
    const DWORD start = GetTickCount();
    // The log is read anew each round, because the program may write the entry some time after the
    // pane shows "SA".
    while (ReadAll(apiLog).find(expected) == std::string::npos && GetTickCount() - start < kWaitMs)
        PumpMessagesFor(30);
    EXPECT_NE(ReadAll(apiLog).find(expected), std::string::npos) << expected << "\n" << ReadAll(apiLog);
    CloseProgram(main);
}

}  // namespace
}  // namespace kolvarintest
