#pragma once
// What the viewer's process tests need beyond the shared process helpers:
// its visible windows and message boxes, and the files it and the emulator
// stand-in leave. Every wait has a time-out.
#include "tests/support/TestProcess.h"

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace viewertest {

constexpr DWORD kWaitMs = 20000;

// A visible top-level window of the class in the process: the frame exists
// before its document has started the trace file, and is shown only after.
inline HWND WaitForVisibleWindow(const TestProcess& process, const char* className, DWORD ms = kWaitMs)
{
    const DWORD start = GetTickCount();
    for (;;) {
        for (HWND window : process.TopLevelWindows()) {
            char name[64] = {};
            GetClassNameA(window, name, sizeof name);
            if (lstrcmpA(name, className) == 0 && IsWindowVisible(window))
                return window;
        }
        if (GetTickCount() - start >= ms || !process.IsRunning())
            return nullptr;
        PumpMessagesFor(50);
    }
}

inline HWND WaitForDialog(const TestProcess& process, DWORD ms = kWaitMs)
{
    return WaitForVisibleWindow(process, "#32770", ms);
}

// The message of a message box (its static text, id 0xFFFF).
inline std::string MessageBoxText(HWND box)
{
    char text[1024] = {};
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    return text;
}

// Presses a dialog's button as the user would.
inline void Press(HWND dialog, int button)
{
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
}

inline std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

inline std::vector<std::string> ReadLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::string all = ReadAll(path);
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(all.substr(start));
            break;
        }
        lines.push_back(all.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Waits until the file holds the text.
inline bool WaitForText(const std::string& path, const std::string& text, DWORD ms = kWaitMs)
{
    const DWORD start = GetTickCount();
    while (ReadAll(path).find(text) == std::string::npos) {
        if (GetTickCount() - start > ms)
            return false;
        Sleep(50);
    }
    return true;
}

// Closes the viewer as the user does, keeping nothing of the scratch file.
inline void CloseViewer(TestProcess& viewer, HWND window)
{
    if (!viewer.IsRunning())
        return;
    PostMessageA(window, WM_CLOSE, 0, 0);
    const DWORD start = GetTickCount();
    while (!viewer.WaitForExit(50) && GetTickCount() - start < kWaitMs) {
        if (HWND box = WaitForDialog(viewer, 0))
            Press(box, GetDlgItem(box, IDNO) ? IDNO : IDOK);
    }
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
