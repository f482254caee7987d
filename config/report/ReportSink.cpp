/*
 * Numbers the report's lines the same way whether they are written or only counted.
 */
#include "config/report/ReportSink.h"

BOOL ReportLine(CReportSink* sink, int* lineCounter, int indent, const CString& text, BOOL countOnly)
{
    // Advanced before the test, so a counting pass and a writing pass end on the same number.
    ++*lineCounter;
    if (countOnly || !sink)
        return FALSE;
    return sink->WriteLine(*lineCounter, indent, text);
}

BOOL ReportBlankLine(CReportSink* sink, int* lineCounter, BOOL countOnly)
{
    return ReportLine(sink, lineCounter, 0, CString(), countOnly);
}
