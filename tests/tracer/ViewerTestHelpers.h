#pragma once
// What the viewer's process tests need beyond the shared process helpers:
// the messages the emulator stand-in recorded.
#include "tests/support/ProgramWindows.h"

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace viewertest {

// The shared helpers, by the names these tests know them.
constexpr DWORD kWaitMs = kProcessWaitMs;
using ::MessageBoxText;
using ::Press;
using ::ReadAll;
using ::ReadLines;
using ::WaitForDialog;
using ::WaitForText;
using ::WaitForVisibleWindow;

// Closes the viewer as the user does, keeping nothing of the scratch file.
inline void CloseViewer(TestProcess& viewer, HWND window)
{
    CloseAnsweringNo(viewer, window);
}

// One WM_COPYDATA as the trace_emulator program recorded it.
struct RecordedMessage
{
    uint32_t kind;
    uint32_t sender;
    std::vector<unsigned char> data;
};

inline std::vector<RecordedMessage> ReadRecords(const std::string& path)
{
    std::vector<RecordedMessage> records;
    const std::string all = ReadAll(path);
    size_t at = 0;
    while (at + 12 <= all.size()) {
        uint32_t header[3];
        std::memcpy(header, all.data() + at, sizeof header);
        at += 12;
        if (at + header[1] > all.size())
            break;
        RecordedMessage record{header[0], header[2],
                               std::vector<unsigned char>(all.begin() + at, all.begin() + at + header[1])};
        at += header[1];
        records.push_back(std::move(record));
    }
    return records;
}

} // namespace viewertest
