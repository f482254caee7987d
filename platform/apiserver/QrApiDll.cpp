// QRAPIDLL.DLL, a test stand-in for the maker's API server: when it loads
// it makes the two server windows the display emulator looks for, and it
// logs what the emulator sends them and every UpdateQRAPI call. With
// QRAPI_NO_WINDOWS set it makes no windows, as a broken installation would.
#include "platform/apiserver/ApiServerLog.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

HWND g_dllServer = nullptr;
HWND g_ddeServer = nullptr;

// The registration record the emulator sends by address.
struct RegisterInfo {
    char Title[260];
    char ShortName[2];
};

LRESULT CALLBACK ServerProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER + 30 && lParam) {
        const auto* info = reinterpret_cast<const RegisterInfo*>(lParam);
        char title[261] = {};
        std::memcpy(title, info->Title, sizeof info->Title);
        char shortName[3] = {info->ShortName[0], info->ShortName[1], 0};
        ApiServerLog("WM_USER+30 main=%p title=%s short=%s", reinterpret_cast<void*>(wParam), title, shortName);
        return 0;
    }
    if (message == WM_USER + 31 && lParam) {
        char title[261] = {};
        std::memcpy(title, reinterpret_cast<const char*>(lParam), 260);
        ApiServerLog("WM_USER+31 main=%p title=%s", reinterpret_cast<void*>(wParam), title);
        return 0;
    }
    return DefWindowProcA(wnd, message, wParam, lParam);
}

HWND MakeWindow(HINSTANCE instance, const char* className)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ServerProc;
    wc.hInstance = instance;
    wc.lpszClassName = className;
    RegisterClassA(&wc);
    return CreateWindowExA(0, className, className, WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
}

}  // namespace

void ApiServerLog(const char* format, ...)
{
    char path[MAX_PATH] = {};
    if (!GetEnvironmentVariableA("QRAPI_LOG", path, sizeof path) || !path[0])
        return;
    char line[600];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (FILE* log = std::fopen(path, "a")) {
        std::fprintf(log, "%s\n", line);
        std::fclose(log);
    }
}

extern "C" __declspec(dllexport) BOOL WINAPI UpdateQRAPI(HWND server, HINSTANCE program, BOOL systemAvailable)
{
    ApiServerLog("UpdateQRAPI server=%p instance=%p available=%d", reinterpret_cast<void*>(server),
                 reinterpret_cast<void*>(program), systemAvailable ? 1 : 0);
    return TRUE;
}

// QRAPIDDE.DLL calls this when it loads, so that loading it brings this
// library and its windows into the process.
extern "C" __declspec(dllexport) void WINAPI QrApiAttach()
{
    ApiServerLog("attached");
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    if (reason == DLL_PROCESS_ATTACH) {
        char none[8] = {};
        if (!GetEnvironmentVariableA("QRAPI_NO_WINDOWS", none, sizeof none)) {
            g_dllServer = MakeWindow(instance, "QuorvinDllServer:wClass");
            g_ddeServer = MakeWindow(instance, "QuorvinDdeServer:wClass");
        }
    } else if (reason == DLL_PROCESS_DETACH && !reserved) {
        // Unloaded while the process goes on: the windows must not outlive
        // their window procedure.
        if (g_dllServer)
            DestroyWindow(g_dllServer);
        if (g_ddeServer)
            DestroyWindow(g_ddeServer);
    }
    return TRUE;
}
