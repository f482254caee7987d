// Starts trace_recorder.exe (a window of the trace viewer's class that files
// every WM_COPYDATA it receives) for the duration of a test.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/TraceClient.h"

// The constructor launches the recorder and finds its window; after that the file the recorder
// writes is the only source of results. Entries() reads that file afresh on each call, Records()
// filters it and Texts() cuts out the strings, so a call made too early returns fewer items.
class RecordingViewer
{
public:
    struct Entry
    {
        uint32_t Kind;
        std::vector<char> Data;
    };

    // withRelease: the recorder hangs on a "HANG" line until Release().
    explicit RecordingViewer(bool withRelease = false)
    {
        char dir[MAX_PATH];
        GetTempPathA(sizeof(dir), dir);
        char file[MAX_PATH];
        GetTempFileNameA(dir, "qvr", 0, file);
        file_ = file;
        // With a unique number of 0 GetTempFileNameA creates the file, so it is deleted here and
        // only its name goes to the recorder. Until the file exists again, Entries() returns an
        // empty list.
        DeleteFileA(file_.c_str());

        std::string cmd = "\"" + ModuleDir() + "\\trace_recorder.exe\" \"" + file_ + "\"";
        if (withRelease) {
            release_name_ = "QvTraceRecorderRelease-" + std::to_string(GetCurrentProcessId());
            // Manual-reset and initially unset: once Release() or the destructor sets it, it stays
            // set for later waits too.
            release_ = CreateEventA(nullptr, TRUE, FALSE, release_name_.c_str());
            cmd += " " + release_name_;
        }
        STARTUPINFOA si = {};
        si.cb = sizeof(si);
        std::vector<char> line(cmd.begin(), cmd.end());
        line.push_back('\0');
        if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &si, &pi_))
            return;
        WaitForInputIdle(pi_.hProcess, 20000);
        // Up to 400 tries, 50 ms apart, give about 20 seconds. If no window turns up window_ stays
        // null, which Window() passes on to the test.
        for (int i = 0; i < 400 && !window_; ++i) {
            window_ = FindWindowA(TraceViewerClass, nullptr);
            if (!window_)
                Sleep(50);
        }
    }

    ~RecordingViewer()
    {
        // Set before WM_CLOSE is posted: a recorder still hanging could not handle the message,
        // and the wait below would run its full 15 seconds and end in TerminateProcess.
        if (release_)
            SetEvent(release_);
        if (pi_.hProcess) {
            if (window_)
                PostMessageA(window_, WM_CLOSE, 0, 0);
            if (WaitForSingleObject(pi_.hProcess, 15000) != WAIT_OBJECT_0)
                TerminateProcess(pi_.hProcess, 1);
            CloseHandle(pi_.hProcess);
            CloseHandle(pi_.hThread);
        }
        if (release_)
            CloseHandle(release_);
        DeleteFileA(file_.c_str());
    }

    RecordingViewer(const RecordingViewer&) = delete;
    RecordingViewer& operator=(const RecordingViewer&) = delete;

    HWND Window() const { return window_; }
    void Release() { SetEvent(release_); }

    std::vector<Entry> Entries() const
    {
        std::vector<Entry> out;
        FILE* f = std::fopen(file_.c_str(), "rb");
        if (!f)
            return out;
        // Each entry is two 32-bit words, kind and byte count, followed by that many bytes; a
        // count of 5 makes an entry of 13 bytes.
        uint32_t head[2];
        while (std::fread(head, sizeof(head), 1, f) == 1) {
            Entry e{head[0], std::vector<char>(head[1])};
            // A count of 0 has no data to read. A cut-off entry ends the loop and is dropped,
            // while those before it are kept.
            if (head[1] && std::fread(e.Data.data(), 1, head[1], f) != head[1])
                break;
            out.push_back(std::move(e));
        }
        std::fclose(f);
        return out;
    }

    // The trace records received, in order (entries of the trace kind).
    std::vector<TraceRecord> Records() const
    {
        std::vector<TraceRecord> out;
        for (const Entry& e : Entries()) {
            if (e.Kind == TraceCopyDataKind && e.Data.size() == sizeof(TraceRecord)) {
                TraceRecord r;
                std::memcpy(&r, e.Data.data(), sizeof(r));
                out.push_back(r);
            }
        }
        return out;
    }

    // The texts of the records received, bounded as the viewer must read them.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> out;
        for (const TraceRecord& r : Records())
            out.emplace_back(r.Text, TraceRecordTextLength(r));
        return out;
    }

    static std::string ModuleDir()
    {
        char path[MAX_PATH];
        DWORD n = GetModuleFileNameA(nullptr, path, sizeof(path));
        std::string s(path, n);
        return s.substr(0, s.find_last_of('\\'));
    }

private:
    std::string file_;
    std::string release_name_;
    HANDLE release_ = nullptr;
    PROCESS_INFORMATION pi_ = {};
    HWND window_ = nullptr;
};
