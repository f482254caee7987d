// The print emulation object on the session server's demo printer DEMOPRT:
// the printer state it sends and its link-error limit, seen in the call log.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../commonui/BoxWatcher.h"
#include "../sessionserver/GantrellTestStore.h"
#include "EbcdicFixture.h"
#include "PrintEngineRig.h"
#include "TraceSink.h"

namespace {

// Compares whole lines: trailing CR and LF are stripped first, so a longer line that merely
// contains the text is not counted.
size_t CountTrace(const std::string& text) {
    size_t n = 0;
    for (std::string line : TraceSink::Lines()) {
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        n += line == text;
    }
    return n;
}

// Gives upper-case digits without padding, the form the call log lines are compared in: 0 becomes
// "0x0" and 64 becomes "0x40".
std::string Hex(uint32_t v) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", v);
    return text;
}

}  // namespace

// A private store with the demo configuration, the demo host's print jobs
// from the test's own directory, and a hooks file with the call log.
class PrinterOnDemoHost : public ::testing::Test {
protected:
    // The configuration, the jobs directory and both environment variables are in place before the
    // first session server call made here.
    void SetUp() override {
        ASSERT_TRUE(CopyFileA("Z:" QV_DEMO_CONFIG, (store_.Dir() + "DEMO5250.CFG").c_str(), FALSE));
        demoDir_ = store_.Dir() + "demo\\";
        CreateDirectoryA(demoDir_.c_str(), nullptr);
        CreateDirectoryA((demoDir_ + "jobs").c_str(), nullptr);
        SetEnvironmentVariableA("GANTRELL_DEMO_DIR", demoDir_.c_str());
        SetHooks("");
        GantrellBeginDriverUpdate();
        GantrellEndDriverUpdate();
        // The break leaves only the inner loop, so the outer one also tests device_. A zero handle
        // ends either list.
        for (GantrellDriver d = GantrellNextDriver(0); d && !device_; d = GantrellNextDriver(d)) {
            for (GantrellDevice v = GantrellNextDevice(0, d); v; v = GantrellNextDevice(v, d)) {
                DeviceInfo info{};
                if (GantrellGetDeviceInfo(v, &info) == 0 && std::string(info.DeviceName) == "DEMOPRT") {
                    device_ = v;
                    break;
                }
            }
        }
        // 0 means not found. A fatal failure in SetUp makes GoogleTest skip the test body, but
        // TearDown still runs, which is why it checks opened_.
        ASSERT_NE(device_, 0u);
    }
    void TearDown() override {
        if (opened_) GantrellCloseSession(device_);
        SetEnvironmentVariableA("GANTRELL_DEMO_DIR", nullptr);
        // RemoveDirectoryA removes only empty directories, so the job file goes first, then jobs,
        // then its parent.
        DeleteFileA((demoDir_ + "jobs\\test.job").c_str());
        RemoveDirectoryA((demoDir_ + "jobs").c_str());
        RemoveDirectoryA(demoDir_.c_str());
    }

    // Opens the printer session on a host that delivers this job file.
    void Open(const std::string& jobs) {
        // The temporary stream is destroyed at the end of this statement, so the job is flushed
        // and closed before the session opens.
        std::ofstream(demoDir_ + "jobs\\test.job", std::ios::binary) << jobs;
        ASSERT_EQ(GantrellOpenSession(device_, nullptr, 0), 0);
        opened_ = true;
        // Drops the calls made while opening, so a test counts only what follows.
        ClearLog();
    }

    // The text starts again at the [Hooks] header with CallLog in it, so a test that adds a
    // failure or reset hook still gets its call log.
    void SetHooks(const std::string& more) {
        store_.WriteFile("hooks.ini", "[Hooks]\r\nCallLog=" + store_.Dir() + "calls.log\r\n" + more);
        SetEnvironmentVariableA("GANTRELL_TEST_HOOKS", (store_.Dir() + "hooks.ini").c_str());
    }
    void ClearLog() { store_.WriteFile("calls.log", ""); }
    // Reads the file afresh on each call. Binary mode keeps the CR, which is removed by hand; a
    // file that cannot be opened gives an empty list.
    std::vector<std::string> Log() const {
        std::ifstream in(store_.Dir() + "calls.log", std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }
    size_t Count(const std::string& line) const {
        std::vector<std::string> log = Log();
        return static_cast<size_t>(std::count(log.begin(), log.end(), line));
    }
    // The state line the printer sends, as the call log shows it.
    std::string StateCall(int statusByte, int cancelCode, int started, int startStop) const {
        // The three arguments in the middle are fixed at 0x0 and so is the result, so only a
        // successful call matches. StateCall(1, 8, 1, 0) ends in "0x1, 0x8, 0x1, 0x0, 0x0, 0x0,
        // 0x0) -> 0x0".
        return "GantrellSetPrinterState(" + Hex(device_) + ", " + Hex(statusByte) + ", " + Hex(cancelCode) +
               ", " + Hex(started) + ", 0x0, 0x0, 0x0, " + Hex(startStop) + ") -> 0x0";
    }

    GantrellTestStore store_;
    std::string demoDir_;
    GantrellDevice device_ = 0;
    bool opened_ = false;
};

// Ticks until the condition holds; FALSE when it never did.
template <typename Condition>
bool TickUntil(EngineRig& rig, Condition done, int limit = 60) {
    // The condition is tested before each tick and once more after the last, so one that already
    // holds costs no tick and the limit is the exact maximum of ticks.
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        rig.Tick();
    }
    return done();
}

// A job of n lines "AAAA", in blocks of 50 bytes.
std::string LinesJob(int n) {
    std::string job = "block 50\n";
    for (int i = 0; i < n; ++i) job += "hex C1 C1 C1 C1 15\n";
    return job;
}

TEST_F(PrinterOnDemoHost, StartingSendsTheStartStateAndTracesItOnce) {
    Open(LinesJob(1));
    TraceSink trace(TraceSourcePrinter);
    EngineRig rig(device_);
    // Cleared after the rig is built, so the count below covers SetStarted alone.
    ClearLog();
    rig.p->SetStarted(TRUE);
    EXPECT_EQ(Count(StateCall(2, 0, 1, 2)), 1u);
    EXPECT_EQ(CountTrace("PrinterSession: Command 0, Status 0, Status Byte 2, Error 0"), 1u);
}

TEST_F(PrinterOnDemoHost, PlaybackCallsNoSessionServerFunction) {
    Open(LinesJob(1));
    EngineRig rig;
    rig.Play(RecordBytes({{0, Stream()("PLAY")({0x15}).bytes}}));
    rig.TickToEnd();
    // Shows that the playback did print; without this an idle run would also leave the log empty.
    EXPECT_FALSE(rig.gdi->runs.empty());
    // The print object is destroyed before the log is read, so calls made while it shuts down
    // would be caught too.
    rig.p.reset();
    EXPECT_TRUE(Log().empty());
}

TEST_F(PrinterOnDemoHost, TwentyOneStatusErrorsStopThePrinterAndARestartRepeatsTheMessage) {
    Open(LinesJob(1));
    EngineRig rig(device_);
    rig.p->SetStarted(TRUE);
    SetHooks("FailCall=GantrellGetStatus\r\n");
    BoxWatcher boxes({IDOK, IDOK});
    // Twenty failed polls are still tolerated without a message; the next one stops the printer.
    for (int i = 1; i <= 20; ++i) rig.Tick();
    EXPECT_TRUE(rig.p->fPrinterStarted);
    EXPECT_EQ(boxes.Count(), 0u);
    rig.Tick();
    EXPECT_FALSE(rig.p->fPrinterStarted);
    rig.Tick();  // stopped: no poll
    rig.p->SetStarted(TRUE);
    // One failed poll is enough after the restart, so starting again does not grant another twenty
    // errors.
    rig.Tick();
    EXPECT_FALSE(rig.p->fPrinterStarted);
    const std::vector<SeenBox>& seen = boxes.Seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].text, "Twinax Error in PrintIdle");
    EXPECT_EQ(seen[1].text, "Twinax Error in PrintIdle");
}

TEST_F(PrinterOnDemoHost, StatusErrorsAlternatingWithGoodCallsNeverStopThePrinter) {
    Open(LinesJob(1));
    EngineRig rig(device_);
    rig.p->SetStarted(TRUE);
    SetHooks("FailCall=GantrellGetStatus\r\nFailEveryOther=1\r\n");
    BoxWatcher boxes({});
    // At one status call per tick, about 30 of the 60 fail. Errors that merely added up would pass
    // the limit of 20, so good calls must take the count back down.
    for (int i = 0; i < 60; ++i) rig.Tick();
    EXPECT_TRUE(rig.p->fPrinterStarted);
    EXPECT_LE(rig.p->linkErrorCount, 1u);
    EXPECT_TRUE(boxes.Seen().empty());
}

struct HostResetCase {
    int resetCode;
    bool restarts;
};

class PrinterHostReset : public PrinterOnDemoHost, public ::testing::WithParamInterface<HostResetCase> {};

TEST_P(PrinterHostReset, ZeroX40EndsTheDocumentAndRestartsOthersAreAcknowledged) {
    Open(LinesJob(2));
    EngineRig rig(device_);
    rig.p->SetStarted(TRUE);
    ASSERT_TRUE(TickUntil(rig, [&] { return rig.gdi->runs.size() == 2; }));
    // The reset has to arrive with a page open, or there would be no document for it to end.
    ASSERT_TRUE(rig.gdi->inPage);
    // Empties the recorded calls and runs but leaves inPage and inDocument set, so the engine
    // still finds its page open.
    rig.gdi->Clear();
    // The code is written in decimal: 0x40 becomes ResetCode=64.
    SetHooks("ResetCode=" + std::to_string(GetParam().resetCode) + "\r\n");
    ClearLog();
    rig.Tick();
    bool ended = std::find(rig.gdi->log.begin(), rig.gdi->log.end(), "EndDoc") != rig.gdi->log.end();
    EXPECT_EQ(ended, GetParam().restarts);
    EXPECT_TRUE(rig.p->fPrinterStarted);
    std::vector<std::string> states;
    // Other session server calls are logged in the same step, so only the state calls are picked
    // out, in their order.
    for (const std::string& line : Log())
        if (line.rfind("GantrellSetPrinterState(", 0) == 0) states.push_back(line);
    if (GetParam().restarts) {
        // Stopped, started again, and then the byte of the step: 2.
        EXPECT_EQ(states, std::vector<std::string>({StateCall(2, 0, 0, 2), StateCall(2, 0, 1, 2),
                                                    StateCall(2, 0, 1, 2)}));
    } else {
        // An acknowledged reset sends a single state with status byte 8, and the printer stays
        // started.
        EXPECT_EQ(states, std::vector<std::string>({StateCall(8, 0, 1, 0)}));
    }
    // The answer ends the reset: the next step neither restarts nor
    // acknowledges again.
    ClearLog();
    rig.Tick();
    for (const std::string& line : Log())
        EXPECT_NE(line.rfind("GantrellSetPrinterState(", 0), 0u) << line;
}

INSTANTIATE_TEST_SUITE_P(Codes, PrinterHostReset,
                         ::testing::Values(HostResetCase{0x40, true}, HostResetCase{0x01, false}));

TEST_F(PrinterOnDemoHost, CancelJobAbortsTheDocumentAndDropsTheJobUntilAnEmptyRead) {
    Open(LinesJob(30) + "end\npause 3\nhex C2 C2 15\n");
    EngineRig rig(device_);
    rig.p->SetStarted(TRUE);
    ASSERT_TRUE(TickUntil(rig, [&] { return !rig.gdi->runs.empty(); }));
    size_t before = rig.gdi->runs.size();
    // Fewer than 30 lines printed means that the cancel below arrives in the middle of the job.
    ASSERT_LT(before, 30u);
    ClearLog();
    rig.p->fUserCancelRequest = TRUE;
    rig.Tick();
    EXPECT_NE(std::find(rig.gdi->log.begin(), rig.gdi->log.end(), "AbortDoc"), rig.gdi->log.end());
    // The cancel is reported with status byte 1 and cancel code 8.
    EXPECT_EQ(Count(StateCall(1, 8, 1, 0)), 1u);
    ASSERT_TRUE(TickUntil(rig, [&] { return !rig.p->fUserCancelRequest; }));
    // The next job prints in full, and nothing more of the cancelled one.
    ASSERT_TRUE(TickUntil(rig, [&] { return rig.gdi->runs.size() > before; }));
    // Ten further ticks give any left-over line of the cancelled job time to appear before the
    // runs are counted.
    for (int i = 0; i < 10; ++i) rig.Tick();
    ASSERT_EQ(rig.gdi->runs.size(), before + 1);
    EXPECT_EQ(rig.gdi->runs.back().Visible(), "BB");
    EXPECT_EQ(rig.p->session.CancelCode, 8);
}

TEST_F(PrinterOnDemoHost, RecordsEachBlockWithItsEmptyReadsAndPlaysItBack) {
    Open("block 20\npause 2\nhex C1 C2 C3 15\npause 2\nhex C4 C5 15\npause 2\nhex C6 15\n");
    std::string path = TestFilePath("record.qzs");
    {
        EngineRig rig(device_);
        FileHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr));
        // Recording is switched on before the printer starts, so the first block and the empty
        // reads before it are recorded as well.
        rig.p->SetRecordMode(file.Get());
        rig.p->SetStarted(TRUE);
        ASSERT_TRUE(TickUntil(rig, [&] { return rig.gdi->runs.size() == 3; }));
    }
    std::vector<uint8_t> expected = RecordBytes({{2, {0xC1, 0xC2, 0xC3, 0x15}}, {2, {0xC4, 0xC5, 0x15}},
                                                 {2, {0xC6, 0x15}}});
    std::vector<uint8_t> recorded = ReadBytes(path);
    // Fatal, because the loop below uses one offset for both buffers.
    ASSERT_EQ(recorded.size(), expected.size());
    // Everything but the intervals, which the test clock decides.
    for (size_t at = 0; at < recorded.size();) {
        PrintRecordHeader got, want;
        // Copied out rather than cast, since a record follows the previous payload directly and
        // may start at an unaligned offset.
        std::memcpy(&got, recorded.data() + at, sizeof got);
        std::memcpy(&want, expected.data() + at, sizeof want);
        EXPECT_EQ(got.retries, want.retries) << at;
        EXPECT_EQ(got.length, want.length) << at;
        EXPECT_TRUE(std::equal(recorded.begin() + at + sizeof got, recorded.begin() + at + sizeof got + got.length,
                               expected.begin() + at + sizeof got))
            << at;
        at += sizeof got + got.length;
    }
    TraceSink trace(TraceSourcePrinter);
    EngineRig play;
    play.Play(recorded, kReplayRetries, 1);
    play.TickToEnd();
    // One such line for each of the three recorded blocks.
    EXPECT_EQ(CountTrace("Simulated buffer miss -- Retry count( 1 )"), 3u);
    ASSERT_EQ(play.gdi->runs.size(), 3u);
    EXPECT_EQ(play.gdi->runs[0].Visible(), "ABC");
    DeleteFileA(path.c_str());
}

TEST_F(PrinterOnDemoHost, FailedReadsLoseAndRepeatNoByte) {
    Open(LinesJob(20));
    EngineRig rig(device_);
    rig.p->SetStarted(TRUE);
    // The first step runs before the hook is set, so the failures fall inside the job and not at
    // its start.
    std::vector<uint8_t> consumed = rig.Tick();
    SetHooks("FailCall=GantrellReadPrintData\r\nFailTimes=3\r\n");
    for (int i = 0; i < 40; ++i) {
        std::vector<uint8_t> used = rig.Tick();
        consumed.insert(consumed.end(), used.begin(), used.end());
    }
    EXPECT_EQ(Count("GantrellReadPrintData(" + Hex(device_) + ") -> 0x1"), 3u);
    std::vector<uint8_t> expected;
    // The consumed bytes are compared after translation: 0xC1 has become 'A', while 0x15 is
    // unchanged.
    for (int i = 0; i < 20; ++i) expected.insert(expected.end(), {'A', 'A', 'A', 'A', 0x15});
    // Comparing the whole sequence of 100 bytes catches a lost, repeated or reordered byte, which
    // the count of runs alone could miss.
    EXPECT_EQ(consumed, expected);
    EXPECT_EQ(rig.gdi->runs.size(), 20u);
}
