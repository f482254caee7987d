// view_process_bench: the terminal view in the real program on the demo
// host: from the program's start to the first host screen shown (the
// cursor pane reads the sign-on screen's cursor), as the median of warm runs.
// (The CPU of a minute idle is read from outside Wine, from the program's
// /proc/<pid>/stat: Wine does not report another process's times.)
//
// Run from build/bin under Wine and a display: wine view_process_bench.exe [runs]
#include "bench/DisplayBench.h"
#include "tests/sessionserver/GantrellTestStore.h"
#include "tests/support/TestProcess.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace displaybench;

// The cursor pane's text, read through memory of the program's own.
std::string CursorPane(const TestProcess& program, HWND bar)
{
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, program.Id());
    if (!process)
        return std::string();
    char text[64] = {};
    void* remote = VirtualAllocEx(process, nullptr, sizeof text, MEM_COMMIT, PAGE_READWRITE);
    bool answered = false;
    if (remote && LOWORD(SendWithTimeout(bar, SB_GETTEXTLENGTHA, 1, 0)) < sizeof text) {
        SendWithTimeout(bar, SB_GETTEXTA, 1, reinterpret_cast<LPARAM>(remote), 10000, &answered);
        if (answered)
            ReadProcessMemory(process, remote, text, sizeof text - 1, nullptr);
    }
    if (remote)
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 && std::atoi(argv[1]) > 1 ? std::atoi(argv[1]) : 7;
    GantrellTestStore store;
    const GantrellDriver driver = store.AddDriverWithCard("DEMO5250.CFG", "KRN5250T.DLL", 0, "Demo Host");
    if (!GantrellTestStore::AddDevice(driver, 0, "DEMODSP", 0) || !GantrellTestStore::SetHost(driver, 0, "demohost")) {
        std::printf("view_process_bench: no demo device\n");
        return 1;
    }
    char windows[MAX_PATH] = {};
    GetWindowsDirectoryA(windows, sizeof windows);
    const std::string settings = std::string(windows) + "\\Kolvarin.ini";
    std::ofstream(settings, std::ios::binary | std::ios::trunc) << "[Main]\r\nSave=0\r\nSplashOFF=1\r\n";
    const std::string session = store.Dir() + "active.qzd";
    std::ofstream(session, std::ios::binary) << "[Session]\r\nHostLinkName=DEMODSP\r\nActive=1\r\n";

    std::vector<double> toScreen;
    for (int i = 0; i <= runs; ++i) {
        const double start = NowMs();
        TestProcess program("Kolvarin.exe", "\"" + session + "\"");
        HWND main = nullptr;
        HWND bar = nullptr;
        while (NowMs() - start < 30000) {
            if (!main)
                main = VisibleMain(program);
            if (main && !bar)
                bar = FindWindowExA(main, nullptr, STATUSCLASSNAMEA, nullptr);
            if (bar && CursorPane(program, bar) == "06-053")
                break;
            PumpMessagesFor(1);
        }
        if (!bar || CursorPane(program, bar) != "06-053") {
            std::printf("view_process_bench: no first screen\n");
            return 1;
        }
        if (i > 0)
            toScreen.push_back(NowMs() - start);
        CloseProgram(program, main);
    }
    std::printf("start to first screen:  %.0f ms (median of %d warm runs)\n", Median(toScreen), runs);
    DeleteFileA(settings.c_str());
    return 0;
}
