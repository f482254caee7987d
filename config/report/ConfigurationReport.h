#pragma once
// The configuration report for support calls: the machine, the session
// server with its drivers, methods and devices, the emulator's settings and
// the open session's. The terminal view owns one, chooses the sink by its
// print type and hands in what only it knows.
#include "config/report/ReportSink.h"

#include <string>

struct EmulatorSettings;
struct SessionConfig;

struct ConfigurationReportSources {
    CString homeDirectory;    // current when the program started
    CString exePath;          // the program file's full path
    CString languageLibrary;  // the loaded language library's path; empty for none
    const EmulatorSettings* settings = nullptr;
    // The program's settings file, whose [Uninstall] list names the hardware
    // drivers each driver installation registered.
    CString settingsFile;
    bool documentPresent = false;
    // The open document's session, with its keyboard map; null when the
    // document has none loaded.
    const SessionConfig* session = nullptr;
};

class CConfigurationReport {
public:
    explicit CConfigurationReport(const ConfigurationReportSources& sources) : m_sources(sources) {}

    // Writes the report into the sink (none: screen printing, nothing is
    // written) or only counts it. Returns the number of lines, blank ones
    // included.
    int ReportConfiguration(CReportSink* sink, BOOL countOnly);
    // The report's text with "\r\n" line ends, as the clipboard and mail
    // item takes it.
    std::string ArchiveConfiguration();

private:
    void Line(const CString& text) { ReportLine(m_sink, &m_counter, 0, text, m_countOnly); }
    void Blank() { ReportBlankLine(m_sink, &m_counter, m_countOnly); }
    void Heading(const char* title, const char* rule);
    void ProgramLines();
    void MachineLines();
    void ModuleLines();
    void DriverLines();
    void HardwareDriverLines(const char* configFile);
    void DriverCardLines(unsigned driver, int kind);
    void DeviceLines(unsigned driver, int kind, int slot);
    void EmulatorLines();
    void SessionLines();

    const ConfigurationReportSources& m_sources;
    CReportSink* m_sink = nullptr;
    BOOL m_countOnly = FALSE;
    int m_counter = 0;
};
