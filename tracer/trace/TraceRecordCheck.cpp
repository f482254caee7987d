#include "tracer/trace/TraceRecordCheck.h"

#include <cstring>

namespace {

constexpr ULONG_PTR kTraceDataKind = 1;
constexpr DWORD kTraceRecordSize = 272;
constexpr int32_t kCommandLine = 1;
constexpr size_t kTextOffset = 16;
constexpr size_t kTextSize = 256;

int32_t FieldAt(const unsigned char* record, size_t offset)
{
    int32_t value;
    std::memcpy(&value, record + offset, sizeof value);
    return value;
}

} // namespace

bool TakeTraceLine(const COPYDATASTRUCT* data, ReceivedTraceLine& line)
{
    if (!data || data->dwData != kTraceDataKind || data->cbData < kTraceRecordSize ||
        !data->lpData)
        return false;
    const auto* record = static_cast<const unsigned char*>(data->lpData);
    const int32_t command = FieldAt(record, 0);
    const int32_t destination = FieldAt(record, 4);
    if (command != kCommandLine || (destination != -1 && destination != 0))
        return false;
    line.origin = FieldAt(record, 8);
    const void* end = std::memchr(record + kTextOffset, 0, kTextSize);
    const size_t length =
        end ? size_t(static_cast<const unsigned char*>(end) - (record + kTextOffset)) : kTextSize;
    std::memcpy(line.text, record + kTextOffset, length);
    line.text[length] = '\0';
    return true;
}
