/*
 * Runs the whole configuration report over a small known installation and compares the lines it
 * gives. The fixture fills a test store with three drivers, an INI file, the settings and a
 * session, and ties them together in `sources`; a test may change `sources` before it builds a
 * report from it. Most checks read the lines back from a RecordingSink, while one writes a real
 * text file and compares it with an expected file after masking what differs between machines and
 * runs.
 */
#include "common/EmulatorSettings.h"
#include "common/SessionConfig.h"
#include "config/report/ConfigurationReport.h"
#include "config/report/ReportText.h"
#include "config/report/TextFileReportSink.h"
#include "config/manager/UninstallList.h"
#include "platform/framework/CStdioFile.h"
#include "tests/report/RecordingSink.h"
#include "tests/sessionserver/GantrellTestStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

// The position of the first line equal to `text` at or after `from`; -1 when none.
int Find(const std::vector<std::string>& lines, const std::string& text, int from = 0)
{
    // `from` must lie within the list. A -1 from an earlier search would start before the first
    // line, so callers assert the result before they use it as a start or an index.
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
        // The fields left at zero matter: they give the empty "System Name: " and "VCTRL: " in the
        // expected host line, and 0x14 is printed there in hexadecimal as "14".
        HostRecord host = {};
        host.AppcOptions = 0x14;
        std::strcpy(host.PrintQ, "PRTQ");
        ASSERT_EQ(GantrellSetHostRecord(appc, 2, &host), 0);

        // This driver gets no card on purpose; it is the source of the one "No cards have been
        // configured" warning that the first test counts.
        ASSERT_NE(store.AddDriver("twinax.cfg", "TWINDEV.DLL"), 0u);

        // What the driver installations registered: a service for the APPC
        // driver (not installed here), a VxD for the twinax one, nothing for
        // TN5250.
        settingsFile = store.Dir() + "kolvarin.ini";
        ASSERT_TRUE(UninstallList::Write(settingsFile, "sna.cfg", ":QvReportNoSuchSvc "));
        ASSERT_TRUE(UninstallList::Write(settingsFile, "twinax.cfg", " vbtd.386 "));

        // Fields not set below stay zero, which is why the report is expected to say "Reconnect
        // last: Off" beside "Reopen last: On".
        settings = {};
        std::strcpy(settings.Language, "KOLVENG.DLL");
        settings.OpenLast = 1;
        session = std::make_unique<SessionConfig>();
        // The zeroed rest of the session is also expected in the report, for example as "Cmd  1 =
        // <NOT SET>" in its last line.
        std::memset(session.get(), 0, sizeof *session);
        std::strcpy(session->HostLinkName, "DSP01");
        session->DropTarget = 1;
        sources.homeDirectory = "C:\\Home";
        sources.exePath = "C:\\Home\\Kolvarin.exe";
        sources.settings = &settings;
        // Points into the fixture's string, so settingsFile must not be changed after this. The
        // settings and the session are handed over as pointers too and have to outlive the report.
        sources.settingsFile = settingsFile.c_str();
        sources.documentPresent = true;
        sources.session = session.get();
    }

    GantrellTestStore store;
    std::string settingsFile;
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
    // The index is fixed: a line added to or removed from the top of the report moves the ones
    // checked here.
    EXPECT_EQ(lines[0], "Emulator Version: 4.0.4.1");
    EXPECT_EQ(lines[3], "Using default EXE bind");

    // The driver's heading is the start for the searches below, so an equal line further up in the
    // report does not satisfy them.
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
    // The line after the heading is its rule of equal signs, so the first value stands two lines
    // on.
    EXPECT_EQ(lines[session + 2], "Device Name: DSP01");
    EXPECT_GT(Find(lines, "Drop Target: At Cursor", session), session);
    EXPECT_EQ(lines.back(), "Cmd  1 = <NOT SET>");

    EXPECT_GE(Find(lines, "Everyone: SID Name: Everyone, Domain:  Type: WellKnownGroup"), 0);
    // The group is not expected to exist on the test machine, so the report has to name the failed
    // lookup and go on.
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
    // TRUE asks for the count alone; the sink is passed all the same, to show that it stays
    // untouched.
    const int counted = report.ReportConfiguration(&sink, TRUE);
    EXPECT_TRUE(sink.lines.empty());
    const std::string text = report.ArchiveConfiguration();
    size_t ends = 0;
    // Steps over both characters of each line end, so a blank line counts as well: "a\r\n\r\n"
    // gives 2.
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
        ++ends;
    EXPECT_EQ(counted, static_cast<int>(ends));
    // A null sink has to give the same count even when writing is asked for.
    EXPECT_EQ(report.ReportConfiguration(nullptr, FALSE), counted);
}

TEST_F(ConfigurationReportTest, WithoutADocumentOrASessionTheSessionPartSaysSo)
{
    // The session pointer is still set here, so this also shows that a missing document is
    // reported ahead of the session's state.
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
    // The total is compared because it holds still; the available memory could change between this
    // call and the report's own.
    GlobalMemoryStatus(&memory);
    RecordingSink sink;
    CConfigurationReport(sources).ReportConfiguration(&sink, FALSE);
    EXPECT_GE(Find(sink.Texts(), "Total physical memory: " + NumberText(memory.dwTotalPhys).str()), 0);
}

namespace {

bool StartsWith(const std::string& line, const char* prefix)
{
    // A line shorter than the prefix is compared at its own length and gives false, so no length
    // check is needed.
    return line.compare(0, std::strlen(prefix), prefix) == 0;
}

// The report with this machine's and this run's values replaced by "#": the
// system values of the Configuration section (the group and Everyone lines
// stay), module lines, and the session server's version and path.
std::string Masked(const std::string& text)
{
    std::istringstream in(text);
    std::string out, line, section;
    // Splits at line feeds only; the caller has removed the carriage returns, which would
    // otherwise stay on the headings and keep them from matching.
    while (std::getline(in, line)) {
        // A heading holds until the next one in this list. Lines before the first heading have an
        // empty section, so of those only the server's version and path can be masked. A new
        // section of the report has to be added here, or its lines are treated as part of the one
        // before it.
        if (line == "Configuration" || line == "Loaded Modules" || line == "Device Drivers" ||
            line == "Emulator Configuration" || line == "Session Configuration")
            section = line;
        else if (line.find_first_not_of('=') == std::string::npos)
            ;  // a heading's rule or a blank line
        else if ((section == "Configuration" && !StartsWith(line, "Quorvin Group: ") &&
                  !StartsWith(line, "Everyone: ")) ||
                 section == "Loaded Modules" || StartsWith(line, "Server Version: ") ||
                 StartsWith(line, "Server Path: "))
            line = line.find(": ") == std::string::npos ? "#" : line.substr(0, line.find(": ") + 2) + "#";
        // Under "Configuration", "Platform: Windows NT" has become "Platform: #" by now, and
        // "Service Pack 1", which has no ": ", has become "#". The label stays, so a missing or
        // renamed line still shows.
        out += line + "\n";
    }
    return out;
}

std::string FileBytes(const std::string& path)
{
    // Binary, so that line ends come back exactly as they are on disk. A file that cannot be
    // opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

// The whole report as the text-file destination writes it, against the
// expected file: every section, every driver's hardware drivers, cards,
// devices and hosts, the settings and the session.
TEST_F(ConfigurationReportTest, TheTextFileMatchesTheExpectedReport)
{
    const std::string path = store.Dir() + "report.txt";
    int counted = 0;
    {
        // The sink ends its lines in a bare line feed; typeText is what turns that into CR LF on
        // disk.
        CStdioFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        CTextFileReportSink sink(file);
        counted = CConfigurationReport(sources).ReportConfiguration(&sink, FALSE);
        // Closed before the file is read back, so that everything written is there.
        file.Close();
    }
    std::string written = FileBytes(path);
    // Every line ends in CR LF on disk, and the count is the file's lines.
    size_t ends = 0;
    for (size_t at = written.find('\n'); at != std::string::npos; at = written.find('\n', at + 1)) {
        ASSERT_TRUE(at > 0 && written[at - 1] == '\r') << "line end at " << at;
        ++ends;
    }
    EXPECT_EQ(counted, static_cast<int>(ends));
    // The comparison is made with bare line feeds, and the expected file is read in binary, so it
    // has to be stored without carriage returns.
    written.erase(std::remove(written.begin(), written.end(), '\r'), written.end());
    // The store's directory differs from run to run.
    for (size_t at; (at = written.find(store.Dir())) != std::string::npos;)
        written.replace(at, store.Dir().size(), "<store>\\");

    const std::string actual = Masked(written);
    const std::string expected = FileBytes("report_golden\\ConfigurationReport.txt");
    if (actual != expected)
        std::ofstream("report_golden\\ConfigurationReport.actual.txt", std::ios::binary) << actual;
    // Checked after the actual text was written, so a missing or empty expected file still leaves
    // a result to look at.
    ASSERT_FALSE(expected.empty()) << "report_golden\\ConfigurationReport.txt";
    EXPECT_EQ(actual, expected) << "masked report written to report_golden\\ConfigurationReport.actual.txt";
}

// Wine answers as Windows 7 with its service pack, as Windows NT.
TEST_F(ConfigurationReportTest, TheSystemLinesReadAsWineGivesThem)
{
    RecordingSink sink;
    CConfigurationReport(sources).ReportConfiguration(&sink, FALSE);
    const std::vector<std::string> lines = sink.Texts();
    // The expected-file test masks the system values, so their exact text is checked here.
    const int version = Find(lines, "Windows Version: 6.1 (7601,0)");
    ASSERT_GE(version, 0);
    EXPECT_EQ(lines[version + 1], "Platform: Windows NT");
    EXPECT_EQ(lines[version + 2], "Service Pack 1");
}
