// File > Print of the sign-on screen on the PDF printer: one page with the
// header, the screen's rows in order and the footer with the connection.
#include "tests/kolvarin/KolvarinFixture.h"

#include <algorithm>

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

    HWND main = nullptr;
};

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

}  // namespace kolvarintest
