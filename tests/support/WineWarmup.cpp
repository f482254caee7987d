// Started once before the test run: the first window of a Wine prefix starts
// the desktop and service processes, which then live for the whole run.
// Started here, they hold none of CTest's output pipes.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    HWND wnd = CreateWindowA("STATIC", "warm-up", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10,
                             nullptr, nullptr, nullptr, nullptr);
    if (wnd)
        DestroyWindow(wnd);
    return 0;
}
