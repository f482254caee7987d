// Process tests of the real Brimoran.exe on the demo host: start, pages,
// recording and playback, the end of the Windows session, help, language
// libraries.
#include "tests/brimoran/BrimoranFixture.h"

using namespace brimorantest;

namespace {

// Runs the printer program as a separate process and judges it by its windows, its message boxes
// and the PDF jobs it prints. A test writes its session file, and where needed a host job, before
// the start, because the program is given the session's path on its command line. It then waits
// for a window, a control's text or a finished job instead of assuming when things happen. Closing
// a started printer brings up the stop question, which most of the tests answer before they wait
// for the exit; the fixture's TearDown closes a program that still runs.
TEST_F(BrimoranProcess, SessionFileStartsTheMainWindowAndTheTitledCommandWindow)
{
    TestProcess& program = Start("\"" + Session("x.qzp", "DEMOPRT") + "\"");
    HWND main = WaitForVisibleWindow(program, "#32770");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(WindowText(main), "x.qzp - Quorvin 5250 Printer Emulator");
    HWND target = program.WaitForWindow(kTargetClass, "x.qzp - Quorvin 5250 Printer Emulator");
    ASSERT_NE(target, nullptr);
    // The second window has the same title as the main one, so it is found by its class; it must
    // exist but stay hidden.
    EXPECT_FALSE(IsWindowVisible(target));
    char indicator[16] = {};
    GetDlgItemTextA(main, 1030, indicator, sizeof indicator);
    EXPECT_STREQ(indicator, "SA");

    // Closing a started printer asks first; Cancel keeps it running.
    PostMessageA(main, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(AnswerBox(program, kStopQuestion, IDCANCEL, main));
    EXPECT_TRUE(IsWindow(main));
    // Asking a second time shows that Cancel left the printer started: a paused one would close
    // without the question.
    PostMessageA(main, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(AnswerBox(program, kStopQuestion, IDOK, main));
    EXPECT_TRUE(program.WaitForExit(kWaitMs));
}

TEST_F(BrimoranProcess, PagesKeepTheHostsColumnsAndLinesInsideTheMargins)
{
    m_store.UseOwnDemoHost();
    m_store.WriteFile("demo\\jobs\\columns.job",
                      "text \"FIRST\"\nhex 15\ntext \"          ELEVEN     SEVEN\"\nhex 15 15\n"
                      "text \"    FOURTH\"\nhex 0C\ntext \"NEXTPAGE\"\nhex 15 0C\nend\n");
    const std::string path = Session("columns.qzp", "DEMOPRT");
    // The short time-out lets the document end while the program is still running, and the PDF is
    // waited for before the window is closed.
    WritePrivateProfileStringA("Printer", "TimeOut", "1", path.c_str());
    // 1440 twips are one inch, the 72 points from which the expected positions below start.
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
        // At 10 characters an inch a column is 7.2 points wide. SEVEN follows 10 blanks, 6 letters
        // and 5 blanks, so it starts in column 22, at 72 + 7.2 * 21 = 223.2.
        EXPECT_NEAR(found->xMin, 72 + 7.2 * (e.column - 1), 0.05);
        const double top = 72 + 12.0 * (e.line - 1);
        EXPECT_GE(found->yMin, top);
        EXPECT_LE(found->yMin, top + 3);
    }
    // The stop question is left unanswered here; TearDown ends the program if it is still running.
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
        // The columns are 1, 12, 23 and so on to 122, twelve words a line. Each takes 11
        // characters, so the last one, such as L01C122LAST, ends exactly in column 132.
        for (int column = 1; column <= 132; column += 11) {
            char word[16];
            std::snprintf(word, sizeof word, column == 122 ? "L%02dC%03dLAST" : "L%02dC%03d    ", line, column);
            text += word;
            // The PDF's words come back without blanks, so the four that fill up a word are cut
            // off; the line's last word has none and keeps all 11 characters.
            expected.push_back(std::string(word).substr(0, column == 122 ? 11 : 7));
        }
        job += "text \"" + text + "\"\n" + (line < 66 ? "hex 15\n" : "hex 0C\n");
    }
    m_store.WriteFile("demo\\jobs\\wide.job", job + "end\n");
    const std::string path = m_dir + "wide.qzp";
    // Written by hand because Session() would set HostDefault, Condense, CPI and LPI, and this
    // test needs them absent.
    WriteAll(path, "[Session]\r\nHostLinkName=DEMOPRT\r\n[Printer]\r\nTimeOut=1\r\n");

    PdfJobs jobs;
    TestProcess& program = Start("\"" + path + "\"");
    // The last word of the last line is awaited, so the job found holds the end of the grid.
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
    // 66 lines of 12 words make 792. An equal count shows that no word was split, joined to its
    // neighbour or printed twice.
    EXPECT_EQ(words.size(), expected.size());
    PostMessageA(WaitForVisibleWindow(program, "#32770"), WM_SYSCOMMAND, SC_CLOSE, 0);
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
        // The block ends the first run's PdfJobs before the playback gets its own; both jobs print
        // the same word, so the two must not be mixed up.
        PdfJobs jobs;
        TestProcess& program = Start("\"" + path + "\"");
        HWND main = WaitForVisibleWindow(program, "#32770");
        ASSERT_NE(main, nullptr);
        // A started printer without recording shows SA; the added R tells that the record file is
        // in use.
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
    // Set before the start, because a process takes over its parent's environment when it is
    // created.
    SetEnvironmentVariableA("GANTRELL_TEST_HOOKS", (m_store.Dir() + "hooks.ini").c_str());
    // The playback uses the same session file, which would otherwise still ask for recording into
    // the file being played.
    WritePrivateProfileStringA("Printer", "Record", "0", path.c_str());
    PdfJobs jobs;
    TestProcess& program = Start("/p " + record);
    HWND playback = program.WaitForWindow("#32770", "Printer Stream Playback");
    ASSERT_NE(playback, nullptr);
    EXPECT_EQ(ControlText(playback, 1019), record);
    // The command line names only the record file, so the session field starts empty and the test
    // fills it in.
    EXPECT_EQ(ControlText(playback, 1017), "");
    SetDlgItemTextA(playback, 1017, path.c_str());
    Press(playback, IDOK);
    HWND main = program.WaitForWindow("#32770", "record.qzp - Quorvin 5250 Printer Emulator");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(WaitForControlText(main, 1003, "File: " + record), "File: " + record);
    std::string text;
    EXPECT_FALSE(jobs.WaitForJobWith("RECORDED", &text, 60000).empty());
    PostMessageA(main, WM_SYSCOMMAND, SC_CLOSE, 0);
    // A playback counts as a started printer too, so closing it asks the same question.
    EXPECT_TRUE(AnswerBox(program, kStopQuestion, IDOK, main));
    EXPECT_TRUE(program.WaitForExit(kWaitMs));
    const std::string calls = ReadAll(log);
    // Finding this call first proves that the log works; without it, the missing
    // GantrellOpenSession below would also be true of an empty log.
    EXPECT_NE(calls.find("GantrellNextDevice"), std::string::npos) << "no call log";
    EXPECT_EQ(calls.find("GantrellOpenSession"), std::string::npos);
}

TEST_F(BrimoranProcess, EndOfTheWindowsSessionLeavesTheOpenPageInTheJob)
{
    m_store.UseOwnDemoHost();
    m_store.WriteFile("demo\\jobs\\open.job", "text \"UNFINISHED\"\nhex 15\nend\n");
    const std::string path = Session("open.qzp", "DEMOPRT");
    // The long time-out keeps the document open, so what closes it in this test is the end of the
    // Windows session and not the clock.
    WritePrivateProfileStringA("Printer", "TimeOut", "600", path.c_str());
    PdfJobs jobs;
    TestProcess& program = Start("\"" + path + "\"");
    HWND main = WaitForVisibleWindow(program, "#32770");
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(WaitForControlText(main, 1013, "Page 1"), "Page 1");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(main, 1002))) << "Cancel Job while a page prints";

    // Posted, since the program answers it with a message box: a plain send would wait for that
    // box while this thread is the one that must press OK.
    PostMessageA(main, WM_QUERYENDSESSION, 0, 0);
    EXPECT_TRUE(AnswerBox(program, kStopQuestion, IDOK, main));
    // TRUE says that the session really ends; FALSE would mean that the shutdown was called off.
    PostMessageA(main, WM_ENDSESSION, TRUE, 0);
    std::string text;
    // The host job has no page end, so the word can only arrive if the unfinished page was printed
    // as it stood.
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
    // Each id is shown in decimal and then in hexadecimal, so command 11 reads 11 (B).
    EXPECT_TRUE(AnswerBox(program, "Help IDs\nDialog = 0 (0)\nControl = 0 (0)\nData = 0 (0)\nCommand = 11 (B)",
                          IDCANCEL, main));
    // A null value deletes the key. The settings file is shared beyond this test's folder, so the
    // switch must not stay on for later tests.
    WritePrivateProfileStringA("Main", "DisplayHelpIDs", nullptr, "kolvarin.ini");
    EXPECT_TRUE(IsWindow(main));
    PostMessageA(main, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(AnswerBox(program, kStopQuestion, IDOK, main));
    EXPECT_TRUE(program.WaitForExit(kWaitMs));
}

// One library file in one place, with the boxes and the window title that must follow. An empty
// firstBox also means that the fallback message is not expected.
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
        // The program is closed first, and the Language key is removed after that. The key lies
        // outside the private store and would otherwise choose a library for later tests.
        BrimoranProcess::TearDown();
        WritePrivateProfileStringA("Main", "Language", nullptr, "brimoran.ini");
    }
};

TEST_P(BrimoranLanguage, LibraryComesOnlyFromTheProgramsFolderAndOnlyOfTheProgramsVersion)
{
    const LanguageCase& c = GetParam();
    const std::string bin = TestProcess::BinDirectory() + "\\";
    // The program and its start-up folder are kept apart here, unlike in Start(), so that a
    // library can lie in one and be missing from the other.
    const std::string program = m_store.Dir() + "program\\";
    const std::string start = m_store.Dir() + "start\\";
    CreateDirectoryA(program.c_str(), nullptr);
    CreateDirectoryA(start.c_str(), nullptr);
    for (const char* file : {"Brimoran.exe", "Gantrell.dll"})
        ASSERT_TRUE(CopyFileA((bin + file).c_str(), (program + file).c_str(), FALSE)) << file;
    // The English library lies beside the built program, the others in a subfolder. The copy loses
    // that subfolder and lands directly in the folder under test.
    const std::string library = bin + (std::string(c.file) == "BRIMENG.DLL" ? "" : "brimoran-language\\") + c.file;
    ASSERT_TRUE(CopyFileA(library.c_str(), ((c.inProgramFolder ? program : start) + c.file).c_str(), FALSE));
    WritePrivateProfileStringA("Main", "Language", c.file, "brimoran.ini");

    const std::string path = Session("x.qzp", "DEMOPRT");
    // The program is named relative to the start-up folder, which is passed without its trailing
    // backslash.
    m_program = std::make_unique<TestProcess>("..\\program\\Brimoran.exe", "\"" + path + "\"", start.substr(0, start.size() - 1));
    ASSERT_TRUE(m_program->Started()) << m_program->Error();
    if (c.firstBox[0]) {
        std::string text = c.firstBox;
        const std::string name = LowerCase(c.file);
        // A library found in the program's folder is reported with its full path in lower case,
        // one not found there by its bare lower-case name.
        text.replace(text.find("%s"), 2, c.inProgramFolder ? LowerCase(program) + name : name);
        EXPECT_TRUE(AnswerBox(*m_program, text, IDOK));
        std::string fallback = "Unable to load language details from %s.\nEnglish language will be used.";
        // The second message gives the name as the settings file has it, in its original case.
        fallback.replace(fallback.find("%s"), 2, c.file);
        EXPECT_TRUE(AnswerBox(*m_program, fallback, IDOK));
    }
    HWND main = WaitForVisibleWindow(*m_program, "#32770");
    ASSERT_NE(main, nullptr);
    // The caption comes from the loaded resources, so it tells the test library, with its
    // "Language Test", from the English text.
    EXPECT_EQ(WindowText(main), std::string("x.qzp - ") + c.caption);
}

// BRIM4047.DLL appears twice on purpose: from the program's folder it is used, while from the
// start-up folder alone it is refused and English takes over.
INSTANTIATE_TEST_SUITE_P(
    Versions, BrimoranLanguage,
    ::testing::Values(
        LanguageCase{"BRIMENG.DLL", true, "", "Quorvin 5250 Printer Emulator"},
        LanguageCase{"BRIM4047.DLL", true, "", "Language Test"},
        LanguageCase{"BRIM4051.DLL", true, "The language DLL %s is not the correct version for the emulator.",
                     "Quorvin 5250 Printer Emulator"},
        LanguageCase{"BRIM4047.DLL", false, "Unable to load find language file %s.", "Quorvin 5250 Printer Emulator"}));

// A null device means that no session file is written, so the path given to the program leads
// nowhere.
struct StartCase {
    const char* name;
    const char* arguments;  // "@" is replaced by the session file's path
    const char* device;
    const char* expected;   // "@" likewise
};

std::string Replace(std::string text, const std::string& path)
{
    // Just the first "@" is replaced, and text without one passes unchanged: "/x" stays "/x", and
    // its message ends after the line break with no path.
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
        // The next round's Start() replaces m_program, so each program must have ended by itself
        // before that.
        EXPECT_TRUE(program.WaitForExit(kWaitMs));
    }
}

}  // namespace
