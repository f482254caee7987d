// kolvarin_bench: how long the display emulator takes from its start to
// its visible window, and to a connected session on the demo host; and how
// long the session server's OpenSession (with its CloseSession) takes.
// Each figure is the median of warm runs (the first run is not counted).
//
// Run from build/bin under Wine and a display: wine kolvarin_bench.exe [runs]
#include "bench/DisplayBench.h"
#include "tests/sessionserver/GantrellTestStore.h"
#include "tests/support/TestProcess.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace displaybench;

bool g_pulsed = false;

LRESULT CALLBACK ListenerProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COPYDATA) {
        g_pulsed = true;
        return TRUE;
    }
    return DefWindowProcA(wnd, message, wParam, lParam);
}

// One start of the program on the session file; the milliseconds until the
// window shows, and (when connecting) until the first SyncPulse arrived.
bool RunOnce(const std::string& session, bool connect, double* windowMs, double* connectedMs)
{
    g_pulsed = false;
    const double start = NowMs();
    TestProcess program("Kolvarin.exe", "\"" + session + "\"");
    if (!program.Started())
        return false;
    HWND main = nullptr;
    while (!main && NowMs() - start < 30000) {
        main = VisibleMain(program);
        if (!main)
            PumpMessagesFor(1);
    }
    if (!main)
        return false;
    *windowMs = NowMs() - start;
    if (connect) {
        while (!g_pulsed && NowMs() - start < 30000)
            PumpMessagesFor(1);
        if (!g_pulsed)
            return false;
        *connectedMs = NowMs() - start;
    }
    CloseProgram(program, main);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 && std::atoi(argv[1]) > 1 ? std::atoi(argv[1]) : 9;
    GantrellTestStore store;
    const GantrellDriver driver = store.AddDriverWithCard("DEMO5250.CFG", "KRN5250T.DLL", 0, "Demo Host");
    const GantrellDevice device = GantrellTestStore::AddDevice(driver, 0, "DEMODSP", 0);
    GantrellTestStore::SetHost(driver, 0, "demohost");
    if (!device) {
        std::printf("kolvarin_bench: no demo device\n");
        return 1;
    }
    char windows[MAX_PATH] = {};
    GetWindowsDirectoryA(windows, sizeof windows);
    const std::string settings = std::string(windows) + "\\Kolvarin.ini";
    std::ofstream(settings, std::ios::binary | std::ios::trunc) << "[Main]\r\nSave=0\r\nSplashOFF=1\r\n";

    WNDCLASSA wc = {};
    wc.lpfnWndProc = ListenerProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "QuorvinPrinter:WClass";
    RegisterClassA(&wc);
    HWND listener = CreateWindowA(wc.lpszClassName, "bench", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                  wc.hInstance, nullptr);

    const std::string idle = store.Dir() + "idle.qzd";
    const std::string active = store.Dir() + "active.qzd";
    std::ofstream(idle, std::ios::binary) << "[Session]\r\nHostLinkName=DEMODSP\r\nActive=0\r\n";
    std::ofstream(active, std::ios::binary) << "[Session]\r\nHostLinkName=DEMODSP\r\nActive=1\r\n";

    std::vector<double> toWindow, toConnected, openSession;
    for (int i = 0; i < runs; ++i) {
        double window = 0, connected = 0, unused = 0;
        if (!RunOnce(idle, false, &window, &unused) || !RunOnce(active, true, &unused, &connected)) {
            std::printf("kolvarin_bench: a run failed\n");
            return 1;
        }
        if (i > 0) {
            toWindow.push_back(window);
            toConnected.push_back(connected);
        }
    }
    for (int i = 0; i < 50; ++i) {
        const double start = NowMs();
        if (GantrellOpenSession(device, idle.c_str(), 0) != 0 || GantrellCloseSession(device) != 0) {
            std::printf("kolvarin_bench: OpenSession failed\n");
            return 1;
        }
        if (i > 0)
            openSession.push_back(NowMs() - start);
    }
    DestroyWindow(listener);
    DeleteFileA(settings.c_str());
    DeleteFileA(idle.c_str());
    DeleteFileA(active.c_str());
    std::printf("start to visible window:       %8.1f ms (median of %d warm runs)\n", Median(toWindow),
                static_cast<int>(toWindow.size()));
    std::printf("start to connected (SyncPulse): %7.1f ms (median of %d warm runs)\n", Median(toConnected),
                static_cast<int>(toConnected.size()));
    std::printf("GantrellOpenSession + Close:   %8.3f ms (median of %d warm calls)\n", Median(openSession),
                static_cast<int>(openSession.size()));
    return 0;
}
