// The report's system lines on Windows 95: the version and platform read as
// that system gives them, and the own process's modules are listed.
#include "config/report/ConfigurationReport.h"
#include "tests/report/RecordingSink.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(ConfigurationReportOnWindows95, ReportsTheVersionPlatformAndLoadedModules)
{
    ConfigurationReportSources sources;
    RecordingSink sink;
    CConfigurationReport(sources).ReportConfiguration(&sink, FALSE);
    const std::vector<std::string> lines = sink.Texts();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Windows Version: 4.0 (950,1024)"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Platform: Win32 on Windows95"), lines.end());

    const auto modules = std::find(lines.begin(), lines.end(), "Loaded Modules");
    const auto drivers = std::find(lines.begin(), lines.end(), "Device Drivers");
    ASSERT_NE(modules, lines.end());
    ASSERT_NE(drivers, lines.end());
    // The program itself and the system library it runs on, with their counts.
    const auto module = [&](const std::string& name) {
        return std::any_of(modules, drivers, [&](const std::string& line) {
            std::string lower = line;
            std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
            return lower.rfind("name: " + name + ", path: ", 0) == 0 && lower.find(", (g=") != std::string::npos;
        });
    };
    EXPECT_TRUE(module("report95_tests.exe"));
    EXPECT_TRUE(module("kernel32.dll"));
}
