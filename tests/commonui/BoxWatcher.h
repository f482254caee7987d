// Answers the message boxes that the test thread opens: a second thread waits
// for each box of this process, records what it shows and presses the given
// button. Every wait has a time-out, so a box that never comes fails the test
// instead of hanging it.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

struct SeenBox {
    std::string caption;
    std::string text;
    bool visibleButton[8] = {}; // by IDOK .. IDNO
    bool probeEnabled = true;   // the probe window while the box was up
};

class BoxWatcher {
public:
    // `answers`: the button id to press in each box, in order; any box
    // beyond them is cancelled, so that a test never hangs on one. `probe`:
    // a top-level window of the test thread whose enabled state is recorded.
    // The watcher stops when asked for what it saw, or after `timeoutMs`.
    explicit BoxWatcher(std::vector<int> answers, HWND probe = nullptr, DWORD timeoutMs = 20000)
        : BoxWatcher(GetCurrentThreadId(), std::move(answers), probe, timeoutMs)
    {
    }
    // Watches the boxes of `threadId`, which may be another program's.
    BoxWatcher(DWORD threadId, std::vector<int> answers, HWND probe = nullptr, DWORD timeoutMs = 20000)
        : m_answers(std::move(answers)), m_probe(probe), m_timeoutMs(timeoutMs), m_threadId(threadId)
    {
        // Windows that are already there (the test's own dialogs) are no boxes.
        EnumThreadWindows(m_threadId, [](HWND w, LPARAM p) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(p)->push_back(w);
            return TRUE;
        }, reinterpret_cast<LPARAM>(&m_existing));
        m_thread = std::thread([this] { Run(); });
    }
    ~BoxWatcher() { Stop(); }

    // Boxes answered so far.
    size_t Count() const { return m_count; }
    // Stops watching; then Seen() is complete.
    void Stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    const std::vector<SeenBox>& Seen()
    {
        Stop();
        return m_seen;
    }

private:
    struct Search {
        DWORD threadId;
        const std::vector<HWND>* existing;
        HWND found;
    };

    static BOOL CALLBACK FindBox(HWND window, LPARAM param)
    {
        auto* search = reinterpret_cast<Search*>(param);
        char cls[32] = {};
        GetClassNameA(window, cls, sizeof cls);
        for (HWND old : *search->existing) {
            if (old == window)
                return TRUE;
        }
        if (GetWindowThreadProcessId(window, nullptr) == search->threadId && std::string(cls) == "#32770" &&
            IsWindowVisible(window) && GetWindowTextLengthA(window) > 0 &&
            !GetDlgItem(window, 0x3020) /* a property sheet's tab control */) {
            search->found = window;
            return FALSE;
        }
        return TRUE;
    }

    static BOOL CALLBACK ReadText(HWND child, LPARAM param)
    {
        char cls[32] = {};
        GetClassNameA(child, cls, sizeof cls);
        if (_stricmp(cls, "Static") == 0) {
            char text[2048] = {};
            GetWindowTextA(child, text, sizeof text);
            if (text[0])
                *reinterpret_cast<std::string*>(param) = text;
        }
        return TRUE;
    }

    void Run()
    {
        const DWORD start = GetTickCount();
        size_t next = 0;
        while (!m_stop && GetTickCount() - start < m_timeoutMs) {
            Search search{m_threadId, &m_existing, nullptr};
            EnumWindows(FindBox, reinterpret_cast<LPARAM>(&search));
            HWND box = search.found;
            if (!box) {
                Sleep(20);
                continue;
            }
            Sleep(50); // let the box finish its initialisation
            SeenBox seen;
            char caption[256] = {};
            GetWindowTextA(box, caption, sizeof caption);
            seen.caption = caption;
            EnumChildWindows(box, ReadText, reinterpret_cast<LPARAM>(&seen.text));
            for (int id = IDOK; id <= IDNO; ++id) {
                HWND button = GetDlgItem(box, id);
                seen.visibleButton[id] = button && IsWindowVisible(button);
            }
            if (m_probe)
                seen.probeEnabled = IsWindowEnabled(m_probe) != FALSE;
            m_seen.push_back(seen);
            int answer = next < m_answers.size() ? m_answers[next++] : IDCANCEL;
            PostMessageA(box, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), 0);
            for (int waited = 0; waited < 10000 && IsWindow(box) && IsWindowVisible(box); waited += 20)
                Sleep(20);
            ++m_count;
        }
    }

    std::vector<int> m_answers;
    HWND m_probe;
    DWORD m_timeoutMs;
    DWORD m_threadId;
    std::vector<HWND> m_existing;
    std::vector<SeenBox> m_seen;
    std::atomic<size_t> m_count{0};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
