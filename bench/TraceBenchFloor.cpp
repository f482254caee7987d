// trace_bench_floor <file>
//
// The floor of the trace benchmark: a bare window of the viewer's class that
// does for each trace record only what the viewer must, one open, one write
// and one close of the file, inside the sender's WM_COPYDATA. Whatever the
// viewer is slower than this is its own cost.
#include "common/TraceClient.h"
#include "platform/win32/Handles.h"

#include <windows.h>

#include <string>

namespace {

const char* g_path = nullptr;

void AppendLine(const TraceRecord& record)
{
    std::string line = "DISP, ";
    line.append(record.Text, TraceRecordTextLength(record));
    line += "\r\n";
    FileHandle file(CreateFileA(g_path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    if (file)
        WriteFile(file.Get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

LRESULT CALLBACK FloorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COPYDATA: {
        TraceRecord record;
        if (ReadTraceRecord(reinterpret_cast<const COPYDATASTRUCT*>(lParam), &record) &&
            record.Command == TraceCommandLine)
            AppendLine(record);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    if (__argc < 2)
        return 2;
    g_path = __argv[1];
    FileHandle created(CreateFileA(g_path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!created)
        return 3;
    created.Reset();

    WNDCLASSA wc = {};
    wc.lpfnWndProc = FloorProc;
    wc.hInstance = instance;
    wc.lpszClassName = TraceViewerClass;
    if (!RegisterClassA(&wc))
        return 4;
    HWND window = CreateWindowA(TraceViewerClass, "Trace floor", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                nullptr, instance, nullptr);
    if (!window)
        return 5;
    ShowWindow(window, SW_SHOWNOACTIVATE);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
