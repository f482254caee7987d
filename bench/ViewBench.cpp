// view_bench: the terminal view's own costs, in-process against a scripted
// host: one idle tick (nothing changed on the host), one whole 27 x 132
// refresh (read, compare and translate every cell) and one whole repaint of
// it on a window. Prints CPU per operation and the idle share of one core at
// the 50 ms tick.
//
// Run from build/bin under Xvfb and Wine: wine view_bench.exe [rounds]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "display/view/AttributeColors.h"
#include "display/view/ScreenFont.h"
#include "display/view/ScreenPainter.h"
#include "display/view/ViewTick.h"
#include "tests/view/ViewDoubles.h"

namespace {

class IdleHost : public TickHost {
public:
    void ScrollToCursor() override {}
    void UpdateIndicators() override {}
    void BlinkCells() override {}
    void InputInhibitedChanged(bool) override {}
    void StepAidWait() override {}
    void StepMacro() override {}
    void PumpKeys() override {}
};

class QuietAlarm : public AlarmOutput {
public:
    bool PlayWave(const char*) override { return false; }
    void Beep() override {}
    void FlashCaption() override {}
};

double ThreadCpuMs()
{
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    const auto ticks = [](const FILETIME& f) {
        return (static_cast<unsigned long long>(f.dwHighDateTime) << 32) | f.dwLowDateTime;
    };
    return (ticks(kernel) + ticks(user)) / 10000.0;
}

double WallMs()
{
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return now.QuadPart * 1000.0 / frequency.QuadPart;
}

// A 27 x 132 screen of fields of every attribute, with text in each.
void FillWideScreen(ScriptedLink& link)
{
    for (int cell = 0; cell < 27 * 132; ++cell) {
        const int column = cell % 132;
        link.screen[cell] = column % 12 == 0 ? static_cast<uint8_t>(0x20 + (cell / 12) % 32)
                                             : static_cast<uint8_t>(0xC1 + cell % 9);
    }
}

struct Figure {
    double cpu;
    double wall;
};

template <class F>
Figure Measure(int rounds, F&& step)
{
    const double cpu0 = ThreadCpuMs();
    const double wall0 = WallMs();
    for (int i = 0; i < rounds; ++i)
        step(i);
    return {(ThreadCpuMs() - cpu0) / rounds, (WallMs() - wall0) / rounds};
}

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 2000;

    ScriptedLink link;
    link.status.SystemAvailable = 1;
    link.status.ScreenFormat = 0x08;
    FillWideScreen(link);
    ScreenPlanes planes;
    if (!planes.Allocate())
        return 1;
    planes.SetDisplayTable(TestDisplayTable());
    RecordingOutput output;
    HostRefresh refresh(link, planes, output);
    refresh.SetDevice(1);
    refresh.Begin(0x50);
    refresh.RefreshScreen(true);

    // Idle: the host reports nothing new.
    IdleHost host;
    QuietAlarm quiet;
    HostAlarm alarm(quiet);
    VrxHook vrx(link);
    ViewTick tick(refresh, alarm, vrx, planes, host);
    SessionConfig config = {};
    const Figure idle = Measure(rounds * 50, [&](int) {
        output.events.clear();
        tick.OnTick(false, config);
    });

    // A whole refresh that changes every cell: two screens in turn.
    const Figure whole = Measure(rounds, [&](int i) {
        for (int cell = 0; cell < 27 * 132; ++cell)
            if (cell % 12)
                link.screen[cell] = static_cast<uint8_t>(0xC1 + (cell + i) % 9);
        link.status.UpdateKind = 1;
        refresh.ReadStatus();
        output.events.clear();
        refresh.RefreshScreen(false);
    });

    // The whole repaint on a window sized to the screen.
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "ViewBenchWindow";
    RegisterClassA(&wc);
    HWND window = CreateWindowA(wc.lpszClassName, "view bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                132 * 8 + 40, 27 * 16 + 60, nullptr, nullptr, wc.hInstance, nullptr);
    SessionConfig fontConfig = {};
    std::strcpy(fontConfig.FontTypeFace, "Courier New");
    fontConfig.FontHeight = 16;
    fontConfig.FontWidth = 8;
    LoadDefaultColors(fontConfig.Colors, 0);
    COLORREF colors[AttributeColorCount];
    BuildColorTable(fontConfig, colors);
    ScreenFont font;
    if (!font.Create(window, fontConfig, 27, 132))
        return 1;
    ScreenPainter painter(planes, colors);
    painter.SetFont(font.Get(), font.Metrics());
    RECT client;
    GetClientRect(window, &client);
    const Figure paint = Measure(rounds / 4 + 1, [&](int) {
        CClientDC dc(window);
        painter.PaintRows(&dc, client);
        GdiFlush();
    });
    DestroyWindow(window);

    std::printf("view_bench: %d x %d cells, %d rounds\n", planes.Rows(), planes.Columns(), rounds);
    std::printf("idle tick:            %8.3f us CPU (%8.3f us wall); %.5f%% of one core at 50 ms\n",
                idle.cpu * 1000.0, idle.wall * 1000.0, idle.wall / 50.0 * 100.0);
    std::printf("whole refresh:        %8.4f ms CPU (%8.4f ms wall)\n", whole.cpu, whole.wall);
    std::printf("whole repaint:        %8.4f ms CPU (%8.4f ms wall)\n", paint.cpu, paint.wall);
    std::printf("refresh and repaint:  %8.4f ms CPU (%8.4f ms wall)\n", whole.cpu + paint.cpu,
                whole.wall + paint.wall);
    return 0;
}
