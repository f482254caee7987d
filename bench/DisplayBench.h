// What the display emulator's benchmarks share: a clock, the median, the
// program's main window and its orderly close.
#pragma once
#include "tests/support/TestProcess.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace displaybench {

inline double NowMs()
{
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

inline HWND VisibleMain(const TestProcess& program)
{
    for (HWND window : program.TopLevelWindows()) {
        char name[64] = {};
        GetClassNameA(window, name, sizeof name);
        if (lstrcmpA(name, "QuorvinClient:WClass") == 0 && IsWindowVisible(window))
            return window;
    }
    return nullptr;
}

// Closes the program; a connected session asks before it closes, and OK
// answers it.
inline void CloseProgram(const TestProcess& program, HWND main)
{
    PostMessageA(main, WM_CLOSE, 0, 0);
    const double closing = NowMs();
    while (!program.WaitForExit(20) && NowMs() - closing < 20000) {
        for (HWND window : program.TopLevelWindows()) {
            char name[64] = {};
            GetClassNameA(window, name, sizeof name);
            if (lstrcmpA(name, "#32770") == 0)
                PostMessageA(window, WM_COMMAND, IDOK, 0);
        }
    }
}

}  // namespace displaybench
