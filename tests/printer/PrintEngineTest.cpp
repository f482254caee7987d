// The print emulation object on the recording double, fed by played-back
// print record files: read-ahead, record and playback, dumps, time-outs,
// cancel, host reset and destruction.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../commonui/BoxWatcher.h"
#include "EbcdicFixture.h"
#include "PrintEngineRig.h"
#include "TraceSink.h"

namespace {

// Drives the whole IBMPRINT object through EngineRig. Most tests turn records into a temporary
// file, play it back, and call Tick, which runs PrintIdle once and then moves the test clock on by
// 50 ms. The results are read from three places: the bytes the interpreter consumed, the text runs
// and call log of the recording GDI double, and the trace lines. A rig must be gone before the
// next one plays, since both use the same file path and the open handle denies writing.
constexpr uint8_t NL = 0x15;

std::vector<uint8_t> Bytes(size_t n, uint8_t b) {
    return std::vector<uint8_t>(n, b);
}

size_t CountLines(const std::string& text) {
    const auto& lines = TraceSink::Lines();
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), text));
}

bool HasLinePrefix(const std::string& prefix) {
    for (const std::string& l : TraceSink::Lines())
        if (l.compare(0, prefix.size(), prefix) == 0) return true;
    return false;
}

// A job of numbered lines, cut into blocks of 272 bytes.
std::vector<uint8_t> NumberedJob(int lines) {
    Stream s;
    // Counting from 1001 keeps each line at ten bytes, nine characters and the line end, for up to
    // 8999 lines. Sixty lines make 600 bytes.
    for (int i = 1; i <= lines; ++i) s("LINE " + std::to_string(1000 + i))({NL});
    return s.bytes;
}

std::vector<PrintRecord> Blocks(const std::vector<uint8_t>& job, int retries = 0) {
    std::vector<PrintRecord> out;
    // The last block takes what is left: 600 bytes become blocks of 272, 272 and 56.
    for (size_t at = 0; at < job.size(); at += kPrintDataBlockMax) {
        size_t n = std::min<size_t>(kPrintDataBlockMax, job.size() - at);
        out.push_back({retries, std::vector<uint8_t>(job.begin() + at, job.begin() + at + n)});
    }
    return out;
}

// What the interpreter leaves of consumed bytes: the text handler puts each
// character's translation in its place.
std::vector<uint8_t> AsConsumed(const std::vector<uint8_t>& job, const IBMPRINT& p) {
    std::vector<uint8_t> out = job;
    // Bytes below 0x40, such as the line end 0x15, stay as they are. The mapping does not parse
    // commands, so it fits only jobs of plain text and line ends.
    for (uint8_t& b : out)
        if (b >= 0x40) b = p.xlateTable[b];
    return out;
}

std::vector<std::string> VisibleRuns(const RecordingGdi& gdi) {
    std::vector<std::string> out;
    for (const TextRun& r : gdi.runs) out.push_back(r.Visible());
    return out;
}

}  // namespace

TEST(PrintReadAhead, LoneBlockIsHeldBackFiveTicksThenPrinted) {
    TraceSink trace(TraceSourcePrinter);
    EngineRig rig;
    rig.Play(RecordBytes({{0, Bytes(100, 0xC1)}}));
    rig.Tick();
    // Of the 100 bytes 50 are presented; the other 50 stay behind as look-ahead for a command that
    // might run over the edge.
    EXPECT_EQ(rig.p->length, 50);
    // With no further block to serve as look-ahead, the engine waits, presenting nothing and
    // tracing one numbered miss per tick.
    for (int i = 1; i <= 5; ++i) {
        rig.Tick();
        EXPECT_EQ(rig.p->length, 0) << "tick " << i;
    }
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(CountLines("Missed, Try" + std::to_string(i)), 1u) << i;
    std::vector<uint8_t> rest = rig.Tick();
    // After the fifth miss the held tail is presented without any look-ahead.
    EXPECT_EQ(rig.p->length, 50);
    EXPECT_EQ(rest, std::vector<uint8_t>(50, 'A'));
    EXPECT_FALSE(HasLinePrefix("Missed, Try6"));
}

TEST(PrintReadAhead, CommandEndingInTheLookAheadIsInterpretedWhole) {
    TraceSink trace(TraceSourcePrinter);
    // 46 bytes of text, then a 14-byte command from 46 to 60: the first 50
    // bytes are presented, so it ends 10 bytes into the look-ahead.
    Stream s;
    // The length byte 0x0C is 12 and counts itself and the 11 bytes after it; with the two bytes
    // before it the command is 14 bytes long.
    s(std::string(46, 'A'))({0x2B, 0xFE, 0x0C, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})("XYZ")({NL});
    // 64 bytes are in the stream by now, so 35 letters and a line end fill it to exactly 100.
    s(std::string(100 - s.bytes.size() - 1, 'B'))({NL});
    ASSERT_EQ(s.bytes.size(), 100u);
    EngineRig rig;
    rig.Play(RecordBytes({{0, s.bytes}}));
    rig.Tick();
    // The cursor passes the 50 presented bytes and stops where the command ends, not at the end of
    // the look-ahead.
    EXPECT_EQ(rig.p->stretchCursor, 60u);
    // The next stretch has to begin right behind the command; a start at byte 50 would print
    // command data as text.
    EXPECT_EQ(rig.TickToEnd().front(), 'X');
    EXPECT_FALSE(HasLinePrefix(" !!! IBM Exception"));
    std::vector<std::string> runs = VisibleRuns(*rig.gdi);
    ASSERT_EQ(runs.size(), 2u);
    // The command does not split the line: the text on both sides of it comes out as one run.
    EXPECT_EQ(runs[0], std::string(46, 'A') + "XYZ");
}

TEST(PrintReadAhead, NoDeviceContextLosesAndRepeatsNothing) {
    std::vector<uint8_t> job = NumberedJob(60);
    std::vector<std::string> reference;
    {
        // An uninterrupted run supplies the reference output. The inner scope closes and deletes
        // its file before the second rig writes the same path.
        EngineRig rig;
        rig.Play(RecordBytes(Blocks(job)));
        EXPECT_EQ(rig.TickToEnd(), AsConsumed(job, *rig.p));
        reference = VisibleRuns(*rig.gdi);
    }
    EngineRig rig;
    rig.Play(RecordBytes(Blocks(job)));
    std::vector<uint8_t> used = rig.Tick();
    // The context goes away after one stretch has been consumed, so the job is stopped in the
    // middle.
    rig.gdi->hasDeviceContext = false;
    for (int i = 0; i < 10; ++i) {
        std::vector<uint8_t> none = rig.Tick();
        EXPECT_TRUE(none.empty()) << "tick " << i;
        // Reading ahead must stop at the buffer's size while nothing is being consumed.
        EXPECT_LE(rig.p->HeldLength(), kMainBufferSize);
    }
    rig.gdi->hasDeviceContext = true;
    std::vector<uint8_t> rest = rig.TickToEnd();
    used.insert(used.end(), rest.begin(), rest.end());
    // Equal bytes show that nothing was skipped or interpreted twice; equal runs show the same for
    // the printed text.
    EXPECT_EQ(used, AsConsumed(job, *rig.p));
    EXPECT_EQ(VisibleRuns(*rig.gdi), reference);
}

TEST(PrintReadAhead, TailPresentedWithoutDeviceContextIsKeptForTheNextBlock) {
    // The tail of the first block is presented alone after five misses, on
    // a tick without a device context; the second block comes much later.
    std::vector<uint8_t> first = Stream()(std::string(49, 'A'))({NL})(std::string(49, 'B'))({NL}).bytes;
    std::vector<uint8_t> second = Stream()("CC")({NL}).bytes;
    EngineRig rig;
    // The 30 retries, replayed because of the option, keep the second block away while the tail of
    // the first is being tried.
    rig.Play(RecordBytes({{0, first}, {30, second}}), kReplayRetries);
    std::vector<uint8_t> used = rig.Tick();
    // The first tick consumed the A line, 50 bytes; these five use up the misses for the B line.
    for (int i = 0; i < 5; ++i) rig.Tick();
    rig.gdi->hasDeviceContext = false;
    // The tail is due on these ticks, but without a device context it must remain held.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(rig.Tick().empty());
    rig.gdi->hasDeviceContext = true;
    std::vector<uint8_t> rest = rig.TickToEnd();
    used.insert(used.end(), rest.begin(), rest.end());
    std::vector<uint8_t> job = first;
    job.insert(job.end(), second.begin(), second.end());
    EXPECT_EQ(used, AsConsumed(job, *rig.p));
    EXPECT_EQ(VisibleRuns(*rig.gdi), std::vector<std::string>({std::string(49, 'A'), std::string(49, 'B'), "CC"}));
}

TEST(PrintDump, LeavingHexDumpMidJobRestoresThePageOnly) {
    std::vector<uint8_t> job = NumberedJob(60);
    EngineRig rig;
    // The first two values are the page's width and height in pixels, the last two its resolution:
    // 11 by 8.5 inches at 300 dpi.
    rig.gdi->metrics = {3300, 2550, 300, 300};
    rig.Play(RecordBytes(Blocks(job)));
    // Every host byte goes through once: printed, dumped, or printed after.
    std::vector<uint8_t> all = rig.Tick();
    std::vector<uint8_t> second = rig.Tick();
    all.insert(all.end(), second.begin(), second.end());
    // Copies only the page state out of the engine, to compare after the dump.
    PageState before = *rig.p;
    int32_t line = rig.p->currentLine;
    rig.p->SetDumpMode(kDumpHex);
    // 1440 / 180 = 8 lines per inch.
    EXPECT_EQ(rig.p->twpLineHeight, 180);
    EXPECT_EQ(rig.p->charactersPerInch, 15);
    // 2550 * 8 / 300 = 68 lines, so the last line, counted from zero, is 67.
    EXPECT_EQ(rig.p->maxPrintLine, 2550 * 8 / 300 - 1);
    // 3300 * 15 / 300 = 165 columns, so the last position is 164.
    EXPECT_EQ(rig.p->maxPrintPosition, 3300 * 15 / 300 - 1);
    std::vector<uint8_t> dumped = rig.Tick();
    EXPECT_FALSE(dumped.empty());
    dumped = AsConsumed(dumped, *rig.p);  // the dump leaves the bytes as they came
    all.insert(all.end(), dumped.begin(), dumped.end());
    rig.p->SetDumpMode(kDumpNone);
    // The dump printed lines of its own, yet position, line height, pitch and limits must all be
    // back at their values from before it.
    EXPECT_EQ(rig.p->twpPosY, before.twpPosY);
    EXPECT_EQ(rig.p->twpLineHeight, before.twpLineHeight);
    EXPECT_EQ(rig.p->charactersPerInch, before.charactersPerInch);
    EXPECT_EQ(rig.p->maxPrintLine, before.maxPrintLine);
    EXPECT_EQ(rig.p->maxPrintPosition, before.maxPrintPosition);
    EXPECT_EQ(rig.p->currentLine, line);
    std::vector<uint8_t> rest = rig.TickToEnd();
    all.insert(all.end(), rest.begin(), rest.end());
    // The dump replaces printing for the bytes it shows, and the job goes on with the byte after
    // them.
    EXPECT_EQ(all, AsConsumed(job, *rig.p));
}

struct HexDumpCase {
    std::vector<uint8_t> block;
    std::vector<std::string> lines;  // the runs, trailing blanks cut
};

class PrintHexDump : public ::testing::TestWithParam<HexDumpCase> {};

TEST_P(PrintHexDump, PrintsHexAndTextColumnsThenABlankLine) {
    const HexDumpCase& c = GetParam();
    EngineRig rig;
    rig.gdi->metrics = {3300, 2550, 300, 300};
    rig.p->SetXlateTable(1);
    rig.p->SetDumpMode(kDumpHex);
    // Clearing after the mode change leaves only the dump's own runs to count.
    rig.gdi->Clear();
    // The block goes straight into the main buffer and IBMPrintBuffer is called directly, so no
    // playback, ticks or held look-ahead play a part.
    std::copy(c.block.begin(), c.block.end(), rig.p->mainBuffer.begin());
    rig.p->blockLength = rig.p->length = static_cast<uint16_t>(c.block.size());
    rig.p->IBMPrintBuffer();
    ASSERT_EQ(rig.gdi->runs.size(), c.lines.size());
    for (size_t i = 0; i < c.lines.size(); ++i) {
        std::string text = rig.gdi->runs[i].text;
        // For an all-blank text find_last_not_of returns npos, and npos + 1 wraps to 0, so the
        // whole text is erased.
        text.erase(text.find_last_not_of(' ') + 1);
        EXPECT_EQ(text, c.lines[i]) << "line " << i;
        EXPECT_EQ(rig.gdi->runs[i].y, static_cast<int32_t>(180 * i));
    }
    // The next line is left blank.
    EXPECT_EQ(rig.p->twpPosY, static_cast<int32_t>(180 * (c.lines.size() + 1)));
    EXPECT_EQ(rig.p->stretchCursor, c.block.size());
}

std::string HexOf(const std::string& pair, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += pair;
    return s;
}

// A dump line holds 40 bytes: 80 hex digits, six blanks, then the text between asterisks. The 41st
// byte starts a second line, with its hex part padded to 86 columns. A block of exactly 40 bytes
// still gets a second line, with nothing between the asterisks.
INSTANTIATE_TEST_SUITE_P(
    Blocks, PrintHexDump,
    ::testing::Values(
        HexDumpCase{[] { auto b = Bytes(40, 0xC1); b.push_back(0xF1); return b; }(),
                    {HexOf("C1", 40) + "      *" + std::string(40, 'A') + "*",
                     "F1" + std::string(78 + 6, ' ') + "*1*"}},
        HexDumpCase{Bytes(40, 0xC1),
                    {HexOf("C1", 40) + "      *" + std::string(40, 'A') + "*",
                     std::string(86, ' ') + "**"}}));

TEST(PrintRecordFile, RetriesReplayOnlyWithTheOptionAndUpToTheLimit) {
    std::vector<PrintRecord> records = {{2, Ebcdic("ONE")}, {2, Ebcdic("TWO")}, {2, Ebcdic("SIX")}};
    std::vector<uint8_t> all = {'O', 'N', 'E', 'T', 'W', 'O', 'S', 'I', 'X'};
    {
        TraceSink trace(TraceSourcePrinter);
        EngineRig rig;
        rig.Play(RecordBytes(records), kReplayRetries, 1);
        EXPECT_EQ(rig.TickToEnd(), all);
        // Each record asks for two retries, the limit of 1 cuts that to one, and three records
        // give three lines.
        EXPECT_EQ(CountLines("Simulated buffer miss -- Retry count( 1 )"), 3u);
        EXPECT_FALSE(HasLinePrefix("Simulated buffer miss -- Retry count( 2 )"));
    }
    TraceSink trace(TraceSourcePrinter);
    EngineRig rig;
    // Without the option the stored retry counts cause no misses, and the same data is delivered.
    rig.Play(RecordBytes(records));
    EXPECT_EQ(rig.TickToEnd(), all);
    EXPECT_FALSE(HasLinePrefix("Simulated buffer miss"));
}

TEST(PrintRecordFile, ThreeByteFileIsEmpty) {
    TraceSink trace(TraceSourcePrinter);
    EngineRig rig;
    // Three bytes cannot even fill the four-byte retry count that opens a record.
    rig.Play({1, 2, 3});
    EXPECT_TRUE(rig.TickToEnd(20).empty());
    EXPECT_EQ(CountLines("Error -- Empty file"), 1u);
    EXPECT_EQ(CountLines("End of file"), 1u);
    EXPECT_TRUE(rig.gdi->runs.empty());
    // A count of -1 marks the file as played out; TickToEnd relies on the same value to stop.
    EXPECT_EQ(rig.p->retries, -1);
}

TEST(PrintRecordFile, OverLongAndCutRecordsEndTheFileUndelivered) {
    std::vector<uint8_t> good = RecordBytes({{0, Ebcdic("GOOD")}});
    // 300 bytes are more than the 272 a block may hold.
    std::vector<uint8_t> tooLong = RecordBytes({{0, Bytes(300, 0xC1)}});
    std::vector<uint8_t> cut = RecordBytes({{0, Bytes(50, 0xC2)}});
    // The header still announces 50 bytes, but only 30 follow it.
    cut.resize(cut.size() - 20);
    for (const std::vector<uint8_t>* bad : {&tooLong, &cut}) {
        std::vector<uint8_t> file = good;
        file.insert(file.end(), bad->begin(), bad->end());
        TraceSink trace(TraceSourcePrinter);
        EngineRig rig;
        rig.Play(file);
        // The good record ahead of the bad one is still delivered, and no part of the bad one is.
        EXPECT_EQ(rig.TickToEnd(40), std::vector<uint8_t>({'G', 'O', 'O', 'D'}));
        EXPECT_EQ(rig.p->retries, -1);
        EXPECT_TRUE(HasLinePrefix("Error -- Record"));
        EXPECT_EQ(CountLines("Record read: Interval( 100 ), Length( 4 )"), 1u);
        // The bad record must be turned down before the line for a record read is traced, so
        // neither length may appear.
        EXPECT_EQ(TraceSink::Lines().end(),
                  std::find_if(TraceSink::Lines().begin(), TraceSink::Lines().end(), [](const std::string& l) {
                      return l.find("Length( 300 )") != std::string::npos || l.find("Length( 50 )") != std::string::npos;
                  }));
    }
}

TEST(PrintRecordFile, ShortFirstRetriesCountsNone) {
    EngineRig rig;
    rig.Play({7, 0});
    // Two bytes of the count are present and read as 7 if taken for a number; a partial count must
    // leave 0. No tick is needed, as playback reads the first count when it is set up.
    EXPECT_EQ(rig.p->retries, 0);
}

TEST(PrintRecordFile, RefusedWriteStopsRecordingWithOneMessage) {
    EngineRig rig;
    rig.path = TestFilePath("refused.qzs");
    WriteBytes(rig.path, {});
    // The handle is opened for reading only, so Windows refuses each write to it.
    rig.file.Reset(CreateFileA(rig.path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    rig.p->SetRecordMode(rig.file.Get());
    BoxWatcher boxes({IDOK});
    std::vector<uint8_t> block = Ebcdic("DATA");
    rig.p->RecordPrintBuffer(block.data(), 4);
    // The first failure has switched recording off, so this call must not bring up a second box.
    rig.p->RecordPrintBuffer(block.data(), 4);
    const std::vector<SeenBox>& seen = boxes.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Unable to write the print record file. Recording has stopped.");
    EXPECT_FALSE(rig.p->fRecord);
    rig.file.Reset();
    EXPECT_TRUE(ReadBytes(rig.path).empty());
}

TEST(PrintJob, TimeOutEndsTheDocumentTwiceAsLateWithAPageOpen) {
    for (bool pageOpen : {true, false}) {
        EngineRig rig;
        rig.p->SetTimeOut(10);
        rig.Play(RecordBytes({{0, Stream()("PAGE")({NL}).bytes}}));
        rig.TickToEnd();
        ASSERT_TRUE(rig.gdi->inDocument);
        // Sets the double's flag directly, so both cases start from the same printed page and
        // differ only in whether it counts as open.
        rig.gdi->inPage = pageOpen;
        // The clock starts 4096 ms before its 32-bit counter wraps; unsigned subtraction still
        // gives the right span across the wrap.
        uint32_t last = rig.p->lastDataTick;
        // The time-out of 10 is in seconds, and an open page doubles it.
        uint32_t span = pageOpen ? 20000 : 10000;
        while (rig.gdi->inDocument && rig.clock.t - last < 40000) rig.Tick();
        // Tick moves the clock after PrintIdle has run, so 50 is taken off to get the time
        // PrintIdle saw.
        uint32_t endedAt = rig.clock.t - 50 - last;
        EXPECT_GT(endedAt, span) << pageOpen;
        // The document ends on the first tick past the limit, hence a tolerance of one tick.
        EXPECT_LE(endedAt, span + 50) << pageOpen;
        EXPECT_FALSE(rig.p->fPrinting);
    }
}

// A job whose last line has no line end: the time-out prints that line
// before it ends the document, also when it is the whole job.
TEST(PrintJob, TimeOutPrintsALastLineWithoutLineEnd) {
    for (bool firstLineEnded : {true, false}) {
        EngineRig rig;
        // One second, at most two with a page open, is well inside the 5000 ms waited below.
        rig.p->SetTimeOut(1);
        Stream job;
        // The second round leaves this out, so the unended line is the whole job and no earlier
        // line has been printed.
        if (firstLineEnded) job("FIRST")({NL});
        job("LAST");
        rig.Play(RecordBytes({{0, job.bytes}}));
        rig.TickToEnd();
        uint32_t last = rig.p->lastDataTick;
        while (rig.clock.t - last < 5000) rig.Tick();
        std::vector<std::string> visible;
        for (const TextRun& run : rig.gdi->runs) visible.push_back(run.Visible());
        ASSERT_FALSE(visible.empty()) << firstLineEnded;
        EXPECT_EQ(visible.back(), "LAST") << firstLineEnded;
        EXPECT_FALSE(rig.gdi->inDocument) << firstLineEnded;
        // The line buffer must be empty, or the same text would be printed again with the next
        // job.
        EXPECT_EQ(rig.p->lineLength, 0u) << firstLineEnded;
    }
}

TEST(PrintJob, CancelAbortsTheDocumentAndDropsDataUntilAnEmptyRead) {
    std::vector<uint8_t> job = NumberedJob(60);
    EngineRig rig;
    rig.Play(RecordBytes(Blocks(job)));
    rig.Tick();
    rig.Tick();
    // Taken before the cancel, so that any run added afterwards shows up as a difference.
    size_t printed = rig.gdi->runs.size();
    ASSERT_GT(printed, 0u);
    rig.p->fUserCancelRequest = TRUE;
    rig.Tick();
    EXPECT_NE(std::find(rig.gdi->log.begin(), rig.gdi->log.end(), "AbortDoc"), rig.gdi->log.end());
    EXPECT_EQ(rig.p->session.CancelCode, 8);
    EXPECT_EQ(rig.p->session.StatusByte & 0x01, 0x01);
    rig.TickToEnd();
    // The rest of the file is read and thrown away without printing anything.
    EXPECT_EQ(rig.gdi->runs.size(), printed);
    // The request ends once the data has run out, while the cancel code stays set in the session.
    EXPECT_FALSE(rig.p->fUserCancelRequest);
    EXPECT_EQ(rig.p->length, 0);
    EXPECT_EQ(rig.p->session.CancelCode, 8);
}

struct ResetCase {
    uint8_t resetCode;
    bool restarts;
    uint8_t statusByte;
};

class PrintHostReset : public ::testing::TestWithParam<ResetCase> {};

TEST_P(PrintHostReset, AcknowledgesAndRestartsOnlyFor0x40) {
    const ResetCase& c = GetParam();
    EngineRig rig;
    rig.Play(RecordBytes({{0, Stream()("PAGE")({NL}).bytes}}));
    rig.TickToEnd();
    ASSERT_TRUE(rig.gdi->inPage);
    // The log is emptied once the page is open, so an EndDoc found later can only come from the
    // reset.
    rig.gdi->Clear();
    // A value other than zero makes the clearing checked below visible.
    rig.p->session.PrinterCommand = 5;
    rig.p->session.status.ResetCode = c.resetCode;
    rig.Tick();
    // The code is present for just one tick.
    rig.p->session.status.ResetCode = 0;
    EXPECT_EQ(rig.p->session.StatusByte, c.statusByte);
    EXPECT_EQ(rig.p->session.PrinterCommand, 0);
    EXPECT_TRUE(rig.p->fPrinterStarted);
    bool ended = std::find(rig.gdi->log.begin(), rig.gdi->log.end(), "EndDoc") != rig.gdi->log.end();
    EXPECT_EQ(ended, c.restarts);
}

// 0x40 ends the document and reports status 2; 0x01 reports status 8 and leaves the document open.
// The printer remains started in both cases.
INSTANTIATE_TEST_SUITE_P(Codes, PrintHostReset,
                         ::testing::Values(ResetCase{0x40, true, 2}, ResetCase{0x01, false, 8}));

TEST(PrintJob, DestroyedWhilePausedEndsTheOpenPageAndDocument) {
    std::vector<std::string> log;
    {
        EngineRig rig;
        rig.Play(RecordBytes({{0, Stream()("PAGE")({NL}).bytes}}));
        rig.TickToEnd();
        ASSERT_TRUE(rig.gdi->inPage);
        // No further tick follows, so the closing calls have to come from the destructor.
        rig.p->SetStarted(FALSE);
        rig.gdi->Clear();
        rig.p.reset();
        // The double is deleted together with the engine and rig.gdi no longer points to anything;
        // its destructor has copied the log to keptLog.
        log = rig.keptLog;
    }
    ASSERT_GE(log.size(), 2u);
    // The page has to be closed before the document that contains it.
    EXPECT_EQ(log[0], "EndPage");
    EXPECT_EQ(log[1], "EndDoc");
}

TEST(PrintJob, SpoolerErrorStopsThePrinterWithoutConsuming) {
    EngineRig rig;
    rig.Play(RecordBytes({{0, Stream()("PAGE")({NL}).bytes}}));
    // Set before the first tick, so the error is met before any data has been interpreted.
    rig.gdi->lastResult = -1;
    rig.Tick();
    EXPECT_FALSE(rig.p->fPrinterStarted);
    EXPECT_EQ(rig.p->stretchCursor, 0u);
    // The block has been read from the file and stays in the buffer with the cursor at its start.
    EXPECT_GT(rig.p->HeldLength(), 0u);
}
