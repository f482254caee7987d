// The real Quillmar.exe under Wine: single copy, trace lines from other
// processes into its file, the Trace commands towards running emulators and
// the options dialog.
#include <gtest/gtest.h>

#include "ViewerTestHelpers.h"
#include "tests/common/RegistryProbe.h"
#include "tests/support/PdfJobs.h"

#include <commctrl.h>

#include <cstring>
#include <memory>
#include <regex>
#include <thread>

namespace {

const char kViewerClass[] = "QuorvinTrace:WClass";
// A relative name: the tests find the file only while their current directory is the one the
// viewer writes to.
const char kTraceFile[] = "untitled.qzt";
const char kVersionLine[] = "*** Emulation Trace Version: 4.0.4.1";

// Menu command numbers, posted to the viewer as WM_COMMAND. They must agree with the numbers the
// viewer itself uses.
constexpr WORD kTraceStart = 32771;
constexpr WORD kTraceStop = 32772;
constexpr WORD kTracePing = 32773;
constexpr WORD kMarkTrace = 32775;
constexpr WORD kFilePrintSetup = 0xE106;
constexpr WORD kFilePrint = 0xE107;

// Gives a path, not a file: a leftover of that name is deleted so the test starts without one. The
// temporary directory ends in a backslash, so the name is simply appended.
std::string TempFile(const char* name)
{
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    std::string path = std::string(dir) + name;
    DeleteFileA(path.c_str());
    return path;
}

// Lays out four 32-bit fields at offsets 0, 4, 8 and 12 and the text from offset 16. A size other
// than 272 cuts or extends the finished record; 271 gives one that is a single byte short.
std::vector<unsigned char> Record(int32_t command, int32_t destination, int32_t origin, const std::string& text,
                                  size_t size = 272)
{
    std::vector<unsigned char> bytes(272, 0);
    const int32_t fields[4] = {command, destination, origin, 0};
    std::memcpy(bytes.data(), fields, sizeof fields);
    // Longer text is cut at 256 bytes, and text of exactly 256 leaves no terminating zero.
    std::memcpy(bytes.data() + 16, text.data(), text.size() < 256 ? text.size() : 256);
    bytes.resize(size);
    return bytes;
}

// Sends as a tracing program does: synchronously, the line stored on return.
bool SendRecord(HWND viewer, const std::vector<unsigned char>& bytes, DWORD ms = viewertest::kWaitMs)
{
    return SendCopyData(viewer, nullptr, 1, bytes.data(), static_cast<DWORD>(bytes.size()), nullptr, ms);
}

// Copies the bytes because the offset need not be aligned for an int32_t. A record too short for
// the field gives 0.
int32_t Field(const std::vector<unsigned char>& record, size_t offset)
{
    int32_t value = 0;
    if (record.size() >= offset + 4)
        std::memcpy(&value, record.data() + offset, 4);
    return value;
}

// The commands a recorded emulator received: {command, destination, origin, options}.
struct Command
{
    int32_t command, destination, origin, options;
    // Lets a test compare all four fields in one EXPECT_EQ.
    bool operator==(const Command& o) const
    {
        return command == o.command && destination == o.destination && origin == o.origin && options == o.options;
    }
};

// Messages of another kind or size are skipped, so they neither count as commands nor shift the
// order of the real ones.
std::vector<Command> CommandsIn(const std::string& recordFile)
{
    std::vector<Command> commands;
    for (const viewertest::RecordedMessage& m : viewertest::ReadRecords(recordFile)) {
        if (m.kind == 1 && m.data.size() == 272)
            commands.push_back({Field(m.data, 0), Field(m.data, 4), Field(m.data, 8), Field(m.data, 12)});
    }
    return commands;
}

// Returns once at least that many commands are recorded. More would pass too, so tests check the
// exact number afterwards.
bool WaitForCommandCount(const std::string& recordFile, size_t count)
{
    const DWORD start = GetTickCount();
    while (CommandsIn(recordFile).size() < count) {
        if (GetTickCount() - start > viewertest::kWaitMs)
            return false;
        Sleep(50);
    }
    return true;
}

// The tag goes into the pattern as it is and must not contain regex characters. The text is
// compared with the captured rest of the line, so it may hold any. "DISP, 12:34:56.78 : A  B"
// matches tag "DISP" and text "A  B".
bool Stamped(const std::string& line, const std::string& tag, const std::string& text)
{
    const std::regex pattern("^" + tag + ", [0-2][0-9]:[0-5][0-9]:[0-5][0-9]\\.[0-9][0-9] : (.*)$");
    std::smatch match;
    return std::regex_match(line, match, pattern) && match[1] == text;
}

int CountStamped(const std::vector<std::string>& lines, const std::string& tag, const std::string& text)
{
    int n = 0;
    for (const std::string& line : lines)
        n += Stamped(line, tag, text) ? 1 : 0;
    return n;
}

class Viewer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The viewer allows one copy at a time, so a running one would make the copy started here
        // stop at its message box.
        ASSERT_EQ(FindWindowA(kViewerClass, nullptr), nullptr) << "a trace viewer is running already";
        // Removes what an earlier run left, so the lines read later come from the viewer started
        // here.
        DeleteFileA(kTraceFile);
        m_viewer = std::make_unique<TestProcess>("Quillmar.exe");
        ASSERT_TRUE(m_viewer->Started()) << m_viewer->Error();
        m_window = viewertest::WaitForVisibleWindow(*m_viewer, kViewerClass);
        ASSERT_NE(m_window, nullptr);
    }
    void TearDown() override
    {
        // TearDown also runs after SetUp failed, when there may be no process yet.
        if (m_viewer)
            Close();
        m_viewer.reset();
    }

    // A test may close the viewer itself to see what closing does; TearDown then calls this a
    // second time.
    void Close() { viewertest::CloseViewer(*m_viewer, m_window); }

    // Posted, so a command that opens a modal dialog does not block the test. Inside the fixtures
    // this name hides the struct, which is why the tests write ::Command for the record.
    void Command(WORD id) { PostMessageA(m_window, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

    // GetDlgItem sees direct children only, so the list box is reached in two steps through the
    // child window that contains it.
    HWND TraceList() const { return GetDlgItem(GetDlgItem(m_window, 0xE900), 1000); }

    std::unique_ptr<TestProcess> m_viewer;
    HWND m_window = nullptr;
};

// An emulator stand-in running beside the viewer.
struct Emulator
{
    // Starts the program and waits for its window. A null window means that the program did not
    // start or that the window did not show up in time, which the tests check first. The title and
    // the record path are quoted because they may contain blanks.
    Emulator(const char* kind, const char* title, const char* recordName)
        : records(TempFile(recordName)),
          program("trace_emulator.exe", std::string(kind) + " \"" + title + "\" \"" + records + "\""),
          hung(std::strcmp(kind, "hung") == 0)
    {
        const bool printer = std::strcmp(kind, "printer") == 0;
        // Every kind but "printer" is expected to show the display class, the hung one included.
        window = program.Started() ? viewertest::WaitForVisibleWindow(
                                         program, printer ? "QuorvinPrinter:WClass" : "QuorvinClient:WClass")
                                   : nullptr;
    }
    ~Emulator()
    {
        // A stand-in known to be hung cannot answer WM_CLOSE: it is ended at
        // once; any other one that does not close in time likewise.
        if (window && !hung)
            PostMessageA(window, WM_CLOSE, 0, 0);
        if (hung || !program.WaitForExit(5000))
            program.Close(0);
        // Deleted last, after the program that writes it has ended.
        DeleteFileA(records.c_str());
    }
    // Declared before program because members are initialized in this order and the program's
    // command line contains this path.
    std::string records;
    TestProcess program;
    bool hung;
    HWND window = nullptr;
};

// A display and a printer emulator stand-in.
struct EmulatorPair
{
    explicit EmulatorPair(const std::string& name)
        : display("display", "Session A", (name + "1.rec").c_str()),
          printer("printer", "Printer B", (name + "2.rec").c_str())
    {
    }
    bool Running() const { return display.window && printer.window; }
    Emulator display;
    Emulator printer;
};

} // namespace

TEST_F(Viewer, SecondCopyShowsTheMessageAndEnds)
{
    // The fixture's viewer is already running, so this copy is the one that must give way.
    TestProcess second("Quillmar.exe");
    ASSERT_TRUE(second.Started()) << second.Error();
    HWND box = viewertest::WaitForDialog(second);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(viewertest::MessageBoxText(box),
              "Another Tracer is running.\nPlease do not run two copies of the Tracer.");
    EXPECT_EQ(WindowText(box), "quillmar");
    viewertest::Press(box, IDOK);
    EXPECT_TRUE(second.WaitForExit(viewertest::kWaitMs));
    EXPECT_TRUE(m_viewer->IsRunning());
    // The class still leads to the first viewer's window, so the second copy left no main window
    // of its own.
    EXPECT_EQ(FindWindowA(kViewerClass, nullptr), m_window);
}

// A file named at the start becomes the trace file: there is no scratch file
// to move, so both reports come first, and lines are appended to the file.
TEST(ViewerStart, FileNamedOnTheCommandLineIsTheTraceFile)
{
    ASSERT_EQ(FindWindowA(kViewerClass, nullptr), nullptr) << "a trace viewer is running already";
    // TempFile makes sure the file does not exist yet, so the viewer has to create it.
    const std::string named = TempFile("qvnamed.qzt");
    TestProcess viewer("Quillmar.exe", "\"" + named + "\"");
    ASSERT_TRUE(viewer.Started()) << viewer.Error();
    HWND box = viewertest::WaitForDialog(viewer);
    ASSERT_NE(box, nullptr);
    EXPECT_NE(viewertest::MessageBoxText(box).find("could not be accessed."), std::string::npos);
    viewertest::Press(box, IDOK);
    // The button press was only posted. Without the pause the search below could find the first
    // box again.
    Sleep(200);
    box = viewertest::WaitForDialog(viewer);
    ASSERT_NE(box, nullptr);
    // Searching backwards from position 0 can match only at the start, so this checks how the
    // message begins.
    EXPECT_EQ(viewertest::MessageBoxText(box).rfind("Unable to move ", 0), 0u) << viewertest::MessageBoxText(box);
    viewertest::Press(box, IDOK);

    HWND window = viewertest::WaitForVisibleWindow(viewer, kViewerClass);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(SendRecord(window, Record(1, 0, 5, "into the named file")));
    const std::vector<std::string> lines = viewertest::ReadLines(named);
    // The one line is the record just sent: a file named at the start gets no version line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(Stamped(lines[0], "DISP", "into the named file")) << lines[0];

    // A named file is not lost when the viewer closes: nothing to ask.
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(viewer.WaitForExit(viewertest::kWaitMs));
    EXPECT_EQ(viewertest::ReadLines(named).size(), 1u);
    DeleteFileA(named.c_str());
}

const char kProductKey[] = "Software\\Quorvin Client\\CurrentVersion";
const char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quorvin Client";

// A viewer started with no product entries in the registry and with its own
// product information file beside it.
class ViewerWithProductFile : public Viewer
{
protected:
    // The registry entries are removed and the product file is written before the viewer starts,
    // because the tests look at what the start makes of them.
    void SetUp() override
    {
        RemoveProductEntries();
        m_inf = TestProcess::BinDirectory() + "\\quillmar.inf";
        ASSERT_EQ(GetFileAttributesA(m_inf.c_str()), INVALID_FILE_ATTRIBUTES) << "a product file exists already";
        ASSERT_TRUE(WritePrivateProfileStringA("Main", "ProductName", "Trace Product", m_inf.c_str()));
        ASSERT_TRUE(WritePrivateProfileStringA("Main", "Company", "Trace Company", m_inf.c_str()));
        ASSERT_TRUE(WritePrivateProfileStringA("Main", "LegalNotice", "Trace Notice", m_inf.c_str()));
        // With null for section, key and value this call flushes the cached file to disk, so
        // another process can read the entries.
        WritePrivateProfileStringA(nullptr, nullptr, nullptr, m_inf.c_str());
        Viewer::SetUp();
    }
    void TearDown() override
    {
        // The viewer ends first, so it is no longer running when its product file and registry
        // entries are removed.
        Viewer::TearDown();
        if (!m_inf.empty())
            DeleteFileA(m_inf.c_str());
        RemoveProductEntries();
    }
    // The results are ignored because the keys may not exist. Called before the start and after
    // the end, so the entries a viewer writes do not reach other tests.
    static void RemoveProductEntries()
    {
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, kProductKey);
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, kUninstallKey);
    }

    std::string m_inf;
};

TEST_F(ViewerWithProductFile, StartWritesTheProductsRegistryEntries)
{
    // The value is named after the program and holds its version as text.
    const RegValue version = ReadValue(HKEY_LOCAL_MACHINE, kProductKey, "quillmar.exe");
    ASSERT_TRUE(version.found);
    EXPECT_EQ(version.type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(version.Text(), "4.0.4.1");
    EXPECT_EQ(ReadValue(HKEY_LOCAL_MACHINE, kUninstallKey, "DisplayName").Text(), "Quorvin Client");
}

TEST_F(ViewerWithProductFile, AboutBoxShowsTheProductFileAndTheVersion)
{
    PostMessageA(m_window, WM_COMMAND, MAKEWPARAM(0xE140, 0), 0);
    HWND about = viewertest::WaitForDialog(*m_viewer);
    ASSERT_NE(about, nullptr);
    // Reads one text field of the dialog, up to 127 characters.
    auto text = [&](int id) {
        char buffer[128] = {};
        GetDlgItemTextA(about, id, buffer, sizeof buffer);
        return std::string(buffer);
    };
    EXPECT_EQ(text(1011), "Trace Product");
    EXPECT_EQ(text(1012), "Trace Company");
    EXPECT_EQ(text(1013), "Version: 4.0.4.1");
    // The product file holds just "Trace Notice"; the viewer adds the label in front.
    EXPECT_EQ(text(1014), "Copyright: Trace Notice");
    viewertest::Press(about, IDOK);
}

TEST_F(Viewer, LinesFromAnotherProcessAreStampedTaggedAndAppended)
{
    std::vector<std::string> lines = viewertest::ReadLines(kTraceFile);
    ASSERT_EQ(lines, std::vector<std::string>{kVersionLine});

    ASSERT_TRUE(SendRecord(m_window, Record(1, 0, 5, "A\r\nB")));
    // Not for the viewer, or not a whole record: nothing is added.
    ASSERT_TRUE(SendRecord(m_window, Record(1, 0, 5, "short", 271)));
    // Destination 5 is an emulator's number, and command 4 below is not a trace line, so neither
    // is stored. Destination -1 addresses everyone, the viewer included, so that record is.
    ASSERT_TRUE(SendRecord(m_window, Record(1, 5, 5, "to the display emulator")));
    ASSERT_TRUE(SendRecord(m_window, Record(4, 0, 5, "ping")));
    ASSERT_TRUE(SendRecord(m_window, Record(1, -1, 25, "from an unknown source")));
    // Fills the text field to its last byte with no terminating zero: the viewer must stop at the
    // end of the record.
    const std::string full(256, 'Z');
    ASSERT_TRUE(SendRecord(m_window, Record(1, 0, 6, full)));

    lines = viewertest::ReadLines(kTraceFile);
    // The version line and three of the six records sent.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], kVersionLine);
    EXPECT_TRUE(Stamped(lines[1], "DISP", "A  B")) << lines[1];
    EXPECT_TRUE(Stamped(lines[2], "UNKN", "from an unknown source")) << lines[2];
    EXPECT_TRUE(Stamped(lines[3], "PRT ", full)) << lines[3];
    // The list shows what the file holds.
    EXPECT_EQ(SendMessageA(TraceList(), LB_GETCOUNT, 0, 0), 4);
}

// The visible dialog of the viewer with that caption.
HWND WaitForDialogTitled(const TestProcess& process, const std::string& title)
{
    // A dialog with another caption does not end the search. Each inner search lasts about 100 ms,
    // so the caption is looked at again until the overall time is up.
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < viewertest::kWaitMs) {
        HWND dialog = viewertest::WaitForDialog(process, 100);
        if (dialog && WindowText(dialog) == title)
            return dialog;
    }
    return nullptr;
}

// A hidden window counts as gone as well as a destroyed one. Messages are pumped during the wait,
// so windows of the test process keep answering.
bool WaitUntilGone(HWND window)
{
    const DWORD start = GetTickCount();
    while (IsWindow(window) && IsWindowVisible(window)) {
        if (GetTickCount() - start > viewertest::kWaitMs)
            return false;
        PumpMessagesFor(50);
    }
    return true;
}

// Print Setup chooses the PDF printer; Print then puts every line on paper
// as the trace file has it, over as many pages as the lines need.
TEST_F(Viewer, PrintPutsTheTraceLinesOnThePdfPrinter)
{
    constexpr int kLines = 120;  // more than an A4 page holds at 9 points
    for (int i = 1; i <= kLines; ++i)
        ASSERT_TRUE(SendRecord(m_window, Record(1, -1, 5, "printed line " + std::to_string(i) + " end")));

    Command(kFilePrintSetup);
    HWND setup = WaitForDialogTitled(*m_viewer, "Print Setup");
    ASSERT_NE(setup, nullptr);
    viewertest::Press(setup, IDOK);
    // Print Setup is modal, so it has to be gone before the Print command can open its own dialog.
    ASSERT_TRUE(WaitUntilGone(setup));

    PdfJobs jobs;
    ASSERT_FALSE(jobs.Directory().empty());
    Command(kFilePrint);
    HWND print = WaitForDialogTitled(*m_viewer, "Print");
    ASSERT_NE(print, nullptr);
    EXPECT_NE(WindowText(GetDlgItem(print, 0x0473)).find("PDF"), std::string::npos);  // the printer box
    viewertest::Press(print, IDOK);

    std::string text;
    // Waits for the job that contains the last line sent and also fetches its text for the checks
    // below.
    const std::string pdf = jobs.WaitForJobWith("printed line " + std::to_string(kLines) + " end", &text, 60000);
    ASSERT_FALSE(pdf.empty()) << "no PDF job in " << jobs.Directory();
    const std::vector<std::string> lines = viewertest::ReadLines(kTraceFile);
    // The version line comes on top of the 120 lines sent.
    ASSERT_EQ(lines.size(), static_cast<size_t>(kLines + 1));
    // Each line as the file has it, in order; a form feed between the pages.
    size_t at = 0;
    for (const std::string& line : lines) {
        // Each search starts behind the previous match, so a line printed out of order is not
        // found even if it is somewhere in the text.
        const size_t found = text.find(line, at);
        ASSERT_NE(found, std::string::npos) << line;
        at = found + line.size();
    }
    // The first line before the first form feed and the last one after it show that the printout
    // really runs over more than one page.
    const size_t pageBreak = text.find('\f');
    ASSERT_NE(pageBreak, std::string::npos);
    EXPECT_LT(text.find("printed line 1 end"), pageBreak);
    EXPECT_GT(text.find("printed line " + std::to_string(kLines) + " end"), pageBreak);
    DeleteFileA(pdf.c_str());
}

TEST_F(Viewer, ToolbarButtonUnderThePointerExplainsItselfInTheStatusBar)
{
    HWND toolbar = GetDlgItem(m_window, 0xE800);
    HWND status = GetDlgItem(m_window, 0xE801);
    ASSERT_NE(toolbar, nullptr);
    ASSERT_NE(status, nullptr);
    // The count includes separators as well as buttons, and so does the index used below.
    EXPECT_EQ(SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0), 13);
    // The Ping button, eleventh of the thirteen entries.
    SendMessageA(toolbar, TB_SETHOTITEM, 10, 0);
    char text[128] = {};
    // The system copies the buffer of WM_GETTEXT between processes, so a local buffer works
    // although the status bar belongs to the viewer.
    SendMessageA(status, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "Ping all the comms stacks");
}

TEST_F(Viewer, MarkTraceAddsAMarkLine)
{
    Command(kMarkTrace);
    // The command was only posted, so the line must be awaited before it can be counted.
    ASSERT_TRUE(viewertest::WaitForText(kTraceFile, "Mark Trace"));
    EXPECT_EQ(CountStamped(viewertest::ReadLines(kTraceFile), "MARK", "Mark Trace"), 1);
}

TEST_F(Viewer, PingReachesTheEmulatorAndItsAnswerIsStored)
{
    Emulator display("display", "Session A", "qvping.rec");
    ASSERT_NE(display.window, nullptr);
    // An emulator that finds the viewer at its start traces at once.
    ASSERT_TRUE(viewertest::WaitForText(kTraceFile, "Tracer Detected, Default Options Applied"));

    Command(kTracePing);
    // The answer comes from another process and arrives some time after the command, so it is
    // awaited before the file is read.
    ASSERT_TRUE(viewertest::WaitForText(kTraceFile, "PING Return"));
    const std::vector<std::string> lines = viewertest::ReadLines(kTraceFile);
    EXPECT_EQ(CountStamped(lines, "TRC ", "PING Send"), 1);
    EXPECT_EQ(CountStamped(lines, "DISP", "PING Return"), 1);
    EXPECT_EQ(CountStamped(lines, "DISP", "Tracer Detected, Default Options Applied"), 1);
    const std::vector<::Command> commands = CommandsIn(display.records);
    ASSERT_EQ(commands.size(), 1u);
    // Command 4 is the ping, sent to destination -1 from origin 0 without options. The size check
    // above also shows that nothing else was sent.
    EXPECT_EQ(commands[0], (::Command{4, -1, 0, 0}));
}

TEST_F(Viewer, PingWithoutEmulatorsWarnsAndStillRecordsItself)
{
    Command(kTracePing);
    HWND box = viewertest::WaitForDialog(*m_viewer);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(viewertest::MessageBoxText(box), "Warning:\nThere are no active emulators to send this command to.");
    viewertest::Press(box, IDOK);
    // The ping is stored as the viewer's own line although there was no emulator to receive it.
    EXPECT_EQ(CountStamped(viewertest::ReadLines(kTraceFile), "TRC ", "PING Send"), 1);
}

TEST_F(Viewer, HungEmulatorDoesNotHangTheViewer)
{
    Emulator hung("hung", "Hung Session", "qvhung.rec");
    ASSERT_NE(hung.window, nullptr);
    // Both commands wait in the viewer's queue and are handled in turn, so the mark line can
    // appear only after the ping has returned.
    Command(kTracePing);
    Command(kMarkTrace);
    // The emulator sleeps for a minute inside the ping; the viewer gives up
    // waiting and carries on with the next command long before that.
    EXPECT_TRUE(viewertest::WaitForText(kTraceFile, "Mark Trace"));
    EXPECT_EQ(CountStamped(viewertest::ReadLines(kTraceFile), "TRC ", "PING Send"), 1);
    EXPECT_TRUE(hung.program.IsRunning());
}

// A display and a printer emulator stand-in started beside the viewer.
class ViewerWithEmulators : public Viewer
{
protected:
    void SetUp() override
    {
        Viewer::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function. Without this check the
        // emulators would be started beside a viewer that is not there.
        if (HasFatalFailure())
            return;
        m_emulators = std::make_unique<EmulatorPair>("qvpair");
        ASSERT_TRUE(m_emulators->Running());
    }
    void TearDown() override
    {
        // The emulators end before the viewer, so closing the viewer has none of them left to send
        // a stop to. After an early return from SetUp the pointer is null and reset does nothing.
        m_emulators.reset();
        Viewer::TearDown();
    }

    std::unique_ptr<EmulatorPair> m_emulators;
};

TEST_F(ViewerWithEmulators, StopReachesEveryEmulatorAndClosingSendsStopAgain)
{
    Emulator& display = m_emulators->display;
    Emulator& printer = m_emulators->printer;

    Command(kTraceStop);
    // Each emulator is a process of its own and writes its own record, so both are awaited
    // separately.
    ASSERT_TRUE(WaitForCommandCount(display.records, 1));
    ASSERT_TRUE(WaitForCommandCount(printer.records, 1));
    ASSERT_TRUE(viewertest::WaitForText(kTraceFile, "PRT , "));
    const std::vector<std::string> lines = viewertest::ReadLines(kTraceFile);
    EXPECT_EQ(CountStamped(lines, "DISP", "Trace OFF"), 1);
    EXPECT_EQ(CountStamped(lines, "PRT ", "Trace OFF"), 1);

    Close();
    // With the viewer gone, no further command can follow and the record files can be checked for
    // their exact content.
    EXPECT_FALSE(m_viewer->IsRunning());
    for (const std::string* records : {&display.records, &printer.records}) {
        const std::vector<::Command> commands = CommandsIn(*records);
        // One stop from the menu command and one from closing, both addressed to -1.
        ASSERT_EQ(commands.size(), 2u);
        EXPECT_EQ(commands[0], (::Command{3, -1, 0, 0}));
        EXPECT_EQ(commands[1], (::Command{3, -1, 0, 0}));
    }
}

TEST_F(ViewerWithEmulators, OptionsDialogSendsOneStartPerChosenPair)
{
    Emulator& display = m_emulators->display;
    Emulator& printer = m_emulators->printer;

    Command(kTraceStart);
    HWND dialog = viewertest::WaitForDialog(*m_viewer);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(WindowText(dialog), "Send Trace Options");
    HWND sources = GetDlgItem(dialog, 1001);
    HWND emulators = GetDlgItem(dialog, 1000);
    HWND ok = GetDlgItem(dialog, IDOK);
    EXPECT_EQ(SendMessageA(sources, LB_GETCOUNT, 0, 0), 17);
    // Emulators of other programs may be listed too, so two is the lower limit.
    ASSERT_GE(SendMessageA(emulators, LB_GETCOUNT, 0, 0), 2);
    // The five option boxes start checked except 1004 and 1006. The test leaves them so, and this
    // state is what arrives as options 13 below.
    for (int id = 1003; id <= 1007; ++id)
        EXPECT_EQ(IsDlgButtonChecked(dialog, id), (id == 1004 || id == 1006) ? 0u : 1u) << id;

    // LB_SETSEL does not notify the parent, so the selection message is sent by hand. Without it
    // the dialog would not learn of the choice and would leave the OK button as it was.
    auto select = [&](HWND box, int index, int id) {
        SendMessageA(box, LB_SETSEL, TRUE, index);
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
    };
    EXPECT_FALSE(IsWindowEnabled(ok));
    // Display Emulator, Printer Emulator and Session Server.
    select(sources, 0, 1001);
    select(sources, 1, 1001);
    select(sources, 5, 1001);
    EXPECT_FALSE(IsWindowEnabled(ok)) << "no emulator chosen yet";
    const int emulatorCount = static_cast<int>(SendMessageA(emulators, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < emulatorCount; ++i)
        select(emulators, i, 1000);
    EXPECT_TRUE(IsWindowEnabled(ok));

    viewertest::Press(dialog, IDOK);
    // Three sources for each chosen emulator make three start commands per record file.
    ASSERT_TRUE(WaitForCommandCount(display.records, 3));
    ASSERT_TRUE(WaitForCommandCount(printer.records, 3));
    for (const std::string* records : {&display.records, &printer.records}) {
        const std::vector<::Command> commands = CommandsIn(*records);
        ASSERT_EQ(commands.size(), 3u);
        // Command 2 is the start. The list entries 0, 1 and 5 stand for sources 5, 6 and 4, and
        // the commands follow the order of the list, not of the numbers.
        EXPECT_EQ(commands[0], (::Command{2, 5, 0, 13}));
        EXPECT_EQ(commands[1], (::Command{2, 6, 0, 13}));
        EXPECT_EQ(commands[2], (::Command{2, 4, 0, 13}));
    }
    // Each emulator obeys the start meant for its own source.
    char expected[64];
    // The viewer's handle and the options both appear in upper-case hex, so options 13 reads as D.
    wsprintfA(expected, "Trace ON, Trace Wnd: %X, Options: D",
              static_cast<unsigned>(reinterpret_cast<UINT_PTR>(m_window)));
    ASSERT_TRUE(viewertest::WaitForText(kTraceFile, "PRT , "));
    const std::vector<std::string> lines = viewertest::ReadLines(kTraceFile);
    // Each emulator received three starts but reports a single "Trace ON", the one for its own
    // source.
    EXPECT_EQ(CountStamped(lines, "DISP", expected), 1);
    EXPECT_EQ(CountStamped(lines, "PRT ", expected), 1);
}

// A visible dialog of the process for which the test holds: the file dialog
// stays visible beneath the boxes it raises.
template <typename Test>
HWND WaitForDialogWhere(const TestProcess& process, Test test, DWORD ms = viewertest::kWaitMs)
{
    const DWORD start = GetTickCount();
    for (;;) {
        for (HWND window : process.TopLevelWindows()) {
            char name[16] = {};
            GetClassNameA(window, name, sizeof name);
            // A dialog that has raised a modal box is disabled while the box is open, so the test
            // for enabled windows passes over it and reaches the box on top.
            if (lstrcmpA(name, "#32770") == 0 && IsWindowVisible(window) && IsWindowEnabled(window) && test(window))
                return window;
        }
        // Ends early when the process has gone, since no dialog can appear then. The check comes
        // after a search, so even a limit of 0 looks once.
        if (GetTickCount() - start >= ms || !process.IsRunning())
            return nullptr;
        PumpMessagesFor(50);
    }
}

// Save As onto a file that can be neither replaced nor opened: both errors
// are shown, and the lines stay in the list and in the scratch file.
TEST_F(Viewer, FailedSaveAsKeepsEveryLineInTheListAndTheFile)
{
    ASSERT_TRUE(SendRecord(m_window, Record(1, 0, 5, "first")));
    ASSERT_TRUE(SendRecord(m_window, Record(1, 0, 6, "second")));
    const std::string held = TempFile("qvheld.qzt");
    // Creates an empty file and keeps it open with share mode 0. It exists, so the dialog asks
    // about replacing it, and it is locked, so both the rename and the open fail.
    HANDLE lock = CreateFileA(held.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);

    Command(0xE104); // File Save As
    // The file name box is cmb13 in the explorer-style dialog, edt1 in older ones.
    HWND files = WaitForDialogWhere(*m_viewer, [](HWND d) { return GetDlgItem(d, 0x47c) || GetDlgItem(d, 0x480); });
    ASSERT_NE(files, nullptr);
    for (int id : {0x47c, 0x480}) {
        // Whichever of the two boxes the dialog has gets the full path, so the folder it happens
        // to show does not matter.
        if (HWND box = GetDlgItem(files, id))
            SendMessageA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(held.c_str()));
    }
    viewertest::Press(files, IDOK);
    // The question about replacing the file is recognized by its Yes button.
    HWND replace = WaitForDialogWhere(*m_viewer, [](HWND d) { return GetDlgItem(d, IDYES) != nullptr; });
    ASSERT_NE(replace, nullptr);
    viewertest::Press(replace, IDYES);

    // The failed rename, then the failed open.
    for (int report = 0; report < 2; ++report) {
        HWND box = WaitForDialogWhere(*m_viewer, [](HWND d) {
            return viewertest::MessageBoxText(d).find("could not be accessed.") != std::string::npos;
        });
        ASSERT_NE(box, nullptr) << "report " << report;
        // The message must begin with the path of the file that failed, here the target and not
        // the scratch file.
        EXPECT_EQ(viewertest::MessageBoxText(box).rfind(held, 0), 0u) << viewertest::MessageBoxText(box);
        viewertest::Press(box, IDOK);
        // Wait for this box to go before looking for the next.
        const DWORD start = GetTickCount();
        // The press was only posted, so the next round could otherwise find this same box and
        // count one report twice.
        while (IsWindow(box) && GetTickCount() - start < viewertest::kWaitMs)
            PumpMessagesFor(50);
    }

    // Sent after the failure to show that the scratch file still takes new lines.
    ASSERT_TRUE(SendRecord(m_window, Record(1, 0, 5, "third")));
    const std::vector<std::string> lines = viewertest::ReadLines(kTraceFile);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], kVersionLine);
    EXPECT_TRUE(Stamped(lines[1], "DISP", "first")) << lines[1];
    EXPECT_TRUE(Stamped(lines[2], "PRT ", "second")) << lines[2];
    EXPECT_TRUE(Stamped(lines[3], "DISP", "third")) << lines[3];
    EXPECT_EQ(SendMessageA(TraceList(), LB_GETCOUNT, 0, 0), 4);
    CloseHandle(lock);
    // Read after the lock is released, because an open refused by the lock would also look like an
    // empty file.
    EXPECT_EQ(viewertest::ReadAll(held), "");
    DeleteFileA(held.c_str());
}

TEST_F(Viewer, FileErrorIsReportedOnceUntilTheFileWorksAgain)
{
    // Share mode 0 shuts the viewer out of its own trace file while the handle is open.
    auto hold = [] {
        return CreateFileA(kTraceFile, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    };
    HANDLE held = hold();
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    // The first failing line raises the report inside the sender's wait.
    std::thread first([&] { SendRecord(m_window, Record(1, 0, 5, "one")); });
    // The sending thread stays blocked until the box is answered, which leaves this thread free to
    // find the box and press its button.
    HWND box = viewertest::WaitForDialog(*m_viewer);
    ASSERT_NE(box, nullptr);
    const std::string text = viewertest::MessageBoxText(box);
    EXPECT_NE(text.find("untitled.qzt"), std::string::npos) << text;
    EXPECT_NE(text.find("could not be accessed.\nSHARE.EXE was not loaded, or a shared region was locked."),
              std::string::npos)
        << text;
    viewertest::Press(box, IDOK);
    // Comes after the press: before it, the sender is still held by the open box.
    first.join();

    // Further failures are not reported again: the senders are not held.
    EXPECT_TRUE(SendRecord(m_window, Record(1, 0, 5, "two"), 5000));
    EXPECT_TRUE(SendRecord(m_window, Record(1, 0, 5, "three"), 5000));
    // A short wait is enough, as both sends have returned and a report would have held them.
    EXPECT_EQ(viewertest::WaitForDialog(*m_viewer, 500), nullptr);

    CloseHandle(held);
    ASSERT_TRUE(SendRecord(m_window, Record(1, 0, 5, "four")));
    std::vector<std::string> lines = viewertest::ReadLines(kTraceFile);
    // The version line and "four": the three lines sent while the file was held are not added
    // afterwards.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(Stamped(lines[1], "DISP", "four")) << lines[1];
    // Every line stays in the list.
    EXPECT_EQ(SendMessageA(TraceList(), LB_GETCOUNT, 0, 0), 5);

    // Once the file worked again, a new failure is reported again.
    held = hold();
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    std::thread fifth([&] { SendRecord(m_window, Record(1, 0, 5, "five")); });
    box = viewertest::WaitForDialog(*m_viewer);
    // Must not leave the test here: destroying a thread that has not been joined ends the whole
    // program.
    EXPECT_NE(box, nullptr);
    if (box)
        viewertest::Press(box, IDOK);
    fifth.join();
    // Released only after the sender has finished, so its line is certain to meet the held file.
    CloseHandle(held);
}
