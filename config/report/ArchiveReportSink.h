#pragma once
// The report as the text of the clipboard and mail item: each line ends in
// carriage return and line feed, kept in memory until the item takes it.
#include "config/report/ReportSink.h"

#include <string>

class CArchiveReportSink : public CReportSink {
public:
    BOOL WriteLine(int lineCounter, int indent, const CString& text) override;
    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};
