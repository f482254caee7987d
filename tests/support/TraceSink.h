// Collects the trace lines this process sends while it lives: a message-only
// window stands in for the trace viewer and tracing is switched on for it.
#pragma once

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/TraceClient.h"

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
        TraceState() = saved_;
        if (window_) DestroyWindow(window_);
    }
    TraceSink(const TraceSink&) = delete;
    TraceSink& operator=(const TraceSink&) = delete;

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
            if (ReadTraceRecord(reinterpret_cast<const COPYDATASTRUCT*>(lp), &record))
                Lines().emplace_back(record.Text, TraceRecordTextLength(record));
            return TRUE;
        }
        return DefWindowProcA(wnd, msg, wp, lp);
    }

    HWND window_ = nullptr;
    TraceClientState saved_;
};
