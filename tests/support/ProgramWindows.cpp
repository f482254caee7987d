/*
 * Polls another program's windows and files until they reach the state a test wants. The window
 * waits list the process's top-level windows afresh each round and pump this thread's messages in
 * between; the file wait reads the whole file again each round. CloseAnsweringNo joins these
 * parts: it posts the close, then alternates short exit waits with a look for a box to answer.
 */
#include "ProgramWindows.h"

#include <cstring>
#include <fstream>
#include <sstream>

HWND WaitForVisibleWindow(const TestProcess& process, const char* className, DWORD ms, HWND except)
{
    const DWORD start = GetTickCount();
    for (;;) {
        for (HWND window : process.TopLevelWindows()) {
            char name[64] = {};
            GetClassNameA(window, name, sizeof name);
            if (window != except && lstrcmpA(name, className) == 0 && IsWindowVisible(window))
                return window;
        }
        // Checked after a full look, so a time-out of 0 still looks once; CloseAnsweringNo relies
        // on that. A process that has ended stops the wait early.
        if (GetTickCount() - start >= ms || !process.IsRunning())
            return nullptr;
        PumpMessagesFor(50);
    }
}

HWND WaitForDialog(const TestProcess& process, DWORD ms, HWND except)
{
    return WaitForVisibleWindow(process, "#32770", ms, except);
}

std::string MessageBoxText(HWND box)
{
    char text[1024] = {};
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    return text;
}

void Press(HWND dialog, int button)
{
    // Posted, not sent: the handler may open another modal box, and a send would block until that
    // box closed.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    // A file that cannot be opened gives an empty string, so WaitForText simply goes on waiting
    // for one not yet created.
    all << in.rdbuf();
    return all.str();
}

std::vector<std::string> ReadLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::string all = ReadAll(path);
    size_t start = 0;
    while (start < all.size()) {
        // "a\r\nb" gives "a" and "b"; "a\r\n" gives only "a", since start then equals the size. A
        // lone LF stays inside its line.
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

HWND FindDescendant(HWND root, int id, bool visibleOnly)
{
    struct Search {
        int id;
        bool visibleOnly;
        HWND found;
    } search{id, visibleOnly, nullptr};
    EnumChildWindows(
        root,
        [](HWND child, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            if (GetDlgCtrlID(child) != s->id || (s->visibleOnly && !IsWindowVisible(child)))
                return TRUE;
            s->found = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string ClipboardText()
{
    std::string text;
    if (!OpenClipboard(nullptr))
        return text;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const char* bytes = static_cast<const char*>(GlobalLock(data))) {
            // The block can be larger than its text, so the copy stops at the first zero byte, or
            // at the block's size if there is none.
            text.assign(bytes, strnlen(bytes, GlobalSize(data)));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

bool WaitForText(const std::string& path, const std::string& text, DWORD ms)
{
    const DWORD start = GetTickCount();
    while (ReadAll(path).find(text) == std::string::npos) {
        if (GetTickCount() - start > ms)
            return false;
        Sleep(50);
    }
    return true;
}

void CloseAnsweringNo(TestProcess& program, HWND window)
{
    if (!program.IsRunning())
        return;
    PostMessageA(window, WM_CLOSE, 0, 0);
    const DWORD start = GetTickCount();
    while (!program.WaitForExit(50) && GetTickCount() - start < kProcessWaitMs) {
        if (HWND box = WaitForDialog(program, 0))
            Press(box, GetDlgItem(box, IDNO) ? IDNO : IDOK);
    }
}
