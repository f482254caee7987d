// Shows the common library's windows on their own, for process tests and
// screenshots:
//   commonui_show splash <picture file or -> [message]
// The program ends when its window is closed, or after two minutes.
#include "common/SplashWindow.h"

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Arguments(const char* commandLine)
{
    std::vector<std::string> args;
    std::string current;
    bool quoted = false, any = false;
    for (const char* p = commandLine; *p; ++p) {
        if (*p == '"') {
            quoted = !quoted;
            any = true;
        } else if ((*p == ' ' || *p == '\t') && !quoted) {
            if (any)
                args.push_back(current);
            current.clear();
            any = false;
        } else {
            current += *p;
            any = true;
        }
    }
    if (any)
        args.push_back(current);
    return args;
}

// Runs messages until `window` is gone or the time is up.
void RunWhile(HWND window)
{
    const DWORD start = GetTickCount();
    UINT_PTR timer = SetTimer(nullptr, 0, 100, nullptr);
    MSG msg;
    while (IsWindow(window) && GetTickCount() - start < 120000 && GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    KillTimer(nullptr, timer);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    std::vector<std::string> args = Arguments(commandLine);
    if (args.size() >= 2 && args[0] == "splash") {
        const char* picture = args[1] == "-" ? nullptr : args[1].c_str();
        const char* message = args.size() >= 3 ? args[2].c_str() : nullptr;
        HWND splash = ShowSplash(nullptr, instance, instance, "ZOVSPLASH", message, message != nullptr, 0, picture);
        if (!splash)
            return 2;
        RunWhile(splash);
        return 0;
    }
    return 1;
}
