// File > Print of the sign-on screen on the PDF printer: one page with the
// header, the screen's rows in order and the footer with the connection.
#include "tests/kolvarin/KolvarinFixture.h"

#include <algorithm>
#include <cstdint>

#include "tests/support/PdfJobs.h"

namespace kolvarintest {
namespace {

constexpr int kCursorPane = 1;
constexpr UINT kFilePrint = 0xE107;
constexpr UINT kFilePrintSetup = 0xE106;

class ViewPrintProcess : public KolvarinTest {
protected:
    // The base fixture is set up first, since the demo is installed on top of it.
    void SetUp() override
    {
        KolvarinTest::SetUp();
        InstallDemo();
    }
    // The program on a session of the demo display, once the host's first
    // screen has placed the cursor.
    bool OpenSignOn()
    {
        const std::string session = SessionFile("Print.qzd", "HostLinkName=DEMODSP\r\nActive=1\r\n");
        Start("\"" + session + "\"");
        main = MainWindow();
        HWND bar = main ? FindWindowExA(main, nullptr, STATUSCLASSNAMEA, nullptr) : nullptr;
        // A pane text length above zero is the sign that the cursor has been placed. Without a
        // status bar the loop does not run and the result is false. The unsigned tick difference
        // stays right when the counter wraps.
        for (DWORD start = GetTickCount(); bar && GetTickCount() - start < kWaitMs; PumpMessagesFor(50))
            if (LOWORD(SendWithTimeout(bar, SB_GETTEXTLENGTHA, kCursorPane, 0)) > 0)
                return true;
        return false;
    }
    // Looks again in short waits of 100 ms until the title matches exactly. A dialog with another
    // title is passed over, so a "Print Setup" that is still closing is not taken for "Print".
    // Gives null after kWaitMs.
    HWND WaitForDialogTitled(const char* title)
    {
        for (DWORD start = GetTickCount(); GetTickCount() - start < kWaitMs;) {
            HWND dialog = WaitForDialog(*m_program, 100);
            char text[64] = {};
            if (dialog && GetWindowTextA(dialog, text, sizeof text) && std::string(text) == title)
                return dialog;
        }
        return nullptr;
    }

    // The program's visible top-level window that has a "Next Page" button.
    HWND WaitForPreview() const
    {
        // EnumWindows takes a plain function pointer, so the lambda cannot capture. The process id
        // and the result travel through the LPARAM in this struct instead.
        struct Search {
            DWORD process;
            HWND found;
        } search{m_program->Id(), nullptr};
        for (DWORD start = GetTickCount(); !search.found && GetTickCount() - start < kWaitMs; PumpMessagesFor(50))
            EnumWindows(
                [](HWND w, LPARAM p) -> BOOL {
                    auto* s = reinterpret_cast<Search*>(p);
                    DWORD owner = 0;
                    GetWindowThreadProcessId(w, &owner);
                    if (owner == s->process && IsWindowVisible(w) &&
                        FindWindowExA(w, nullptr, "Button", "Next Page")) {
                        s->found = w;
                        // Ends the enumeration at the first match. The outer loop then sees
                        // search.found and stops as well.
                        return FALSE;
                    }
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    HWND main = nullptr;
};

// A Unix program's output file once `complete` says it is whole; Wine gives
// no process handle that ends with a Unix program.
std::string RunForFile(std::string commandLine, const std::string& output, bool (*complete)(const std::string&))
{
    // Wine shows the Unix root as drive Z:, so "/tmp/a" is opened as "Z:/tmp/a". An old output is
    // deleted first, or the loop below could take it for the new result.
    DeleteFileA(("Z:" + output).c_str());
    STARTUPINFOA startup = {sizeof startup};
    PROCESS_INFORMATION info = {};
    // CreateProcessA needs a command line buffer it may write to, which is why the string is taken
    // by value.
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return "";
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    std::string content;
    // The file can be read while it is still being written, so each round reads it afresh and asks
    // `complete` whether the end is there. It gives up after 20 seconds.
    for (DWORD start = GetTickCount(); GetTickCount() - start < 20000; Sleep(20))
        if (complete(content = ReadAll("Z:" + output)))
            break;
    DeleteFileA(("Z:" + output).c_str());
    // An output that never became whole is returned as an empty string, which WordBox and GreyPage
    // both turn into a failure.
    return complete(content) ? content : "";
}

// A word's box on the page, in points.
struct Box {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
// Finds the end of the first element holding exactly this word, then goes back to the "<word" that
// opens it. The closing tag in the search keeps "User" from matching a longer word that begins
// with it. False when the word is missing or one of the four numbers cannot be read.
bool WordBox(const std::string& html, const std::string& word, Box& box)
{
    const size_t end = html.find(">" + word + "</word>");
    const size_t at = end == std::string::npos ? end : html.rfind("<word", end);
    if (at == std::string::npos)
        return false;
    return std::sscanf(html.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &box.xMin,
                       &box.yMin, &box.xMax, &box.yMax) == 4;
}

// A grey page from pdftoppm (binary PGM) and the longest dark horizontal run
// in a band of rows right of a point.
class GreyPage {
public:
    // The %n stores how many characters the header took but does not count as a conversion, so 3
    // means success. One whitespace byte follows the header, and the pixels start after it. Too
    // few pixels set the size to zero, which Valid() reports.
    explicit GreyPage(const std::string& pgm)
    {
        int maxValue = 0, used = 0;
        if (std::sscanf(pgm.c_str(), "P5 %d %d %d%n", &m_width, &m_height, &maxValue, &used) == 3 && used > 0)
            m_pixels = pgm.substr(static_cast<size_t>(used) + 1);
        if (m_pixels.size() < static_cast<size_t>(m_width) * m_height)
            m_width = m_height = 0;
    }
    // The completion check for RunForFile. For the header "P5 2 3 255" used is 10, so the file is
    // whole from 10 + 1 + 6 = 17 bytes.
    static bool Whole(const std::string& pgm)
    {
        int w = 0, h = 0, maxValue = 0, used = 0;
        return std::sscanf(pgm.c_str(), "P5 %d %d %d%n", &w, &h, &maxValue, &used) == 3 &&
               pgm.size() >= static_cast<size_t>(used) + 1 + static_cast<size_t>(w) * h;
    }
    bool Valid() const { return m_width > 0; }
    int LongestRun(int x0, int y0, int y1) const
    {
        int longest = 0;
        // The run starts from zero in each row, so dark pixels at the end of one row do not join
        // those at the start of the next.
        for (int y = std::max(0, y0); y < std::min(y1, m_height); ++y)
            for (int x = std::max(0, x0), run = 0; x < m_width; ++x) {
                // Without the cast a signed char would make bytes from 128 up negative, and white
                // would count as dark.
                run = static_cast<unsigned char>(m_pixels[static_cast<size_t>(y) * m_width + x]) < 128 ? run + 1 : 0;
                longest = std::max(longest, run);
            }
        return longest;
    }

private:
    int m_width = 0, m_height = 0;
    std::string m_pixels;
};

// Dark pixels of the screen inside the rectangle (screen coordinates).
int InkIn(const RECT& r)
{
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    // An empty or inverted rectangle has no ink, and no bitmap is made for it.
    if (w <= 0 || h <= 0)
        return 0;
    BITMAPINFO bi = {};
    bi.bmiHeader = {sizeof bi.bmiHeader, w, -h, 1, 32, BI_RGB};
    std::uint32_t* bits = nullptr;
    // This DC covers the whole screen, so what is counted is what is visible there, including a
    // window lying over the rectangle.
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(memory, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    GdiFlush();
    int ink = 0;
    for (int i = 0; i < w * h; ++i) {
        const std::uint32_t c = bits[i];
        // A pixel counts only when red, green and blue are all below 128, so a strong pure colour
        // is not ink.
        ink += (c & 0xFF) < 128 && ((c >> 8) & 0xFF) < 128 && ((c >> 16) & 0xFF) < 128;
    }
    // The bitmap is taken out of the DC before it is deleted. The screen DC was borrowed with
    // GetDC, so it is released and not deleted.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return ink;
}

}  // namespace

TEST_F(ViewPrintProcess, PrintScreenPutsTheSignOnScreenOnOnePageWithHeaderAndFooter)
{
    ASSERT_TRUE(OpenSignOn());
    // The command is posted because a modal dialog would hold a sent message until the dialog
    // closed, and the test has to press its button.
    PostMessageA(main, WM_COMMAND, kFilePrintSetup, 0);
    HWND setup = WaitForDialogTitled("Print Setup");
    ASSERT_NE(setup, nullptr) << "Print Setup is routed";
    Press(setup, IDOK);

    PdfJobs jobs;
    ASSERT_FALSE(jobs.Directory().empty());
    // The setup dialog must be gone before the print command is posted, so that the two dialogs do
    // not overlap.
    for (DWORD start = GetTickCount(); IsWindow(setup) && GetTickCount() - start < kWaitMs;)
        PumpMessagesFor(50);
    PostMessageA(main, WM_COMMAND, kFilePrint, 0);
    HWND print = WaitForDialogTitled("Print");
    ASSERT_NE(print, nullptr);
    Press(print, IDOK);

    std::string text;
    const std::string pdf = jobs.WaitForJobWith("AS/400 Host Screen", &text, 60000);
    ASSERT_FALSE(pdf.empty()) << "no PDF job in " << jobs.Directory();
    // Header, the screen's rows in their order, then the footer.
    const size_t header = text.find("AS/400 Host Screen");
    const size_t signOn = text.find("Sign On");
    const size_t user = text.find("User");
    const size_t password = text.find("Password");
    const size_t footer = text.find("Printed:");
    ASSERT_NE(signOn, std::string::npos) << text;
    ASSERT_NE(user, std::string::npos) << text;
    ASSERT_NE(password, std::string::npos) << text;
    ASSERT_NE(footer, std::string::npos) << text;
    // A missing header would be npos, the largest size_t, and would fail here too.
    EXPECT_LT(header, signOn);
    EXPECT_LT(signOn, user);
    EXPECT_LT(user, password);
    EXPECT_LT(password, footer);
    // The footer carries the connection text before "Printed:" on its line.
    const size_t footerLine = text.rfind('\n', footer);
    EXPECT_NE(text.substr(footerLine, footer - footerLine).find("Device: DEMODSP"), std::string::npos) << text;
    // One page: pdftotext ends each page with a form feed.
    EXPECT_EQ(1, std::count(text.begin(), text.end(), '\f')) << text;

    // The User field is underlined on paper, the non-display Password field
    // not: a long dark line across the row's foot right of the label.
    const std::string unixPdf = "/" + pdf.substr(3);
    // The first three characters, drive and backslash, were replaced by "/", and now the other
    // backslashes are turned: "Z:\tmp\a.pdf" becomes "/tmp/a.pdf".
    std::string unixPath = unixPdf;
    std::replace(unixPath.begin(), unixPath.end(), '\\', '/');
    const std::string html = RunForFile("/usr/bin/pdftotext -bbox \"" + unixPath + "\" /tmp/qv-viewprint.html",
                                        "/tmp/qv-viewprint.html",
                                        [](const std::string& t) { return t.find("</html>") != std::string::npos; });
    // Must equal the -r value in the pdftoppm command below, or the boxes in points would not fall
    // on the right pixels.
    constexpr int kDpi = 144;
    const GreyPage page(RunForFile("/usr/bin/pdftoppm -gray -r 144 -singlefile \"" + unixPath + "\" /tmp/qv-viewprint",
                                   "/tmp/qv-viewprint.pgm", GreyPage::Whole));
    Box userBox, passwordBox;
    ASSERT_TRUE(WordBox(html, "User", userBox)) << html;
    ASSERT_TRUE(WordBox(html, "Password", passwordBox)) << html;
    ASSERT_TRUE(page.Valid());
    // A point is 1/72 inch, so at 144 dpi it is two pixels.
    const auto px = [](double points) { return static_cast<int>(points * kDpi / 72); };
    // Looks right of the label, from the middle of its box to a third of its height below. A box
    // from 100 to 112 points is searched from 106 to 116, which is pixel rows 212 to 231.
    const auto runInRow = [&](const Box& b) {
        const double line = b.yMax - b.yMin;
        return page.LongestRun(px(b.xMax), px(b.yMin + line / 2), px(b.yMax + line / 3));
    };
    const int fieldWidth = px(userBox.xMax - userBox.xMin) * 2;  // ten cells are more than two labels
    EXPECT_GT(runInRow(userBox), fieldWidth) << "underline under User";
    // A quarter of the limit leaves room for short dark strokes right of the label without letting
    // an underline through.
    EXPECT_LT(runInRow(passwordBox), fieldWidth / 4) << "no underline under Password";
    DeleteFileA(pdf.c_str());
    CloseProgram(main);
}

TEST_F(ViewPrintProcess, PreviewShowsTheOnePageWithHeaderAndFooterAndNoNextPage)
{
    ASSERT_TRUE(OpenSignOn());
    PostMessageA(main, WM_COMMAND, 0xE109, 0);
    HWND preview = WaitForPreview();
    ASSERT_NE(preview, nullptr);
    HWND next = FindWindowExA(preview, nullptr, "Button", "Next Page");
    HWND prev = FindWindowExA(preview, nullptr, "Button", "Prev Page");
    ASSERT_NE(FindWindowExA(preview, nullptr, "Button", "Print"), nullptr);
    ASSERT_NE(FindWindowExA(preview, nullptr, "Button", "Close"), nullptr);
    // With both page buttons disabled, the page shown is the first and the last.
    EXPECT_FALSE(IsWindowEnabled(next)) << "one page only";
    EXPECT_FALSE(IsWindowEnabled(prev));
    EXPECT_FALSE(IsWindowEnabled(main)) << "the main window waits for the preview";

    // The page: the header at its top, the footer at its bottom, blank between
    // the screen's last rows and the footer.
    SetForegroundWindow(preview);
    // InkIn reads the real screen, so the preview needs time to come to the front and paint.
    PumpMessagesFor(300);
    RECT client;
    GetClientRect(preview, &client);
    POINT origin = {0, 0};
    ClientToScreen(preview, &origin);
    RECT prevButton;
    GetWindowRect(prev, &prevButton);
    // The page is looked for below the button row, with eight pixels left as a gap. From here on
    // the values are screen coordinates, as InkIn needs.
    const int top = prevButton.bottom + 8;
    const int height = origin.y + client.bottom - top;
    // The bands are shares of the height, so they fit any window size. With a height of 800 the
    // header is sought in the first 20 pixels, the blank from 400 to 720 and the footer from 760
    // down.
    const RECT headerBand = {origin.x, top, origin.x + client.right, top + height / 40};
    const RECT middleBand = {origin.x, top + height / 2, origin.x + client.right, top + height * 9 / 10};
    const RECT footerBand = {origin.x, top + height * 19 / 20, origin.x + client.right, origin.y + client.bottom};
    EXPECT_GT(InkIn(headerBand), 0) << "header";
    EXPECT_EQ(InkIn(middleBand), 0);
    EXPECT_GT(InkIn(footerBand), 0) << "footer";

    // Sends what a click on Close would send: the button's own control id with BN_CLICKED.
    PostMessageA(preview, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(FindWindowExA(preview, nullptr, "Button", "Close")), BN_CLICKED), 0);
    for (DWORD start = GetTickCount(); IsWindow(preview) && GetTickCount() - start < kWaitMs;)
        PumpMessagesFor(50);
    EXPECT_FALSE(IsWindow(preview));
    // The main window was disabled for the preview and has to be usable again, also for
    // CloseProgram below.
    EXPECT_TRUE(IsWindowEnabled(main));
    CloseProgram(main);
}

}  // namespace kolvarintest
