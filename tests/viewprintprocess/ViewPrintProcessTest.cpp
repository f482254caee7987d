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
        for (DWORD start = GetTickCount(); bar && GetTickCount() - start < kWaitMs; PumpMessagesFor(50))
            if (LOWORD(SendWithTimeout(bar, SB_GETTEXTLENGTHA, kCursorPane, 0)) > 0)
                return true;
        return false;
    }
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
                        return FALSE;
                    }
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    HWND main = nullptr;
};

// Dark pixels of the screen inside the rectangle (screen coordinates).
int InkIn(const RECT& r)
{
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    if (w <= 0 || h <= 0)
        return 0;
    BITMAPINFO bi = {};
    bi.bmiHeader = {sizeof bi.bmiHeader, w, -h, 1, 32, BI_RGB};
    std::uint32_t* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(memory, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    GdiFlush();
    int ink = 0;
    for (int i = 0; i < w * h; ++i) {
        const std::uint32_t c = bits[i];
        ink += (c & 0xFF) < 128 && ((c >> 8) & 0xFF) < 128 && ((c >> 16) & 0xFF) < 128;
    }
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
    PostMessageA(main, WM_COMMAND, kFilePrintSetup, 0);
    HWND setup = WaitForDialogTitled("Print Setup");
    ASSERT_NE(setup, nullptr) << "Print Setup is routed";
    Press(setup, IDOK);

    PdfJobs jobs;
    ASSERT_FALSE(jobs.Directory().empty());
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
    EXPECT_LT(header, signOn);
    EXPECT_LT(signOn, user);
    EXPECT_LT(user, password);
    EXPECT_LT(password, footer);
    // The footer carries the connection text before "Printed:" on its line.
    const size_t footerLine = text.rfind('\n', footer);
    EXPECT_NE(text.substr(footerLine, footer - footerLine).find("Device: DEMODSP"), std::string::npos) << text;
    // One page: pdftotext ends each page with a form feed.
    EXPECT_EQ(1, std::count(text.begin(), text.end(), '\f')) << text;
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
    EXPECT_FALSE(IsWindowEnabled(next)) << "one page only";
    EXPECT_FALSE(IsWindowEnabled(prev));
    EXPECT_FALSE(IsWindowEnabled(main)) << "the main window waits for the preview";

    // The page: the header at its top, the footer at its bottom, blank between
    // the screen's last rows and the footer.
    SetForegroundWindow(preview);
    PumpMessagesFor(300);
    RECT client;
    GetClientRect(preview, &client);
    POINT origin = {0, 0};
    ClientToScreen(preview, &origin);
    RECT prevButton;
    GetWindowRect(prev, &prevButton);
    const int top = prevButton.bottom + 8;
    const int height = origin.y + client.bottom - top;
    const RECT headerBand = {origin.x, top, origin.x + client.right, top + height / 40};
    const RECT middleBand = {origin.x, top + height / 2, origin.x + client.right, top + height * 9 / 10};
    const RECT footerBand = {origin.x, top + height * 19 / 20, origin.x + client.right, origin.y + client.bottom};
    EXPECT_GT(InkIn(headerBand), 0) << "header";
    EXPECT_EQ(InkIn(middleBand), 0);
    EXPECT_GT(InkIn(footerBand), 0) << "footer";

    PostMessageA(preview, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(FindWindowExA(preview, nullptr, "Button", "Close")), BN_CLICKED), 0);
    for (DWORD start = GetTickCount(); IsWindow(preview) && GetTickCount() - start < kWaitMs;)
        PumpMessagesFor(50);
    EXPECT_FALSE(IsWindow(preview));
    EXPECT_TRUE(IsWindowEnabled(main));
    CloseProgram(main);
}

}  // namespace kolvarintest
