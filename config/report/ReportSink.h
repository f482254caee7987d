#pragma once
// Where the configuration report's lines go: the printer, a text file or an
// archive held in memory. Screen printing has no sink: the report writes
// nothing then, and counting mode never reaches one.
#include "platform/framework/CString.h"

#include <windows.h>

class CReportSink {
public:
    virtual ~CReportSink() = default;
    // Writes one line. `lineCounter` is the running count including this
    // line, which the printer uses as the line's position. FALSE when the
    // sink wrote nothing.
    virtual BOOL WriteLine(int lineCounter, int indent, const CString& text) = 0;
};

// Counts the line, then writes it unless only counting or there is no sink.
BOOL ReportLine(CReportSink* sink, int* lineCounter, int indent, const CString& text, BOOL countOnly);
BOOL ReportBlankLine(CReportSink* sink, int* lineCounter, BOOL countOnly);
