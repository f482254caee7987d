// A sink that keeps every line it is given, with its position.
#pragma once

#include "config/report/ReportSink.h"

#include <string>
#include <vector>

struct RecordedLine {
    int counter;
    std::string text;
};

class RecordingSink : public CReportSink {
public:
    BOOL WriteLine(int lineCounter, int, const CString& text) override
    {
        lines.push_back({lineCounter, text.str()});
        return TRUE;
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const auto& l : lines)
            texts.push_back(l.text);
        return texts;
    }
    std::vector<RecordedLine> lines;
};
