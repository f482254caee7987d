/*
 * Copies the text of an accepted record into the caller's fixed buffer and ends it there; a
 * refused record leaves the caller's line as it was.
 */
#include "tracer/trace/TraceRecordCheck.h"

#include "common/TraceClient.h"

#include <cstring>

bool TakeTraceLine(const COPYDATASTRUCT* data, ReceivedTraceLine& line)
{
    TraceRecord record;
    if (!ReadTraceRecord(data, &record))
        return false;
    if (record.Command != TraceCommandLine ||
        (record.Destination != TraceDestinationAll && record.Destination != TraceDestinationViewer))
        return false;
    line.origin = record.Origin;
    const size_t length = TraceRecordTextLength(record);
    std::memcpy(line.text, record.Text, length);
    line.text[length] = '\0';
    return true;
}
