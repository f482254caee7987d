#pragma once
// The trace lines of one run, in arrival order. Lines are owned here; the
// list boxes only point at them, so a line's address never changes while it
// is in the list.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct TraceLine
{
    int32_t source = 0;
    std::string text; // time stamp (when stamped) and the trace text
};

// "hh:mm:ss.hh : " of the given local time.
std::string FormatTimeStamp(const SYSTEMTIME& time);

class CTraceLineArray
{
public:
    using Clock = SYSTEMTIME (*)();

    CTraceLineArray();
    CTraceLineArray(const CTraceLineArray&) = delete;
    CTraceLineArray& operator=(const CTraceLineArray&) = delete;

    // Replaces every CR and LF of the text by a blank, in the caller's
    // buffer; with stamp, the line starts with the local time. Null text
    // adds nothing and gives null.
    TraceLine* AddLine(int32_t source, char* text, bool stamp);
    void DeleteAll();

    size_t GetCount() const { return m_lines.size(); }
    TraceLine* GetAt(size_t index) const { return m_lines[index].get(); }

    // Tests pin the time; the program reads the local clock.
    void SetClock(Clock clock) { m_clock = clock; }

private:
    std::vector<std::unique_ptr<TraceLine>> m_lines;
    Clock m_clock;
};
