#pragma once
// The report on a printer DC: each line at its own line height below the
// page origin the printing loop sets, tabs on the report's fixed stops.
#include "config/report/ReportSink.h"

class CPrinterReportSink : public CReportSink {
public:
    explicit CPrinterReportSink(HDC dc) : m_dc(dc) {}
    BOOL WriteLine(int lineCounter, int indent, const CString& text) override;

    static constexpr int TabStopCount = 15;
    // The stops in widths of "M" of the DC's current font.
    static const int TabStopEms[TabStopCount];

private:
    HDC m_dc;
};
