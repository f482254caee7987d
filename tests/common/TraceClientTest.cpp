/*
 * Tests the trace client against a viewer in a separate process, which records what it receives.
 * Commands go straight into TraceOnCopyData, as if a window message had brought them; replies and
 * trace lines travel to the viewer and are read back through Entries, Records and Texts. All of it
 * turns on the one state behind TraceState, so tests reset that state before and after they use
 * it. Further tests cover source names, format copying and record checks without a viewer, and the
 * last ones read the message box of ReportSystemError from a second thread.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "RecordingViewer.h"
#include "common/TraceClient.h"

namespace {

// The result points at the caller's record and does not copy it, so the record must outlive the
// structure. That is why it is taken by a non-const reference, which a temporary cannot bind to.
COPYDATASTRUCT CommandData(TraceRecord& r)
{
    COPYDATASTRUCT cds;
    cds.dwData = 1;
    cds.cbData = sizeof(r);
    cds.lpData = &r;
    return cds;
}

TraceRecord Command(int32_t command, int32_t destination, uint32_t options = 0)
{
    TraceRecord r = {};
    r.Command = command;
    r.Destination = destination;
    r.Origin = 0;
    r.Options = options;
    return r;
}

// The viewer is a member, so it is started before SetUp and lives until after TearDown; no test
// can leave the state pointing at a viewer that has already been destroyed.
class TraceClientProcess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TraceState() = TraceClientState{};
        ASSERT_NE(viewer_.Window(), nullptr) << "trace_recorder.exe did not start";
    }
    void TearDown() override { TraceState() = TraceClientState{}; }

    // Plays the part of a viewer that sends a command. Without an explicit sender the recording
    // viewer's window is used, so replies land where the test can read them.
    BOOL Send(TraceSourceId id, int32_t command, int32_t destination, uint32_t options = 0,
              HWND sender = nullptr)
    {
        TraceRecord r = Command(command, destination, options);
        COPYDATASTRUCT cds = CommandData(r);
        return TraceOnCopyData(id, sender ? sender : viewer_.Window(), &cds);
    }

    RecordingViewer viewer_;
};

TEST_F(TraceClientProcess, DetectSendsOneDefaultLineRecord)
{
    TraceDetect(TraceSourceDisplay);

    std::vector<RecordingViewer::Entry> entries = viewer_.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Kind, 1u);
    // The 272 bytes are the 256-byte text and 16 bytes of number fields.
    ASSERT_EQ(entries[0].Data.size(), 272u);
    TraceRecord r = viewer_.Records().at(0);
    EXPECT_EQ(r.Command, 1);
    EXPECT_EQ(r.Destination, 0);
    EXPECT_EQ(r.Origin, 5);
    EXPECT_EQ(r.Options, 0u);
    const char expected[] = "Tracer Detected, Default Options Applied";
    EXPECT_EQ(std::string(r.Text), expected);
    // sizeof counts the terminator, so the check starts just behind it, at byte 41, and runs to
    // the end of the text field. Stack leftovers in the record would show up here.
    for (size_t i = sizeof(expected); i < sizeof(r.Text); ++i)
        ASSERT_EQ(r.Text[i], 0) << "record not zeroed at text byte " << i;
    EXPECT_TRUE(TraceEnabled());
    // 13 is 8 + 4 + 1. It contains the 0x08 bit, without which TracePrintf stays silent, so
    // detection alone is enough to trace lines.
    EXPECT_EQ(TraceState().Options, 13u);
}

TEST_F(TraceClientProcess, CommandsAreAnsweredToTheSender)
{
    char startReply[80];
    // The reply carries the window handle as a 32-bit hexadecimal number. The cast loses nothing,
    // as Windows keeps handles to 32 significant bits even in 64-bit programs.
    std::snprintf(startReply, sizeof(startReply), "Trace ON, Trace Wnd: %X, Options: %X",
                  static_cast<unsigned>(reinterpret_cast<uintptr_t>(viewer_.Window())), 0x1Fu);

    EXPECT_TRUE(Send(TraceSourcePrinter, TraceCommandStart, TraceDestinationAll, 0x1F));
    EXPECT_TRUE(TraceState().Active);
    EXPECT_EQ(TraceState().TracerWindow, viewer_.Window());
    // Start and stop are addressed to all sources, the ping to this source's own number. Both
    // forms must be accepted.
    EXPECT_TRUE(Send(TraceSourcePrinter, TraceCommandPing, TraceSourcePrinter));
    EXPECT_TRUE(Send(TraceSourcePrinter, TraceCommandStop, TraceDestinationAll));
    EXPECT_FALSE(TraceState().Active);
    EXPECT_FALSE(TraceEnabled());

    EXPECT_EQ(viewer_.Texts(),
              (std::vector<std::string>{startReply, "PING Return", "Trace OFF"}));
    for (const TraceRecord& r : viewer_.Records()) {
        EXPECT_EQ(r.Command, 1);
        EXPECT_EQ(r.Origin, 6);
        EXPECT_EQ(r.Destination, 0);
    }
    // Nothing is traced after the stop.
    EXPECT_EQ(TracePrintf("after stop"), 0);
    EXPECT_EQ(viewer_.Records().size(), 3u);
}

TEST_F(TraceClientProcess, OnlyDebugStringsOptionOpensTracePrintf)
{
    // 0x01 lacks the 0x08 bit: the client becomes active and answers, yet TracePrintf returns 0
    // and sends nothing.
    ASSERT_TRUE(Send(TraceSourceDisplay, TraceCommandStart, TraceDestinationAll, 0x01));
    EXPECT_TRUE(TraceState().Active);
    EXPECT_EQ(TracePrintf("silent %d", 1), 0);
    EXPECT_EQ(viewer_.Records().size(), 1u); // the start reply only

    ASSERT_TRUE(Send(TraceSourceDisplay, TraceCommandStart, TraceDestinationAll, 0x08));
    EXPECT_GT(TracePrintf("line %d of %s", 2, "two"), 0);
    std::vector<std::string> texts = viewer_.Texts();
    // A start while already active is answered again, so the texts are two start replies and then
    // the line.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[2], "line 2 of two");
}

TEST_F(TraceClientProcess, StartWithNoOptionsIsAnsweredThenSilent)
{
    ASSERT_TRUE(Send(TraceSourceDisplay, TraceCommandStart, TraceDestinationAll, 0));
    Trace("not sent");
    ASSERT_EQ(viewer_.Texts().size(), 1u);
    // Only the start of the reply is compared, because the handle after it differs from run to
    // run.
    EXPECT_EQ(viewer_.Texts()[0].rfind("Trace ON, Trace Wnd: ", 0), 0u);
}

TEST_F(TraceClientProcess, LongLinesArriveAs256BytesWithoutTerminator)
{
    TraceDetect(TraceSourceDisplay);
    // 300 characters are cut to 256, and 256 fit exactly. Either way the text field is full and
    // has no room for a terminator, so it must be read with an explicit length, as below. Record 0
    // is the detection line.
    std::string arg(300, 'q');
    TracePrintf("%s", arg.c_str());
    std::string exact(256, 'x');
    TracePrintf("%s", exact.c_str());

    std::vector<TraceRecord> records = viewer_.Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(std::string(records[1].Text, 256), std::string(256, 'q'));
    EXPECT_EQ(std::string(records[2].Text, 256), exact);
}

TEST_F(TraceClientProcess, FormatIsCutAt127Characters)
{
    TraceDetect(TraceSourceDisplay);
    // 127 characters and a terminator make 128. Index 126 is therefore the last one kept, and the
    // X at index 127 must not arrive.
    std::string format(200, 'f');
    format[126] = 'E'; // last character kept
    format[127] = 'X';
    TracePrintf(format.c_str());
    std::string expected(127, 'f');
    expected[126] = 'E';
    EXPECT_EQ(viewer_.Texts().at(1), expected);
}

TEST_F(TraceClientProcess, CommandsForOtherSourcesAreIgnoredButHandled)
{
    EXPECT_TRUE(Send(TraceSourceDisplay, TraceCommandPing, TraceSourcePrinter));
    EXPECT_TRUE(Send(TraceSourceDisplay, TraceCommandStart, TraceSourcePrinter, 0x08));
    EXPECT_FALSE(TraceState().Active);
    // The command is not carried out, but the receiving source's number is still stored in the
    // state.
    EXPECT_EQ(TraceState().SourceId, TraceSourceDisplay);
    EXPECT_TRUE(viewer_.Entries().empty());
}

TEST_F(TraceClientProcess, StartFromAWindowOfAnotherClassIsRefused)
{
    HWND other = CreateWindowA("STATIC", "not a viewer", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    // TRUE says that the message was a trace command, not that tracing began. The refusal shows in
    // the state, which keeps its null window, and in the absence of any reply.
    EXPECT_TRUE(Send(TraceSourceDisplay, TraceCommandStart, TraceDestinationAll, 0x1F, other));
    DestroyWindow(other);
    EXPECT_FALSE(TraceState().Active);
    EXPECT_EQ(TraceState().TracerWindow, nullptr);
    EXPECT_FALSE(TraceEnabled());
    EXPECT_EQ(TracePrintf("leak?"), 0);
    EXPECT_TRUE(viewer_.Entries().empty());
}

TEST_F(TraceClientProcess, OtherMessagesAreRefused)
{
    TraceRecord r = Command(TraceCommandPing, TraceDestinationAll);
    struct Case
    {
        ULONG_PTR kind;
        DWORD size;
        void* data;
    } cases[] = {{2, 272, &r}, {1, 271, &r}, {1, 272, nullptr}};
    for (const Case& c : cases) {
        COPYDATASTRUCT cds{c.kind, c.size, c.data};
        EXPECT_FALSE(TraceOnCopyData(TraceSourceDisplay, viewer_.Window(), &cds))
            << c.kind << " " << c.size;
    }
    EXPECT_FALSE(TraceOnCopyData(TraceSourceDisplay, viewer_.Window(), nullptr));
    // Line records are what the client sends, not a command to it, so they are turned down just
    // like the unknown number 9.
    EXPECT_FALSE(Send(TraceSourceDisplay, TraceCommandLine, TraceDestinationAll));
    EXPECT_FALSE(Send(TraceSourceDisplay, 9, TraceDestinationAll));
    EXPECT_TRUE(viewer_.Entries().empty());
    // A longer payload is still a trace record.
    std::vector<char> longer(300, 0);
    std::memcpy(longer.data(), &r, sizeof(r));
    COPYDATASTRUCT cds{1, 300, longer.data()};
    EXPECT_TRUE(TraceOnCopyData(TraceSourceDisplay, viewer_.Window(), &cds));
    EXPECT_EQ(viewer_.Texts(), std::vector<std::string>{"PING Return"});
}

TEST_F(TraceClientProcess, NothingIsTracedWithoutASourceId)
{
    // Everything except SourceId is filled in by hand, which singles out the source number as the
    // reason for silence.
    TraceClientState& s = TraceState();
    s.Active = true;
    s.DebugStrings = true;
    s.Options = 13;
    s.TracerWindow = viewer_.Window();
    Trace("no source");
    // The result is the length of the formatted text, "no source 1" with 11 characters, even
    // though nothing reaches the viewer. A positive result is thus no proof of delivery.
    EXPECT_EQ(TracePrintf("no source %d", 1), 11);
    EXPECT_TRUE(viewer_.Entries().empty());
    // TraceOut is given its source directly and so does not depend on the stored one.
    TraceOut(TraceSourcePrinter, "direct");
    EXPECT_EQ(viewer_.Texts(), std::vector<std::string>{"direct"});
}

TEST_F(TraceClientProcess, ReportSystemErrorTracesTextAndNumber)
{
    TraceDetect(TraceSourceDisplay);
    // The last two arguments choose the output: the first of them the message box, the second the
    // trace. With both FALSE, as in the third call, no line appears.
    ReportSystemError("GetServiceSD: Open Service", ERROR_ACCESS_DENIED, FALSE, TRUE);
    // A customer-defined code has no system text.
    ReportSystemError("Ctx: Step", 0x2000ABCD, FALSE, TRUE);
    ReportSystemError("Quiet", ERROR_ACCESS_DENIED, FALSE, FALSE);

    std::vector<std::string> texts = viewer_.Texts();
    ASSERT_EQ(texts.size(), 3u);
    const std::string known = "GetServiceSD: Open Service: System Error (5): ";
    EXPECT_EQ(texts[1].rfind(known, 0), 0u) << texts[1];
    EXPECT_GT(texts[1].size(), known.size() + 2) << "no system text";
    const std::string unknown = "Ctx: Step: System Error (536914893): ";
    EXPECT_EQ(texts[2].rfind(unknown, 0), 0u) << texts[2];
    // 0x2000ABCD is 536914893 in decimal. The search starts behind the prefix, so the number must
    // occur a second time, in place of the system text.
    EXPECT_NE(texts[2].find("536914893", unknown.size()), std::string::npos) << texts[2];
}

// The viewer keeps stored lines before it answers; a viewer that stops
// answering costs the sender a bounded wait, never a freeze.
TEST(TraceClientHungViewer, SenderGoesOnWhileViewerHangs)
{
    // This test does not use the fixture, because it needs a viewer that can hang, so it resets
    // the state itself at both ends.
    TraceState() = TraceClientState{};
    RecordingViewer viewer(true);
    ASSERT_NE(viewer.Window(), nullptr);
    TraceDetect(TraceSourcePrinter);
    TracePrintf("HANG here");
    // Back here while the viewer still hangs: the line is stored, the
    // viewer has not yet been released.
    std::vector<RecordingViewer::Entry> entries = viewer.Entries();
    // The entries are the detection line and the hanging line. They must be read before Release;
    // afterwards the test could no longer tell a bounded wait from a viewer that had simply
    // answered.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(viewer.Texts().at(1), "HANG here");
    viewer.Release();
    bool released = false;
    // The viewer adds its third entry in its own time after the release, so the test polls for up
    // to about 10 seconds.
    for (int i = 0; i < 200 && !released; ++i) {
        released = viewer.Entries().size() == 3u;
        if (!released)
            Sleep(50);
    }
    EXPECT_TRUE(released);
    EXPECT_EQ(viewer.Entries().back().Kind, 0xFFFFu);
    TraceState() = TraceClientState{};
}

// Every source with its debugger prefix and its tag in the viewer, so that
// a row moved or two names swapped show at once.
TEST(TraceProtocol, SourceNames)
{
    // Tags are four characters wide, short ones filled with a blank. Sources 8 and 19 share the
    // prefix of unknown numbers but have tags of their own, so a prefix alone does not identify a
    // source.
    struct Case
    {
        TraceSourceId id;
        const char* prefix;
        const char* tag;
    } cases[] = {
        {0, "TRACER TRACE: ", "TRC "},     {1, "QELSOCK TRACE: ", "QELT"},
        {2, "VUDTLNET TRACE: ", "VUDT"},   {3, "KRN5250 TRACE: ", "KRNS"},
        {4, "Gantrell TRACE: ", "GTRL"},   {5, "KOLVAR TRACE: ", "DISP"},
        {6, "BRIMOR TRACE: ", "PRT "},     {7, "KRN5250T TRACE: ", "KRNT"},
        {8, "UNKNOWN TRACE: ", "MARK"},    {9, "VUDDSPT TRACE: ", "VUDS"},
        {10, "QELAPPC TRACE: ", "QELL"},   {11, "QELSNAS TRACE: ", "QELS"},
        {12, "DDESERVER TRACE: ", "DDE "}, {13, "DLLSERVER TRACE: ", "DLL "},
        {14, "SHELLEX TRACE: ", "SHEX"},   {15, "VUDDSPTL TRACE: ", "VUDL"},
        {16, "KRN5250L TRACE: ", "KRNL"},  {17, "IBMTWIN TRACE: ", "IBM "},
        {18, "VONDRA TRACE: ", "VND "},    {19, "UNKNOWN TRACE: ", "UNIN"},
        // Any other number.
        {20, "UNKNOWN TRACE: ", "UNKN"},   {25, "UNKNOWN TRACE: ", "UNKN"},
        {-1, "UNKNOWN TRACE: ", "UNKN"},   {-2, "UNKNOWN TRACE: ", "UNKN"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(TraceSourcePrefix(c.id), c.prefix) << c.id;
        EXPECT_STREQ(TraceSourceTag(c.id), c.tag) << c.id;
    }
}

// With no viewer running, detection leaves every part of the state as it was.
TEST(TraceProtocol, DetectWithoutAViewerChangesNothing)
{
    ASSERT_EQ(FindWindowA(TraceViewerClass, nullptr), nullptr) << "a trace viewer is running";
    TraceClientState before;
    // Values other than the defaults are set on purpose: a detection that reset the state instead
    // of leaving it alone would otherwise go unnoticed.
    before.Options = TraceOptionAsciiConvert;
    before.SourceId = TraceSourcePrinter;
    TraceState() = before;
    TraceDetect(TraceSourceDisplay);
    const TraceClientState& after = TraceState();
    EXPECT_FALSE(after.Active);
    EXPECT_FALSE(after.DebugStrings);
    EXPECT_EQ(after.Options, before.Options);
    EXPECT_EQ(after.TracerWindow, nullptr);
    EXPECT_EQ(after.SourceId, before.SourceId);
    EXPECT_FALSE(TraceEnabled());
    TraceState() = TraceClientState{};
}

TEST(TraceProtocol, FormatCopyNeverSplitsAConversion)
{
    // The size includes the terminator. "ab%ld" with size 5 has room for "ab%l", which ends inside
    // a conversion, so the copy goes back to "ab". A lone percent at the end is dropped even when
    // it fits. A partial conversion would make the later formatting read its arguments wrongly.
    struct Case
    {
        std::string format;
        size_t size;
        std::string expected;
    } cases[] = {
        {"abc", 128, "abc"},
        {"ab%ld", 5, "ab"},      // "%l" would be left
        {"ab%5.2f", 7, "ab"},    // "%5.2" would be left
        {"ab%d", 5, "ab%d"},     // fits
        {"ab%%c", 5, "ab%%"},    // an escaped percent is text
        {"ab%", 128, "ab"},
        {std::string(200, 'z'), 128, std::string(127, 'z')},
    };
    for (const Case& c : cases) {
        // The buffer must be at least as large as the largest size in the table, 128.
        char buf[128];
        CopyTraceFormat(c.format.c_str(), buf, c.size);
        EXPECT_EQ(std::string(buf), c.expected) << c.format;
    }
}

TEST(TraceProtocol, ReadRecordChecksKindSizeAndData)
{
    TraceRecord r = MakeTraceLineRecord(7, "hello");
    EXPECT_EQ(r.Command, 1);
    EXPECT_EQ(r.Origin, 7);
    EXPECT_EQ(TraceRecordTextLength(r), 5u);
    COPYDATASTRUCT good{1, 272, &r};
    TraceRecord out = {};
    EXPECT_TRUE(ReadTraceRecord(&good, &out));
    EXPECT_STREQ(out.Text, "hello");
    // 16 bytes would hold the number fields but no text, and such a record is refused.
    COPYDATASTRUCT small{1, 16, &r};
    EXPECT_FALSE(ReadTraceRecord(&small, &out));
}

} // namespace

namespace {

// Reads and closes the next message box captioned `caption`.
struct BoxWatch
{
    // The caption is filled in before the thread starts; the other two fields are written by the
    // thread and read after waiting for it.
    std::string caption;
    std::string text;
    bool seen = false;
};

// Looks for the box every 50 ms, up to 200 times, so a box that never appears ends the thread
// after about 10 seconds with seen still false.
DWORD WINAPI WatchBox(void* param)
{
    auto* w = static_cast<BoxWatch*>(param);
    for (int i = 0; i < 200; ++i) {
        // "#32770" is the window class of Windows dialogs, which message boxes share, so the
        // caption has to tell them apart.
        HWND box = FindWindowA("#32770", w->caption.c_str());
        if (box) {
            char text[512] = {};
            // The message text is the static control 0xFFFF of the box.
            GetDlgItemTextA(box, 0xFFFF, text, sizeof(text));
            w->text = text;
            w->seen = true;
            // The click is posted, not sent, so this thread does not wait while the box handles
            // it.
            PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
            return 0;
        }
        Sleep(50);
    }
    return 0;
}

// ReportSystemError does not return until its box is closed, so the watcher must already be
// running when it is called. The caption serves both as the title of the report and as the search
// key.
std::string ShownError(const char* caption, DWORD code)
{
    BoxWatch watch{caption};
    HANDLE thread = CreateThread(nullptr, 0, WatchBox, &watch, 0, nullptr);
    ReportSystemError(caption, code, TRUE, FALSE);
    // The wait is longer than the watcher's 10 seconds of polling, because the thread writes into
    // a local variable of this function.
    WaitForSingleObject(thread, 15000);
    CloseHandle(thread);
    EXPECT_TRUE(watch.seen) << caption;
    return watch.text;
}

TEST(ReportSystemError, ShowsTheSystemTextOrTheNumber)
{
    TraceState() = TraceClientState{};
    char expected[512] = {};
    // The expected text is fetched from the system in US English instead of being written out
    // here.
    ASSERT_GT(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                             ERROR_FILE_NOT_FOUND, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                             expected, sizeof(expected), nullptr),
              0u);
    std::string known = ShownError("Report Test: Open File", ERROR_FILE_NOT_FOUND);
    // The box may tidy the line ends of the text.
    EXPECT_EQ(known.substr(0, 10), std::string(expected).substr(0, 10));

    std::string unknown = ShownError("Report Test: No Text", 0x2000ABCD);
    EXPECT_NE(unknown.find("536914893"), std::string::npos) << unknown;
}

} // namespace
