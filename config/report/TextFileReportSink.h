#pragma once
// The report into the text file the view's save command opened: each line
// ends in a line feed. A failed write is reported and the report goes on,
// so one bad sector does not cost the rest of a support report.
#include "config/report/ReportSink.h"
#include "platform/framework/CFile.h"

class CTextFileReportSink : public CReportSink {
public:
    explicit CTextFileReportSink(CFile& file) : m_file(file) {}
    BOOL WriteLine(int lineCounter, int indent, const CString& text) override;

private:
    CFile& m_file;
};
