// Process tests of the real Brimoran.exe on the demo host: a private
// session-server store with the demo configuration and session files in a
// scratch folder.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <algorithm>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "tests/kolvarin/KolvarinFixture.h"
#include "tests/support/PdfJobs.h"

using namespace kolvarintest;

namespace {

constexpr char kTargetClass[] = "QuorvinPrinter:WClass";
constexpr char kStopQuestion[] =
    "You are about to end the printer session, Please ensure that the printer is idle.\nOK to stop printer?";


class BrimoranProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CopyFileA(QV_DEMO_CONFIG, (m_store.Dir() + "DEMO5250.CFG").c_str(), FALSE));
        // No language library: the program's own resources.
        WritePrivateProfileStringA("Main", "Language", nullptr, "brimoran.ini");
        m_dir = m_store.Dir() + "sessions\\";
        CreateDirectoryA(m_dir.c_str(), nullptr);
    }

    std::string Session(const char* name, const char* device)
    {
        const std::string path = m_dir + name;
        WriteAll(path, std::string("[Session]\r\nHostLinkName=") + device +
                           "\r\n[Printer]\r\nHostDefault=0\r\nCondense=0\r\nCPI=10\r\nLPI=6\r\n");
        return path;
    }

    // The program runs from a folder of its own: the screen fonts it
    // installs from its start-up folder stay out of the other tests' way.
    TestProcess& Start(const std::string& arguments)
    {
        const std::string bin = TestProcess::BinDirectory() + "\\";
        const std::string folder = m_store.Dir() + "run";
        CreateDirectoryA(folder.c_str(), nullptr);
        for (const char* file : {"Brimoran.exe", "Gantrell.dll"})
            CopyFileA((bin + file).c_str(), (folder + "\\" + file).c_str(), FALSE);
        m_program = std::make_unique<TestProcess>("Brimoran.exe", arguments, folder);
        EXPECT_TRUE(m_program->Started()) << m_program->Error();
        return *m_program;
    }

    void TearDown() override
    {
        if (m_program && m_program->IsRunning())
            m_program->Close();
    }

    GantrellTestStore m_store;
    std::string m_dir;
    std::unique_ptr<TestProcess> m_program;
};

TEST_F(BrimoranProcess, SessionFileStartsTheMainWindowAndTheTitledCommandWindow)
{
    TestProcess& program = Start("\"" + Session("x.qzp", "DEMOPRT") + "\"");
    HWND main = WaitForVisibleWindow(program, "#32770");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(WindowText(main), "x.qzp - Quorvin 5250 Printer Emulator");
    HWND target = program.WaitForWindow(kTargetClass, "x.qzp - Quorvin 5250 Printer Emulator");
    ASSERT_NE(target, nullptr);
    EXPECT_FALSE(IsWindowVisible(target));
    char indicator[16] = {};
    GetDlgItemTextA(main, 1030, indicator, sizeof indicator);
    EXPECT_STREQ(indicator, "SA");

    // Closing a started printer asks first; Cancel keeps it running.
    PostMessageA(main, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(AnswerBox(program, kStopQuestion, IDCANCEL, main));
    EXPECT_TRUE(IsWindow(main));
    PostMessageA(main, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(AnswerBox(program, kStopQuestion, IDOK, main));
    EXPECT_TRUE(program.WaitForExit(kWaitMs));
}

struct PdfWord {
    int page;
    double xMin, yMin, xMax, yMax;
    std::string text;
};

// The words of pdftotext -bbox, with the page (from 1) each is on.
std::vector<PdfWord> WordsOf(const std::string& boxes)
{
    std::vector<PdfWord> words;
    const std::regex item(R"re(<page |<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    int page = 0;
    for (std::sregex_iterator it(boxes.begin(), boxes.end(), item), end; it != end; ++it) {
        if ((*it)[0].str() == "<page ")
            ++page;
        else
            words.push_back({page, std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4]),
                             (*it)[5]});
    }
    return words;
}

TEST_F(BrimoranProcess, PagesKeepTheHostsColumnsAndLinesInsideTheMargins)
{
    m_store.UseOwnDemoHost();
    m_store.WriteFile("demo\\jobs\\columns.job",
                      "text \"FIRST\"\nhex 15\ntext \"          ELEVEN     SEVEN\"\nhex 15 15\n"
                      "text \"    FOURTH\"\nhex 0C\ntext \"NEXTPAGE\"\nhex 15 0C\nend\n");
    const std::string path = Session("columns.qzp", "DEMOPRT");
    WritePrivateProfileStringA("Printer", "TimeOut", "1", path.c_str());
    RECT margins{1440, 1440, 1440, 1440};
    WritePrivateProfileStructA("Printer", "Margin", &margins, sizeof margins, path.c_str());

    PdfJobs jobs;
    TestProcess& program = Start("\"" + path + "\"");
    std::string text;
    const std::string pdf = jobs.WaitForJobWith("NEXTPAGE", &text, 60000);
    ASSERT_FALSE(pdf.empty()) << "no PDF job in " << jobs.Directory();
    const std::vector<PdfWord> words = WordsOf(PdfJobs::BoxesOf(pdf));

    struct Expected {
        const char* text;
        int page, column, line;
    };
    const Expected expected[] = {
        {"FIRST", 1, 1, 1}, {"ELEVEN", 1, 11, 2}, {"SEVEN", 1, 22, 2}, {"FOURTH", 1, 5, 4}, {"NEXTPAGE", 2, 1, 1},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.text);
        auto found = std::find_if(words.begin(), words.end(), [&](const PdfWord& w) { return w.text == e.text; });
        ASSERT_NE(found, words.end());
        EXPECT_EQ(found->page, e.page);
        EXPECT_NEAR(found->xMin, 72 + 7.2 * (e.column - 1), 0.05);
        const double top = 72 + 12.0 * (e.line - 1);
        EXPECT_GE(found->yMin, top);
        EXPECT_LE(found->yMin, top + 3);
    }
    PostMessageA(WaitForVisibleWindow(program, "#32770"), WM_SYSCOMMAND, SC_CLOSE, 0);
}

// The reader's defaults (host defaults, fit to page, 360-twip margins) on the
// host's default page of 132 columns by 66 lines, 13.2 x 11 in: wider than
// high, so the page turns landscape and the host page is scaled onto the
// printable area inside the margins.
TEST_F(BrimoranProcess, DefaultPageTurnsLandscapeAndFitsInsideTheMargins)
{
    m_store.UseOwnDemoHost();
    std::string job;
    std::vector<std::string> expected;
    for (int line = 1; line <= 66; ++line) {
        std::string text;
        for (int column = 1; column <= 132; column += 11) {
            char word[16];
            std::snprintf(word, sizeof word, column == 122 ? "L%02dC%03dLAST" : "L%02dC%03d    ", line, column);
            text += word;
            expected.push_back(std::string(word).substr(0, column == 122 ? 11 : 7));
        }
        job += "text \"" + text + "\"\n" + (line < 66 ? "hex 15\n" : "hex 0C\n");
    }
    m_store.WriteFile("demo\\jobs\\wide.job", job + "end\n");
    const std::string path = m_dir + "wide.qzp";
    WriteAll(path, "[Session]\r\nHostLinkName=DEMOPRT\r\n[Printer]\r\nTimeOut=1\r\n");

    PdfJobs jobs;
    TestProcess& program = Start("\"" + path + "\"");
    const std::string pdf = jobs.WaitForJobWith("L66C122LAST", nullptr, 60000);
    ASSERT_FALSE(pdf.empty()) << "no PDF job in " << jobs.Directory();
    const std::string boxes = PdfJobs::BoxesOf(pdf);
    const std::vector<PdfWord> words = WordsOf(boxes);

    // The PDF page is A4 turned: words are placed in a page 842 wide and
    // 595 high, 18 pt (360 twips) kept free on every side.
    double right = 0;
    for (const std::string& e : expected) {
        SCOPED_TRACE(e);
        auto found = std::find_if(words.begin(), words.end(), [&](const PdfWord& w) { return w.text == e; });
        ASSERT_NE(found, words.end());
        EXPECT_EQ(found->page, 1);
        EXPECT_GE(found->xMin, 18.0);
        EXPECT_LE(found->xMax, 842.0 - 18.0);
        EXPECT_GE(found->yMin, 18.0);
        EXPECT_LE(found->yMax, 595.0 - 18.0);
        right = std::max(right, found->xMax);
    }
    // The last column reaches past a portrait page's width.
    EXPECT_GT(right, 780.0);
    EXPECT_EQ(words.size(), expected.size());
    PostMessageA(WaitForVisibleWindow(program, "#32770"), WM_SYSCOMMAND, SC_CLOSE, 0);
}

std::string ControlText(HWND dialog, int id)
{
    char text[512] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// Waits until the control shows the text; the text it shows last.
std::string WaitForControlText(HWND dialog, int id, const std::string& wanted)
{
    const DWORD start = GetTickCount();
    std::string shown;
    while ((shown = ControlText(dialog, id)) != wanted && GetTickCount() - start < kWaitMs)
        PumpMessagesFor(30);
    return shown;
}

TEST_F(BrimoranProcess, RecordedJobPlaysBackAsLiveWithoutAHostSession)
{
    m_store.UseOwnDemoHost();
    m_store.WriteFile("demo\\jobs\\recorded.job", "text \"RECORDED\"\nhex 15 0C\nend\n");
    const std::string path = Session("record.qzp", "DEMOPRT");
    const std::string record = m_dir + "job.qzs";
    WritePrivateProfileStringA("Printer", "TimeOut", "1", path.c_str());
    WritePrivateProfileStringA("Printer", "Record", "1", path.c_str());
    WritePrivateProfileStringA("Printer", "RecordFile", record.c_str(), path.c_str());
    {
        PdfJobs jobs;
        TestProcess& program = Start("\"" + path + "\"");
        HWND main = WaitForVisibleWindow(program, "#32770");
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(WaitForControlText(main, 1030, "SAR"), "SAR");
        ASSERT_FALSE(jobs.WaitForJobWith("RECORDED", nullptr, 60000).empty());
        PostMessageA(main, WM_SYSCOMMAND, SC_CLOSE, 0);
        EXPECT_TRUE(AnswerBox(program, kStopQuestion, IDOK, main));
        ASSERT_TRUE(program.WaitForExit(kWaitMs));
    }
    ASSERT_FALSE(ReadAll(record).empty());

    // Played back: the record file fills the dialog, the session file is
    // chosen there, and nothing is asked of the session server.
    const std::string log = m_store.Dir() + "calls.log";
    m_store.WriteFile("hooks.ini", "[Hooks]\r\nCallLog=" + log + "\r\n");
    SetEnvironmentVariableA("GANTRELL_TEST_HOOKS", (m_store.Dir() + "hooks.ini").c_str());
    WritePrivateProfileStringA("Printer", "Record", "0", path.c_str());
    PdfJobs jobs;
    TestProcess& program = Start("/p " + record);
    HWND playback = program.WaitForWindow("#32770", "Printer Stream Playback");
    ASSERT_NE(playback, nullptr);
    EXPECT_EQ(ControlText(playback, 1019), record);
    EXPECT_EQ(ControlText(playback, 1017), "");
    SetDlgItemTextA(playback, 1017, path.c_str());
    Press(playback, IDOK);
    HWND main = program.WaitForWindow("#32770", "record.qzp - Quorvin 5250 Printer Emulator");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(WaitForControlText(main, 1003, "File: " + record), "File: " + record);
    std::string text;
    EXPECT_FALSE(jobs.WaitForJobWith("RECORDED", &text, 60000).empty());
    PostMessageA(main, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(AnswerBox(program, kStopQuestion, IDOK, main));
    EXPECT_TRUE(program.WaitForExit(kWaitMs));
    const std::string calls = ReadAll(log);
    EXPECT_NE(calls.find("GantrellNextDevice"), std::string::npos) << "no call log";
    EXPECT_EQ(calls.find("GantrellOpenSession"), std::string::npos);
}

TEST_F(BrimoranProcess, EndOfTheWindowsSessionLeavesTheOpenPageInTheJob)
{
    m_store.UseOwnDemoHost();
    m_store.WriteFile("demo\\jobs\\open.job", "text \"UNFINISHED\"\nhex 15\nend\n");
    const std::string path = Session("open.qzp", "DEMOPRT");
    WritePrivateProfileStringA("Printer", "TimeOut", "600", path.c_str());
    PdfJobs jobs;
    TestProcess& program = Start("\"" + path + "\"");
    HWND main = WaitForVisibleWindow(program, "#32770");
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(WaitForControlText(main, 1013, "Page 1"), "Page 1");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(main, 1002))) << "Cancel Job while a page prints";

    PostMessageA(main, WM_QUERYENDSESSION, 0, 0);
    EXPECT_TRUE(AnswerBox(program, kStopQuestion, IDOK, main));
    PostMessageA(main, WM_ENDSESSION, TRUE, 0);
    std::string text;
    EXPECT_FALSE(jobs.WaitForJobWith("UNFINISHED", &text, 60000).empty());
    // Paused now: the window closes without asking.
    PostMessageA(main, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(program.WaitForExit(kWaitMs));
}

// The help authors' switch in the display emulator's settings file shows
// the ids of Help's contents request first; Cancel stops there.
TEST_F(BrimoranProcess, HelpShowsItsIdsFirstWhenTheHelpAuthorsAskForThem)
{
    WritePrivateProfileStringA("Main", "DisplayHelpIDs", "1", "kolvarin.ini");
    TestProcess& program = Start("\"" + Session("help.qzp", "DEMOPRT") + "\"");
    HWND main = WaitForVisibleWindow(program, "#32770");
    ASSERT_NE(main, nullptr);
    PostMessageA(main, WM_COMMAND, MAKEWPARAM(12, BN_CLICKED), 0);
    EXPECT_TRUE(AnswerBox(program, "Help IDs\nDialog = 0 (0)\nControl = 0 (0)\nData = 0 (0)\nCommand = 11 (B)",
                          IDCANCEL, main));
    WritePrivateProfileStringA("Main", "DisplayHelpIDs", nullptr, "kolvarin.ini");
    EXPECT_TRUE(IsWindow(main));
    PostMessageA(main, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(AnswerBox(program, kStopQuestion, IDOK, main));
    EXPECT_TRUE(program.WaitForExit(kWaitMs));
}

// The property sheet of a paused printer, driven as the user drives it.
class BrimoranSheet : public BrimoranProcess {
protected:
    static constexpr char kSheetTitle[] = "Quorvin 5250 Printer Emulator";

    HWND StartPaused(const std::string& path)
    {
        m_mainTitle = path.substr(path.rfind('\\') + 1) + " - Quorvin 5250 Printer Emulator";
        TestProcess& program = Start("\"" + path + "\"");
        HWND main = WaitForVisibleWindow(program, "#32770");
        if (!main)
            return nullptr;
        Press(main, 32);
        const DWORD start = GetTickCount();
        while (!IsWindowEnabled(GetDlgItem(main, 1011)) && GetTickCount() - start < kWaitMs)
            PumpMessagesFor(20);
        return IsWindowEnabled(GetDlgItem(main, 1011)) ? main : nullptr;
    }

    HWND OpenSheet(HWND main)
    {
        Press(main, 1011);
        return m_program->WaitForWindow("#32770", kSheetTitle);
    }

    static HWND ShowPage(HWND sheet, int index)
    {
        SendMessageA(sheet, PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
        return reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    }

    // A check box changed as a click changes it.
    static void Click(HWND page, int id)
    {
        HWND box = GetDlgItem(page, id);
        SendMessageA(box, BM_SETCHECK, SendMessageA(box, BM_GETCHECK, 0, 0) == BST_CHECKED ? BST_UNCHECKED
                                                                                          : BST_CHECKED, 0);
        PostMessageA(page, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(box));
    }

    static bool WaitGone(HWND window)
    {
        const DWORD start = GetTickCount();
        while (IsWindow(window) && GetTickCount() - start < kWaitMs)
            PumpMessagesFor(20);
        return !IsWindow(window);
    }

    static std::string Key(const std::string& path, const char* key)
    {
        char text[300] = {};
        GetPrivateProfileStringA("Printer", key, "?", text, sizeof text, path.c_str());
        return text;
    }

    // The save follows the sheet's closing: the key as soon as it reads
    // `wanted`, else what it reads at the deadline.
    static std::string WaitForKey(const std::string& path, const char* key, const std::string& wanted)
    {
        const DWORD start = GetTickCount();
        std::string value;
        while ((value = Key(path, key)) != wanted && GetTickCount() - start < kWaitMs)
            PumpMessagesFor(30);
        return value;
    }

    // The message box over the sheet: a dialog of the program with a
    // message text.
    ::testing::AssertionResult AnswerSheetBox(const std::string& text, int button)
    {
        HWND main = m_program->WaitForWindow("#32770", m_mainTitle.c_str());
        const DWORD start = GetTickCount();
        HWND box = nullptr;
        while (!box && GetTickCount() - start < kWaitMs) {
            for (HWND window : m_program->TopLevelWindows()) {
                char name[16] = {};
                GetClassNameA(window, name, sizeof name);
                if (window != main && std::string(name) == "#32770" && IsWindowVisible(window) &&
                    GetDlgItem(window, 0xFFFF))
                    box = window;
            }
            if (!box)
                PumpMessagesFor(30);
        }
        if (!box)
            return ::testing::AssertionFailure() << "no box; expected \"" << text << "\"";
        const std::string shown = MessageBoxText(box);
        Press(box, button);
        WaitGone(box);
        if (shown != text)
            return ::testing::AssertionFailure() << "box says \"" << shown << "\"";
        return ::testing::AssertionSuccess();
    }

    std::string m_mainTitle;
};

TEST_F(BrimoranSheet, OptionsKeepCustomNumbersAndCheckOnlyTheEditsThatCanChange)
{
    const std::string path = Session("opts.qzp", "DEMOPRT");
    WritePrivateProfileStringA("Printer", "CPI", "112", path.c_str());
    WritePrivateProfileStringA("Printer", "LPI", "0", path.c_str());
    HWND main = StartPaused(path);
    ASSERT_NE(main, nullptr);

    // Custom CPI 12 shown as ticked 12; the LPI 0 of the disabled edit
    // goes back as it came, and OK closes the sheet.
    HWND sheet = OpenSheet(main);
    ASSERT_NE(sheet, nullptr);
    HWND page = ShowPage(sheet, 0);
    EXPECT_EQ(IsDlgButtonChecked(page, 2020), BST_CHECKED);
    EXPECT_EQ(ControlText(page, 2021), "12");
    for (int id : {2010, 2011, 1014})
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, id))) << id;
    PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
    ASSERT_TRUE(WaitGone(sheet));
    // The test's file has no Orientation key: the save writes one.
    const DWORD start = GetTickCount();
    while (Key(path, "Orientation") == "?" && GetTickCount() - start < kWaitMs)
        PumpMessagesFor(30);
    ASSERT_NE(Key(path, "Orientation"), "?") << "not saved";
    EXPECT_EQ(Key(path, "CPI"), "112");
    EXPECT_EQ(Key(path, "LPI"), "0");

    // An enabled edit out of range keeps the page open.
    sheet = OpenSheet(main);
    ASSERT_NE(sheet, nullptr);
    page = ShowPage(sheet, 0);
    for (const char* bad : {"0", "100"}) {
        SetDlgItemTextA(page, 2021, bad);
        PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
        EXPECT_TRUE(AnswerSheetBox("Please enter an integer between 1 and 99.", IDOK)) << bad;
        EXPECT_TRUE(IsWindow(sheet));
    }
    SetDlgItemTextA(page, 2021, "12");
    page = ShowPage(sheet, 2);
    SetDlgItemTextA(page, 3503, "1000");
    PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
    EXPECT_TRUE(AnswerSheetBox("Please enter an integer between 1 and 999.", IDOK));
    EXPECT_TRUE(IsWindow(sheet));
    SetDlgItemTextA(page, 3503, "5");

    // Unticked, the number is written plain.
    page = ShowPage(sheet, 0);
    Click(page, 2020);
    PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
    ASSERT_TRUE(WaitGone(sheet));
    EXPECT_EQ(WaitForKey(path, "CPI", "12"), "12");
    EXPECT_EQ(WaitForKey(path, "TimeOut", "5"), "5");

    // The host's defaults on a laser printer: fit to page forced, the
    // overrides cleared, and the user told.
    sheet = OpenSheet(main);
    ASSERT_NE(sheet, nullptr);
    page = ShowPage(sheet, 0);
    EXPECT_EQ(IsDlgButtonChecked(page, 2020), BST_UNCHECKED);
    EXPECT_EQ(ControlText(page, 2021), "12");
    Click(page, 2033);
    Click(page, 2001);
    EXPECT_TRUE(AnswerSheetBox(
                          "When this option is selected the emulator will scale and rotate each print job so that it "
                          "will best fit onto a piece of paper.\nSelecting this option may override the paper "
                          "orientation you have selected from Page Setup.",
                          IDOK));
    EXPECT_EQ(IsDlgButtonChecked(page, 2033), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(page, 2020), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(page, 2005), BST_CHECKED);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, 2005)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, 2011)));
    PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    ASSERT_TRUE(WaitGone(sheet));
    EXPECT_EQ(Key(path, "HostDefault"), "0");
    PostMessageA(main, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(m_program->WaitForExit(kWaitMs));
}

TEST_F(BrimoranSheet, TestingPageWritesTheTestModeAndARecordChangeOffersTheRestart)
{
    const std::string path = Session("test.qzp", "DEMOPRT");
    WritePrivateProfileStringA("Printer", "Test", "5", path.c_str());
    HWND main = StartPaused(path);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(ControlText(main, 1013), "Test Hex");

    HWND sheet = OpenSheet(main);
    ASSERT_NE(sheet, nullptr);
    HWND page = ShowPage(sheet, 3);
    EXPECT_EQ(IsDlgButtonChecked(page, 1014), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(page, 3003), BST_CHECKED);
    Click(page, 1014);
    PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
    ASSERT_TRUE(WaitGone(sheet));
    EXPECT_EQ(WaitForKey(path, "Test", "0"), "0");

    // Only the record file changes: the restart question, and OK closes.
    sheet = OpenSheet(main);
    ASSERT_NE(sheet, nullptr);
    page = ShowPage(sheet, 3);
    SetDlgItemTextA(page, 1024, (m_dir + "other.qzs").c_str());
    PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
    EXPECT_TRUE(AnswerSheetBox(
                          "You have changed the settings of the record mode. These changes will not take effect "
                          "until you exit and restart this session. OK to exit now?",
                          IDOK));
    EXPECT_TRUE(m_program->WaitForExit(kWaitMs));
    EXPECT_EQ(Key(path, "RecordFile"), m_dir + "other.qzs");
}

struct LanguageCase {
    const char* file;
    bool inProgramFolder;     // else only in the start-up folder
    const char* firstBox;     // "" none; "%s" is the library's path or name
    const char* caption;      // the resources the window took
};

class BrimoranLanguage : public BrimoranProcess, public ::testing::WithParamInterface<LanguageCase> {
protected:
    void TearDown() override
    {
        BrimoranProcess::TearDown();
        WritePrivateProfileStringA("Main", "Language", nullptr, "brimoran.ini");
    }
};

TEST_P(BrimoranLanguage, LibraryComesOnlyFromTheProgramsFolderAndOnlyOfTheProgramsVersion)
{
    const LanguageCase& c = GetParam();
    const std::string bin = TestProcess::BinDirectory() + "\\";
    const std::string program = m_store.Dir() + "program\\";
    const std::string start = m_store.Dir() + "start\\";
    CreateDirectoryA(program.c_str(), nullptr);
    CreateDirectoryA(start.c_str(), nullptr);
    for (const char* file : {"Brimoran.exe", "Gantrell.dll"})
        ASSERT_TRUE(CopyFileA((bin + file).c_str(), (program + file).c_str(), FALSE)) << file;
    const std::string library = bin + (std::string(c.file) == "BRIMENG.DLL" ? "" : "brimoran-language\\") + c.file;
    ASSERT_TRUE(CopyFileA(library.c_str(), ((c.inProgramFolder ? program : start) + c.file).c_str(), FALSE));
    WritePrivateProfileStringA("Main", "Language", c.file, "brimoran.ini");

    const std::string path = Session("x.qzp", "DEMOPRT");
    m_program = std::make_unique<TestProcess>("..\\program\\Brimoran.exe", "\"" + path + "\"", start.substr(0, start.size() - 1));
    ASSERT_TRUE(m_program->Started()) << m_program->Error();
    if (c.firstBox[0]) {
        std::string text = c.firstBox;
        const std::string name = LowerCase(c.file);
        text.replace(text.find("%s"), 2, c.inProgramFolder ? LowerCase(program) + name : name);
        EXPECT_TRUE(AnswerBox(*m_program, text, IDOK));
        std::string fallback = "Unable to load language details from %s.\nEnglish language will be used.";
        fallback.replace(fallback.find("%s"), 2, c.file);
        EXPECT_TRUE(AnswerBox(*m_program, fallback, IDOK));
    }
    HWND main = WaitForVisibleWindow(*m_program, "#32770");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(WindowText(main), std::string("x.qzp - ") + c.caption);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, BrimoranLanguage,
    ::testing::Values(
        LanguageCase{"BRIMENG.DLL", true, "", "Quorvin 5250 Printer Emulator"},
        LanguageCase{"BRIM4047.DLL", true, "", "Language Test"},
        LanguageCase{"BRIM4051.DLL", true, "The language DLL %s is not the correct version for the emulator.",
                     "Quorvin 5250 Printer Emulator"},
        LanguageCase{"BRIM4047.DLL", false, "Unable to load find language file %s.", "Quorvin 5250 Printer Emulator"}));

struct StartCase {
    const char* name;
    const char* arguments;  // "@" is replaced by the session file's path
    const char* device;
    const char* expected;   // "@" likewise
};

std::string Replace(std::string text, const std::string& path)
{
    const auto at = text.find('@');
    if (at != std::string::npos)
        text.replace(at, 1, path);
    return text;
}

TEST_F(BrimoranProcess, StartsThatCannotOpenASessionEndWithTheirMessage)
{
    const StartCase cases[] = {
        {"missing.qzp", "@", nullptr, "Unable to find printer customisation file\n@"},
        {"unused.qzp", "/x", nullptr, "Unable to find printer customisation file\n"},
        {"display.qzp", "@", "DEMODSP",
         "The device named DEMODSP in the configuration @ is for a display device. You cannot connect a display "
         "device from the printer emulator, please use the display emulator to open this configuration."},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.device ? Session(c.name, c.device) : m_dir + c.name;
        TestProcess& program = Start(Replace(c.arguments, path));
        // The program keeps the path as the path object gives it: lower case.
        EXPECT_TRUE(AnswerBox(program, Replace(c.expected, LowerCase(path)), IDOK));
        EXPECT_TRUE(program.WaitForExit(kWaitMs));
    }
}

}  // namespace
