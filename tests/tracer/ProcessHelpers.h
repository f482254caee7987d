/*
 * Drives a child process from outside: Program owns the process handle, its Id narrows the window
 * search, and the window found is handed to the text and button helpers. Waiting is done by
 * polling, with a fresh look and a 50 ms sleep until the limit in milliseconds has passed. The
 * file helpers read the whole file again on each call and keep no state in between.
 */
#pragma once
// Starting the real programs from build/bin, finding their windows and
// message boxes, reading the files they leave; every wait has a time-out and
// no process outlives its test.
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace proc {

constexpr DWORD kWaitMs = 20000;

// Sole owner of the process handle. Copying is deleted because two owners would close the same
// handle.
class Program
{
public:
    Program() = default;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program() { Kill(); }

    // One object holds one process, so call Kill before starting another. The arguments are
    // appended as they are: the caller quotes those that contain spaces.
    bool Start(const std::string& exe, const std::string& arguments = "")
    {
        std::string command = "\"" + exe + "\"";
        if (!arguments.empty())
            command += " " + arguments;
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        // CreateProcessA takes a writable, zero-terminated command line, hence the copy into a
        // vector.
        std::vector<char> line(command.begin(), command.end());
        line.push_back('\0');
        if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &m_pi))
            return false;
        CloseHandle(m_pi.hThread);
        m_pi.hThread = nullptr;
        return true;
    }
    DWORD Id() const { return m_pi.dwProcessId; }
    // False means either that the time ran out or that there is no process.
    bool WaitExit(DWORD ms = kWaitMs) const
    {
        return m_pi.hProcess && WaitForSingleObject(m_pi.hProcess, ms) == WAIT_OBJECT_0;
    }
    bool Running() const { return m_pi.hProcess && WaitForSingleObject(m_pi.hProcess, 0) == WAIT_TIMEOUT; }
    // Does nothing for a process that was not started or was already killed, since the handle is
    // null then.
    void Kill()
    {
        if (!m_pi.hProcess)
            return;
        if (Running()) {
            TerminateProcess(m_pi.hProcess, 1);
            // TerminateProcess returns before the process is gone; the wait gives it time to let
            // go of its files and windows.
            WaitForSingleObject(m_pi.hProcess, kWaitMs);
        }
        CloseHandle(m_pi.hProcess);
        m_pi.hProcess = nullptr;
    }

private:
    PROCESS_INFORMATION m_pi = {};
};

inline DWORD ProcessOf(HWND window)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    return pid;
}

struct WindowQuery
{
    DWORD pid;
    const char* className;
    HWND found;
};

// Returning FALSE ends the enumeration, so the first match wins; found stays null when no window
// fits.
inline BOOL CALLBACK FindWindowProc(HWND window, LPARAM param)
{
    auto* query = reinterpret_cast<WindowQuery*>(param);
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    if (ProcessOf(window) == query->pid && lstrcmpA(name, query->className) == 0 && IsWindowVisible(window)) {
        query->found = window;
        return FALSE;
    }
    return TRUE;
}

// A visible top-level window of the class in the process, waiting at most ms.
inline HWND WaitForWindow(DWORD pid, const char* className, DWORD ms = kWaitMs)
{
    const DWORD start = GetTickCount();
    for (;;) {
        WindowQuery query = {pid, className, nullptr};
        EnumWindows(FindWindowProc, reinterpret_cast<LPARAM>(&query));
        if (query.found)
            return query.found;
        // The unsigned difference survives a wrap of the tick count: from 0xFFFFFFF0 to 0x10 gives
        // 32 ms. The check follows a search, so even a limit of 0 looks once.
        if (GetTickCount() - start > ms)
            return nullptr;
        Sleep(50);
    }
}

inline HWND WaitForDialog(DWORD pid, DWORD ms = kWaitMs)
{
    // "#32770" is the system's window class for dialogs, message boxes included.
    return WaitForWindow(pid, "#32770", ms);
}

// The message of a message box (its static text, id 0xFFFF).
inline std::string MessageBoxText(HWND box)
{
    char text[1024] = {};
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    return text;
}

inline std::string WindowTitle(HWND window)
{
    char text[512] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// Presses a dialog's button as the user would.
inline void Press(HWND dialog, int button)
{
    // Posted, not sent, so a button whose handler opens another modal box does not block the test.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
}

// A file that is missing or cannot be opened gives an empty string, just like an empty file.
inline std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// Splits at CR LF only. "a\r\nb" gives two lines and "a\r\n" gives one; a lone line feed stays
// inside its line.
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

// One WM_COPYDATA as the trace_emulator program recorded it.
struct RecordedMessage
{
    uint32_t kind;
    uint32_t sender;
    std::vector<unsigned char> data;
};

// A record is a 12-byte header of kind, data size and sender, followed by the data: 272 data bytes
// take 284 in the file.
inline std::vector<RecordedMessage> ReadRecords(const std::string& path)
{
    std::vector<RecordedMessage> records;
    const std::string all = ReadAll(path);
    size_t at = 0;
    while (at + 12 <= all.size()) {
        uint32_t header[3];
        std::memcpy(header, all.data() + at, sizeof header);
        at += 12;
        // The program may still be writing: an incomplete last record is left out and the complete
        // ones are returned.
        if (at + header[1] > all.size())
            break;
        RecordedMessage record{header[0], header[2],
                               std::vector<unsigned char>(all.begin() + at, all.begin() + at + header[1])};
        at += header[1];
        records.push_back(std::move(record));
    }
    return records;
}

} // namespace proc
