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

size_t CountTrace(const std::string& text) {
    size_t n = 0;
    for (std::string line : TraceSink::Lines()) {
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        n += line == text;
    }
    return n;
}

std::string Hex(uint32_t v) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", v);
    return text;
}

}  // namespace

class PrinterOnDemoHost : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CopyFileA("Z:" QV_DEMO_CONFIG, (store_.Dir() + "DEMO5250.CFG").c_str(), FALSE));
        SetHooks("");
        GantrellBeginDriverUpdate();
        GantrellEndDriverUpdate();
        for (GantrellDriver d = GantrellNextDriver(0); d && !device_; d = GantrellNextDriver(d)) {
            for (GantrellDevice v = GantrellNextDevice(0, d); v; v = GantrellNextDevice(v, d)) {
                DeviceInfo info{};
                if (GantrellGetDeviceInfo(v, &info) == 0 && std::string(info.DeviceName) == "DEMOPRT") {
                    device_ = v;
                    break;
                }
            }
        }
        ASSERT_NE(device_, 0u);
        ASSERT_EQ(GantrellOpenSession(device_, nullptr, 0), 0);
        ClearLog();
    }
    void TearDown() override {
        if (device_) GantrellCloseSession(device_);
    }

    void SetHooks(const std::string& more) {
        store_.WriteFile("hooks.ini", "[Hooks]\r\nCallLog=" + store_.Dir() + "calls.log\r\n" + more);
        SetEnvironmentVariableA("GANTRELL_TEST_HOOKS", (store_.Dir() + "hooks.ini").c_str());
    }
    void ClearLog() { store_.WriteFile("calls.log", ""); }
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

    GantrellTestStore store_;
    GantrellDevice device_ = 0;
};

TEST_F(PrinterOnDemoHost, StartingSendsTheStartStateAndTracesItOnce) {
    TraceSink trace(TraceSourcePrinter);
    EngineRig rig(device_);
    ClearLog();
    rig.p->SetStarted(TRUE);
    EXPECT_EQ(Count("GantrellSetPrinterState(" + Hex(device_) + ", 0x2, 0x0, 0x1, 0x0, 0x0, 0x0, 0x2) -> 0x0"), 1u);
    EXPECT_EQ(CountTrace("PrinterSession: Command 0, Status 0, Status Byte 2, Error 0"), 1u);
}

TEST_F(PrinterOnDemoHost, PlaybackCallsNoSessionServerFunction) {
    EngineRig rig;
    rig.Play(RecordBytes({{0, Stream()("PLAY")({0x15}).bytes}}));
    rig.TickToEnd();
    EXPECT_FALSE(rig.gdi->runs.empty());
    rig.p.reset();
    EXPECT_TRUE(Log().empty());
}

TEST_F(PrinterOnDemoHost, TwentyOneStatusErrorsStopThePrinterAndARestartRepeatsTheMessage) {
    EngineRig rig(device_);
    rig.p->SetStarted(TRUE);
    SetHooks("FailCall=GantrellGetStatus\r\n");
    BoxWatcher boxes({IDOK, IDOK});
    for (int i = 1; i <= 20; ++i) rig.Tick();
    EXPECT_TRUE(rig.p->fPrinterStarted);
    EXPECT_EQ(boxes.Count(), 0u);
    rig.Tick();
    EXPECT_FALSE(rig.p->fPrinterStarted);
    rig.Tick();  // stopped: no poll
    rig.p->SetStarted(TRUE);
    rig.Tick();
    EXPECT_FALSE(rig.p->fPrinterStarted);
    const std::vector<SeenBox>& seen = boxes.Seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].text, "Twinax Error in PrintIdle");
    EXPECT_EQ(seen[1].text, "Twinax Error in PrintIdle");
}
