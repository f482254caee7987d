// The configuration report from the running program: saved as a text file
// and printed on the PDF printer, page by page with its footers.
#include "tests/kolvarin/KolvarinFixture.h"

#include <algorithm>
#include <cstring>

#include "tests/support/PdfJobs.h"

namespace kolvarintest {
namespace {

constexpr int kCursorPane = 1;
constexpr UINT kPrintConfiguration = 32776;
constexpr UINT kSaveConfigurationText = 32887;
constexpr UINT kCopyConfiguration = 32889;

class ReportProcess : public KolvarinTest {
protected:
    void SetUp() override
    {
        KolvarinTest::SetUp();
        InstallDemo();
    }
    // The program on a session of the demo display, once the host's first
    // screen has placed the cursor (the report's commands need a session).
    bool OpenSession()
    {
        session = SessionFile("Report.qzd", "HostLinkName=DEMODSP\r\nActive=1\r\n");
        Start("\"" + session + "\"");
        main = MainWindow();
        HWND bar = main ? FindWindowExA(main, nullptr, STATUSCLASSNAMEA, nullptr) : nullptr;
        for (DWORD start = GetTickCount(); bar && GetTickCount() - start < kWaitMs; PumpMessagesFor(50))
            if (LOWORD(SendWithTimeout(bar, SB_GETTEXTLENGTHA, kCursorPane, 0)) > 0)
                return true;
        return false;
    }
    // Saves the report through the Save As dialog; its text once the program
    // has closed the file, "" when it never did.
    std::string SaveReport(const std::string& path)
    {
        PostMessageA(main, WM_COMMAND, kSaveConfigurationText, 0);
        if (!ChooseInFileDialog(*m_program, path))
            return "";
        for (DWORD start = GetTickCount(); GetTickCount() - start < kWaitMs; PumpMessagesFor(50)) {
            // The program holds the file open (and shares no writing) until it is whole.
            HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            if (file == INVALID_HANDLE_VALUE)
                continue;
            CloseHandle(file);
            const std::string text = ReadAll(path);
            if (!text.empty())
                return text;
        }
        return "";
    }

    // Answers the message box that `owner` (a dialog of the program) shows
    // and whose text starts with `start`.
    ::testing::AssertionResult AnswerBoxOf(HWND owner, const std::string& start, int button)
    {
        HWND box = WaitForDialog(*m_program, kWaitMs, owner);
        const std::string shown = box ? MessageBoxText(box) : std::string();
        if (shown.rfind(start, 0) != 0)
            return ::testing::AssertionFailure() << "box says \"" << shown << "\"";
        Press(box, button);
        for (DWORD begin = GetTickCount(); IsWindow(box) && GetTickCount() - begin < kWaitMs;)
            PumpMessagesFor(20);
        return ::testing::AssertionSuccess();
    }

    std::string session;
    HWND main = nullptr;
};

std::vector<std::string> SplitLines(const std::string& text, const std::string& end)
{
    std::vector<std::string> lines;
    for (size_t from = 0, at; (at = text.find(end, from)) != std::string::npos; from = at + end.size())
        lines.push_back(text.substr(from, at - from));
    return lines;
}

// Runs of blanks as one, so printed and saved lines compare by their words.
std::string OneBlank(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (!(c == ' ' && !out.empty() && out.back() == ' '))
            out += c;
    return out;
}

}  // namespace

TEST_F(ReportProcess, TheTextFileHoldsTheReportAndThePrintoutHasItsPagesWithFooters)
{
    ASSERT_TRUE(OpenSession());
    const std::string path = m_work + "config.txt";
    const std::string text = SaveReport(path);
    ASSERT_FALSE(text.empty()) << "no report in " << path;
    // Text mode: every line ends in CR LF, no line feed stands alone.
    const std::vector<std::string> lines = SplitLines(text, "\r\n");
    ASSERT_GT(lines.size(), 60u);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(lines.size()));
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    EXPECT_EQ(lines[0], "Emulator Version: 4.0.4.1");
    const auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    EXPECT_TRUE(has("Description: TN5250 (TCP/IP) Driver") || has("File Name: DEMO5250.CFG")) << text;
    EXPECT_TRUE(has("No hardware device drivers associated with this method")) << text;
    EXPECT_TRUE(has("IP Address: demohost")) << text;
    const auto sessionAt = std::find(lines.begin(), lines.end(), "Session Configuration");
    ASSERT_NE(sessionAt, lines.end());
    ASSERT_LT(sessionAt + 2, lines.end());
    EXPECT_EQ(sessionAt[2], "Device Name: DEMODSP");

    // The printout: its first and last lines are on the pages, and every
    // footer counts the pages the PDF has.
    PdfJobs jobs;
    ASSERT_FALSE(jobs.Directory().empty());
    PostMessageA(main, WM_COMMAND, kPrintConfiguration, 0);
    HWND print = nullptr;
    for (DWORD start = GetTickCount(); !print && GetTickCount() - start < kWaitMs;) {
        HWND dialog = WaitForDialog(*m_program, 100);
        if (dialog && WindowText(dialog) == "Print")
            print = dialog;
    }
    ASSERT_NE(print, nullptr);
    Press(print, IDOK);
    std::string printed;
    const std::string pdf = jobs.WaitForJobWith("Emulator Version: 4.0.4.1", &printed, 60000);
    ASSERT_FALSE(pdf.empty()) << "no PDF job in " << jobs.Directory();
    printed = OneBlank(printed);
    const long pages = std::count(printed.begin(), printed.end(), '\f');
    ASSERT_GE(pages, 2) << printed;
    const std::string of = " of " + std::to_string(pages) + " ";
    for (long page = 1; page <= pages; ++page)
        EXPECT_NE(printed.find("Page: " + std::to_string(page) + of), std::string::npos) << page << "\n" << printed;
    EXPECT_EQ(printed.find("Page: " + std::to_string(pages + 1) + " of"), std::string::npos);
    const size_t first = printed.find(lines.front());
    const size_t last = printed.rfind(OneBlank(lines.back()));
    EXPECT_LT(first, printed.find('\f')) << "first line on page 1";
    ASSERT_NE(last, std::string::npos) << lines.back() << "\n" << printed;
    EXPECT_GT(last, printed.rfind('\f', printed.size() - 2)) << "last line on the last page";
    DeleteFileA(pdf.c_str());
    CloseProgram(main);
}

// The lines of the report that change while the program runs (memory in use).
std::string WithoutMemoryUse(const std::string& text)
{
    std::string out;
    for (const std::string& line : SplitLines(text, "\r\n"))
        if (line.rfind("Memory Load: ", 0) != 0 && line.rfind("Available ", 0) != 0)
            out += line + "\r\n";
    return out;
}

TEST_F(ReportProcess, TheClipboardTextEqualsTheTextFile)
{
    ASSERT_TRUE(OpenSession());
    const std::string text = SaveReport(m_work + "config.txt");
    ASSERT_FALSE(text.empty());
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
    PostMessageA(main, WM_COMMAND, kCopyConfiguration, 0);
    std::string copied;
    for (DWORD start = GetTickCount(); copied.empty() && GetTickCount() - start < kWaitMs; PumpMessagesFor(50))
        copied = ClipboardText();
    ASSERT_FALSE(copied.empty()) << "nothing on the clipboard";
    EXPECT_EQ(copied.substr(0, 27), "Emulator Version: 4.0.4.1\r\n");
    EXPECT_EQ(WithoutMemoryUse(copied), WithoutMemoryUse(text));
    CloseProgram(main);
}

TEST_F(ReportProcess, AFileThatCannotBeCreatedIsReported)
{
    ASSERT_TRUE(OpenSession());
    // Another program holds the file and shares nothing.
    const std::string path = m_work + "locked.txt";
    HANDLE held = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    PostMessageA(main, WM_COMMAND, kSaveConfigurationText, 0);
    HWND saveAs = WaitForBox(*m_program);
    ASSERT_TRUE(ChooseInFileDialog(*m_program, path));
    // The dialog asks before it replaces the file; the program then fails to create it.
    ASSERT_TRUE(AnswerBoxOf(saveAs, "File already exists.", IDYES));
    HWND box = WaitForDialog(*m_program, kWaitMs, saveAs);
    ASSERT_NE(box, nullptr) << "no file error box";
    const std::string shown = MessageBoxText(box);
    EXPECT_EQ(WindowText(box), kProduct);
    Press(box, IDOK);
    EXPECT_EQ(shown.rfind("File Error:\n", 0), 0u) << shown;
    EXPECT_NE(LowerCase(shown).find("locked.txt"), std::string::npos) << shown;
    CloseHandle(held);
    EXPECT_EQ(ReadAll(path), "") << "nothing written";
    CloseProgram(main);
}

}  // namespace kolvarintest
