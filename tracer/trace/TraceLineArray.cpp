/*
 * Builds and owns the document's trace lines: AddLine flattens line breaks, puts the clock's time
 * in front when asked and stores the result.
 */
#include "tracer/trace/TraceLineArray.h"

#include <cstdio>

namespace {

SYSTEMTIME LocalClock()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return now;
}

} // namespace

std::string FormatTimeStamp(const SYSTEMTIME& time)
{
    char stamp[32];
    // Milliseconds are cut to hundredths, so 9:05:07 and 89 ms gives "09:05:07.08 : ".
    std::snprintf(stamp, sizeof stamp, "%02u:%02u:%02u.%02u : ", unsigned(time.wHour),
                  unsigned(time.wMinute), unsigned(time.wSecond),
                  unsigned(time.wMilliseconds / 10));
    return stamp;
}

CTraceLineArray::CTraceLineArray() : m_clock(LocalClock) {}

TraceLine* CTraceLineArray::AddLine(int32_t source, char* text, bool stamp)
{
    if (!text)
        return nullptr;
    for (char* p = text; *p; ++p) {
        if (*p == '\r' || *p == '\n')
            *p = ' ';
    }
    auto line = std::make_unique<TraceLine>();
    line->source = source;
    if (stamp)
        line->text = FormatTimeStamp(m_clock());
    line->text += text;
    m_lines.push_back(std::move(line));
    // Each line lives in its own allocation, so this pointer outlasts growth of the vector, until
    // DeleteAll.
    return m_lines.back().get();
}

void CTraceLineArray::DeleteAll()
{
    m_lines.clear();
}
