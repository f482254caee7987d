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
    // `answers`: the button id to press in each box, in order. `probe`: a
    // top-level window of the test thread whose enabled state is recorded.
    explicit BoxWatcher(std::vector<int> answers, HWND probe = nullptr, DWORD timeoutMs = 10000)
        : m_answers(std::move(answers)), m_probe(probe), m_timeoutMs(timeoutMs),
          m_threadId(GetCurrentThreadId())
    {
        m_thread = std::thread([this] { Run(); });
    }
    ~BoxWatcher() { Join(); }

    // Waits for the watcher to finish; then Seen() is complete.
    void Join()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    const std::vector<SeenBox>& Seen()
    {
        Join();
        return m_seen;
    }

private:
    struct Search {
        DWORD threadId;
        HWND found;
    };

    static BOOL CALLBACK FindBox(HWND window, LPARAM param)
    {
        auto* search = reinterpret_cast<Search*>(param);
        char cls[32] = {};
        GetClassNameA(window, cls, sizeof cls);
        if (GetWindowThreadProcessId(window, nullptr) == search->threadId && std::string(cls) == "#32770" &&
            IsWindowVisible(window)) {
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
        HWND previous = nullptr;
        for (int answer : m_answers) {
            HWND box = nullptr;
            for (DWORD waited = 0; waited < m_timeoutMs && !box; waited += 20) {
                Search search{m_threadId, nullptr};
                EnumWindows(FindBox, reinterpret_cast<LPARAM>(&search));
                if (search.found && search.found != previous)
                    box = search.found;
                else
                    Sleep(20);
            }
            if (!box)
                return;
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
            PostMessageA(box, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), 0);
            for (DWORD waited = 0; waited < m_timeoutMs && IsWindow(box); waited += 20)
                Sleep(20);
            previous = box;
        }
    }

    std::vector<int> m_answers;
    HWND m_probe;
    DWORD m_timeoutMs;
    DWORD m_threadId;
    std::vector<SeenBox> m_seen;
    std::thread m_thread;
};
