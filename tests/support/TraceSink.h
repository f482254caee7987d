// Collects trace lines while it lives. TraceSink: the lines this process
// sends, to a message-only window that tracing is switched on for.
// ProgramTraceSink: the lines of programs started meanwhile, to a hidden
// window of the trace viewer's class, which a program finds at start-up.
#pragma once

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/TraceClient.h"

// Points this process's trace client state at its own window and puts the old state back at the
// end. The lines are static and each new sink clears them, so sinks that overlap share one list;
// nested ones must end in reverse order for the right state to return.
class TraceSink {
public:
    explicit TraceSink(TraceSourceId source) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "TestTraceSink";
        RegisterClassA(&wc);
        window_ = CreateWindowA(wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                wc.hInstance, nullptr);
        saved_ = TraceState();
        TraceClientState& s = TraceState();
        s.Active = true;
        s.DebugStrings = true;
        s.Options = TraceDefaultOptions;
        s.TracerWindow = window_;
        s.SourceId = source;
        Lines().clear();
    }
    ~TraceSink() {
        // The state goes back before the window is destroyed, so tracing is never left aimed at a
        // dead window.
        TraceState() = saved_;
        if (window_) DestroyWindow(window_);
    }
    TraceSink(const TraceSink&) = delete;
    TraceSink& operator=(const TraceSink&) = delete;

    // Matches a whole line exactly, unlike ProgramTraceSink::Count, which looks for a part.
    bool Has(const std::string& text) const {
        return std::find(Lines().begin(), Lines().end(), text) != Lines().end();
    }
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }

private:
    static LRESULT CALLBACK Proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
        if (msg == WM_COPYDATA) {
            TraceRecord record;
            // A record that cannot be read adds no line, but the sender still gets TRUE.
            if (ReadTraceRecord(reinterpret_cast<const COPYDATASTRUCT*>(lp), &record))
                Lines().emplace_back(record.Text, TraceRecordTextLength(record));
            return TRUE;
        }
        return DefWindowProcA(wnd, msg, wp, lp);
    }

    HWND window_ = nullptr;
    TraceClientState saved_;
};

// Must exist before the program under test starts, since that is when the program looks for the
// window. It is a hidden top-level window because an ordinary search by class does not find
// message-only ones. Each object keeps its own lines.
class ProgramTraceSink {
public:
    ProgramTraceSink() {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = TraceViewerClass;
        RegisterClassA(&wc);
        window_ = CreateWindowA(wc.lpszClassName, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, wc.hInstance,
                                nullptr);
        // Messages sent during creation come before this pointer is set; Proc then sees null and
        // leaves them to DefWindowProc.
        SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~ProgramTraceSink() {
        if (window_) DestroyWindow(window_);
        // The window has to go first, as a class with a living window cannot be unregistered.
        // Removing the class lets the next sink register it with its own Proc.
        UnregisterClassA(TraceViewerClass, GetModuleHandleA(nullptr));
    }
    ProgramTraceSink(const ProgramTraceSink&) = delete;
    ProgramTraceSink& operator=(const ProgramTraceSink&) = delete;

    // The lines arrive while this thread handles messages.
    size_t Count(const std::string& part) const {
        // Counts lines, not occurrences: a line that holds the part twice adds one. An empty part
        // matches every line.
        return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& line) {
            return line.find(part) != std::string::npos;
        }));
    }
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    static LRESULT CALLBACK Proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
        auto* self = reinterpret_cast<ProgramTraceSink*>(GetWindowLongPtrA(wnd, GWLP_USERDATA));
        if (msg == WM_COPYDATA && self) {
            TraceRecord record;
            if (ReadTraceRecord(reinterpret_cast<const COPYDATASTRUCT*>(lp), &record))
                self->lines_.emplace_back(record.Text, TraceRecordTextLength(record));
            return TRUE;
        }
        return DefWindowProcA(wnd, msg, wp, lp);
    }

    HWND window_ = nullptr;
    std::vector<std::string> lines_;
};
