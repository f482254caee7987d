// trace_emulator <display|printer|hung> <title> <record file>
//
// Stands in for an emulator towards the trace viewer: a window of the display
// or printer emulator's class that answers the viewer's commands through the
// common trace client. Every WM_COPYDATA it receives is appended to the
// record file before it is handled, as
// {uint32 dwData; uint32 cbData; uint32 sender; cbData bytes}.
// WM_APP + 1 traces the line "EMULATOR LINE <wParam>" with TracePrintf.
// A "hung" display emulator stops answering for a minute at its first command.
#include "common/TraceClient.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string g_file;
TraceSourceId g_source = TraceSourceDisplay;
bool g_hangs = false;

void Append(const COPYDATASTRUCT* cds, HWND sender)
{
    FILE* f = std::fopen(g_file.c_str(), "ab");
    if (!f)
        return;
    const uint32_t header[3] = {static_cast<uint32_t>(cds->dwData), cds->lpData ? cds->cbData : 0,
                                static_cast<uint32_t>(reinterpret_cast<uintptr_t>(sender))};
    std::fwrite(header, sizeof header, 1, f);
    if (cds->lpData && cds->cbData)
        std::fwrite(cds->lpData, 1, cds->cbData, f);
    std::fclose(f);
}

LRESULT CALLBACK EmulatorProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_COPYDATA: {
        auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lp);
        HWND sender = reinterpret_cast<HWND>(wp);
        Append(cds, sender);
        if (g_hangs) {
            g_hangs = false;
            Sleep(60000);
        }
        return TraceOnCopyData(g_source, sender, cds);
    }
    case WM_APP + 1:
        TracePrintf("EMULATOR LINE %u", static_cast<unsigned>(wp));
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    if (__argc < 4)
        return 2;
    const bool printer = std::strcmp(__argv[1], "printer") == 0;
    g_source = printer ? TraceSourcePrinter : TraceSourceDisplay;
    g_hangs = std::strcmp(__argv[1], "hung") == 0;
    g_file = __argv[3];

    WNDCLASSA wc = {};
    wc.lpfnWndProc = EmulatorProc;
    wc.hInstance = instance;
    wc.lpszClassName = printer ? "QuorvinPrinter:WClass" : "QuorvinClient:WClass";
    if (!RegisterClassA(&wc))
        return 3;
    HWND wnd = CreateWindowA(wc.lpszClassName, __argv[2], WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                             nullptr, instance, nullptr);
    if (!wnd)
        return 4;
    ShowWindow(wnd, SW_SHOWNOACTIVATE);
    TraceDetect(g_source);
    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    return 0;
}
