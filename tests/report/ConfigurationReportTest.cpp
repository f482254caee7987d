#include "common/EmulatorSettings.h"
#include "common/SessionConfig.h"
#include "config/report/ConfigurationReport.h"
#include "config/report/ReportText.h"
#include "tests/report/RecordingSink.h"
#include "tests/sessionserver/GantrellTestStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// The position of the first line equal to `text` at or after `from`; -1 when none.
int Find(const std::vector<std::string>& lines, const std::string& text, int from = 0)
{
    auto it = std::find(lines.begin() + from, lines.end(), text);
    return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
}

class ConfigurationReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GantrellDriver tn = store.AddDriverWithCard("tn5250.cfg", "KRN5250T.DLL", 0, "TCP/IP");
        ASSERT_NE(tn, 0u);
        ASSERT_NE(GantrellTestStore::AddDevice(tn, 0, "DSP01", 1), 0u);
        ASSERT_TRUE(GantrellTestStore::SetHost(tn, 1, "10.1.1.1"));

        GantrellDriver appc = store.AddDriverWithCard("sna.cfg", "KRN5250.DLL", 0, "SNA Server");
        ASSERT_NE(appc, 0u);
        ASSERT_NE(GantrellTestStore::AddDevice(appc, 0, "PRT01", 2), 0u);
        HostRecord host = {};
        host.AppcOptions = 0x14;
        std::strcpy(host.PrintQ, "PRTQ");
        ASSERT_EQ(GantrellSetHostRecord(appc, 2, &host), 0);

        ASSERT_NE(store.AddDriver("twinax.cfg", "TWINDEV.DLL"), 0u);

        settings = {};
        std::strcpy(settings.Language, "KOLVENG.DLL");
        settings.OpenLast = 1;
        session = std::make_unique<SessionConfig>();
        std::memset(session.get(), 0, sizeof *session);
        std::strcpy(session->HostLinkName, "DSP01");
        session->DropTarget = 1;
        sources.homeDirectory = "C:\\Home";
        sources.exePath = "C:\\Home\\Kolvarin.exe";
        sources.settings = &settings;
        sources.documentPresent = true;
        sources.session = session.get();
    }

    GantrellTestStore store;
    EmulatorSettings settings;
    std::unique_ptr<SessionConfig> session;
    ConfigurationReportSources sources;
};

} // namespace

TEST_F(ConfigurationReportTest, ReportsEveryDriverItsCardsDevicesAndHosts)
{
    CConfigurationReport report(sources);
    RecordingSink sink;
    const int count = report.ReportConfiguration(&sink, FALSE);
    const std::vector<std::string> lines = sink.Texts();
    // Blank lines reach the sink too (the printer skips them itself).
    EXPECT_EQ(count, static_cast<int>(lines.size()));
    EXPECT_EQ(lines[0], "Emulator Version: 4.0.4.1");
    EXPECT_EQ(lines[3], "Using default EXE bind");

    const int tn = Find(lines, "Connection Method Name: TCP/IP");
    ASSERT_GE(tn, 0);
    EXPECT_GT(Find(lines, "Device Name: DSP01", tn), tn);
    EXPECT_GT(Find(lines, "IP Address: 10.1.1.1", tn), tn);
    const int appc = Find(lines, "Connection Method Name: SNA Server");
    ASSERT_GE(appc, 0);
    EXPECT_GT(Find(lines, "Options: 14, System Name: , VCTRL: , PrintQ: PRTQ", appc), appc);
    EXPECT_GE(Find(lines, "WARNING: No cards have been configured for this device driver"), 0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "WARNING: No cards have been configured for this device driver"), 1);

    EXPECT_GE(Find(lines, "Localisation DLL: KOLVENG.DLL"), 0);
    EXPECT_GE(Find(lines, "Reopen last: On"), 0);
    EXPECT_GE(Find(lines, "Reconnect last: Off"), 0);
    const int session = Find(lines, "Session Configuration");
    ASSERT_GE(session, 0);
    EXPECT_EQ(lines[session + 2], "Device Name: DSP01");
    EXPECT_GT(Find(lines, "Drop Target: At Cursor", session), session);
    EXPECT_EQ(lines.back(), "Cmd  1 = <NOT SET>");

    EXPECT_GE(Find(lines, "Everyone: SID Name: Everyone, Domain:  Type: WellKnownGroup"), 0);
    EXPECT_GE(Find(lines, "Quorvin Group: Cannot find SID"), 0);
    // Wine runs as Windows NT: the module list has only its header.
    const int modules = Find(lines, "Loaded Modules");
    ASSERT_GE(modules, 0);
    EXPECT_EQ(lines[modules + 1], "==============");
    EXPECT_EQ(lines[modules + 2], "");
    EXPECT_EQ(lines[modules + 3], "Device Drivers");
}

TEST_F(ConfigurationReportTest, CountingGivesTheLinesOfTheArchiveAndWritesNothing)
{
    CConfigurationReport report(sources);
    RecordingSink sink;
    const int counted = report.ReportConfiguration(&sink, TRUE);
    EXPECT_TRUE(sink.lines.empty());
    const std::string text = report.ArchiveConfiguration();
    size_t ends = 0;
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
        ++ends;
    EXPECT_EQ(counted, static_cast<int>(ends));
    EXPECT_EQ(report.ReportConfiguration(nullptr, FALSE), counted);
}

TEST_F(ConfigurationReportTest, WithoutADocumentOrASessionTheSessionPartSaysSo)
{
    sources.documentPresent = false;
    RecordingSink none;
    CConfigurationReport(sources).ReportConfiguration(&none, FALSE);
    EXPECT_EQ(none.lines.back().text, "Document not present");

    sources.documentPresent = true;
    sources.session = nullptr;
    RecordingSink notLoaded;
    CConfigurationReport(sources).ReportConfiguration(&notLoaded, FALSE);
    EXPECT_EQ(notLoaded.lines.back().text, "Session not loaded");
}

TEST_F(ConfigurationReportTest, MemorySizesArePrintedWhole)
{
    MEMORYSTATUS memory = {};
    memory.dwLength = sizeof memory;
    GlobalMemoryStatus(&memory);
    RecordingSink sink;
    CConfigurationReport(sources).ReportConfiguration(&sink, FALSE);
    EXPECT_GE(Find(sink.Texts(), "Total physical memory: " + NumberText(memory.dwTotalPhys).str()), 0);
}
