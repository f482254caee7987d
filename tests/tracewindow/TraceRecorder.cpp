// trace_recorder <record file> [<release event>]
//
// Registers the trace viewer's window class and appends each WM_COPYDATA it
// receives to the record file, before the message returns, as
// {uint32 dwData; uint32 cbData; cbData bytes}. A line record whose text
// starts with "HANG" makes it stop answering until the named release event is
// set (30 s at most); it then appends a record of kind 0xFFFF.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string g_file;
std::string g_release;

void Append(uint32_t kind, const void* data, uint32_t size)
{
    FILE* f = std::fopen(g_file.c_str(), "ab");
    if (!f)
        return;
    std::fwrite(&kind, sizeof(kind), 1, f);
    std::fwrite(&size, sizeof(size), 1, f);
    if (size)
        std::fwrite(data, 1, size, f);
    std::fclose(f);
}

LRESULT CALLBACK RecorderProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_COPYDATA: {
        auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lp);
        Append(static_cast<uint32_t>(cds->dwData), cds->lpData, cds->lpData ? cds->cbData : 0);
        if (cds->lpData && cds->cbData >= 16 + 4 &&
            std::memcmp(static_cast<const char*>(cds->lpData) + 16, "HANG", 4) == 0) {
            HANDLE release = OpenEventA(SYNCHRONIZE, FALSE, g_release.c_str());
            if (release) {
                WaitForSingleObject(release, 30000);
                CloseHandle(release);
            }
            Append(0xFFFF, nullptr, 0);
        }
        return TRUE;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    if (__argc < 2)
        return 2;
    g_file = __argv[1];
    if (__argc >= 3)
        g_release = __argv[2];

    WNDCLASSA wc = {};
    wc.lpfnWndProc = RecorderProc;
    wc.hInstance = instance;
    wc.lpszClassName = "QuorvinTrace:WClass";
    if (!RegisterClassA(&wc))
        return 3;
    HWND wnd = CreateWindowA(wc.lpszClassName, "Trace Recorder", WS_OVERLAPPEDWINDOW, 0, 0, 200,
                             100, nullptr, nullptr, instance, nullptr);
    if (!wnd)
        return 4;
    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    return 0;
}
