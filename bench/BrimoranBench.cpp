// brimoran_bench: how fast the printer emulator plays a print record file to
// the PDF printer: 100 pages of 66 lines by 132 characters, played with the
// Retry pacing (one block a tick) and TimeOut 1. Gives pages per minute to
// the 100th page ended and to the finished PDF, and the program's CPU time
// as a share of one core over the run, beside the tick-bound ceiling.
//
// Run from build/bin under Wine and a display, with the CUPS PDF printer:
//   wine brimoran_bench.exe
#include "tests/sessionserver/GantrellTestStore.h"
#include "tests/support/PdfJobs.h"
#include "tests/support/ProgramWindows.h"
#include "tests/support/TestProcess.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kPages = 100;
constexpr int kLines = 66;
constexpr int kColumns = 132;
constexpr uint16_t kBlock = 272;

double NowMs()
{
    LARGE_INTEGER frequency, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The SCS stream: EBCDIC letters, a new line after each line, a form feed
// in place of the last line's new line. Returns the number of blocks.
size_t WriteRecordFile(const std::string& path)
{
    std::string data;
    for (int page = 1; page <= kPages; ++page) {
        for (int line = 1; line <= kLines; ++line) {
            int c = 0;
            if (line == 1) {
                // "P" and the page number: the finished PDF is known by "P100".
                data += static_cast<char>(0xD7);
                for (char digit : std::to_string(1000 + page).substr(1))
                    data += static_cast<char>(0xF0 + (digit - '0'));
                c = 4;
            }
            for (; c < kColumns; ++c)
                data += static_cast<char>(0xC1 + (page + line + c) % 9);  // A-I
            data += static_cast<char>(line == kLines ? 0x0C : 0x15);
        }
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    size_t blocks = 0;
    for (size_t at = 0; at < data.size(); at += kBlock, ++blocks) {
        const uint16_t n = static_cast<uint16_t>(std::min<size_t>(kBlock, data.size() - at));
        const int32_t retries = 0, interval = 0;
        out.write(reinterpret_cast<const char*>(&retries), 4);
        out.write(reinterpret_cast<const char*>(&interval), 4);
        out.write(reinterpret_cast<const char*>(&n), 2);
        out.write(data.data() + at, n);
    }
    return blocks;
}

double CpuSeconds(DWORD processId)
{
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, processId);
    if (!process)
        return -1;
    FILETIME created, exited, kernel, user;
    double seconds = -1;
    if (GetProcessTimes(process, &created, &exited, &kernel, &user)) {
        auto value = [](const FILETIME& t) {
            return static_cast<double>((static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7;
        };
        seconds = value(kernel) + value(user);
    }
    CloseHandle(process);
    return seconds;
}

std::string ControlText(HWND dialog, int id)
{
    char text[128] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

}  // namespace

int main()
{
    GantrellTestStore store;
    if (!CopyFileA((TestProcess::BinDirectory() + "\\..\\..\\platform\\gantrell\\demo\\DEMO5250.CFG").c_str(),
                   (store.Dir() + "DEMO5250.CFG").c_str(), FALSE)) {
        std::printf("the demo configuration was not found\n");
        return 1;
    }
    const std::string session = store.Dir() + "bench.qzp";
    store.WriteFile("bench.qzp", "[Session]\r\nHostLinkName=DEMOPRT\r\n[Printer]\r\nHostDefault=0\r\nCondense=0\r\n"
                                 "CPI=10\r\nLPI=6\r\nTimeOut=1\r\n");
    const std::string record = store.Dir() + "bench.qzs";
    const size_t blocks = WriteRecordFile(record);

    PdfJobs jobs;
    TestProcess program("Brimoran.exe", "/p " + record);
    HWND playback = program.WaitForWindow("#32770", "Printer Stream Playback", 30000);
    if (!playback) {
        std::printf("no playback dialog\n");
        return 1;
    }
    SetDlgItemTextA(playback, 1017, session.c_str());
    const double start = NowMs();
    const double cpuStart = CpuSeconds(program.Id());
    Press(playback, IDOK);
    HWND main = program.WaitForWindow("#32770", "bench.qzp - Quorvin 5250 Printer Emulator", 30000);
    if (!main) {
        std::printf("no main window\n");
        return 1;
    }
    const std::string last = "Page " + std::to_string(kPages);
    double pagesDone = 0;
    while (NowMs() - start < 20 * 60000.0) {
        if (ControlText(main, 1013) == last && !IsWindowEnabled(GetDlgItem(main, 1002))) {
            pagesDone = NowMs() - start;
            break;
        }
        PumpMessagesFor(20);
    }
    const double cpuPages = CpuSeconds(program.Id()) - cpuStart;
    std::string text;
    const std::string pdf = jobs.WaitForJobWith("P" + std::to_string(kPages), &text, 120000);
    const double pdfDone = NowMs() - start;
    CloseAnsweringNo(program, main);

    const double ceilingPerMinute = 60000.0 / (static_cast<double>(blocks) * 50.0 / kPages);
    std::printf("blocks: %zu (at most %u bytes)\n", blocks, kBlock);
    std::printf("tick-bound ceiling: %.1f pages/min (one block per 50 ms tick)\n", ceilingPerMinute);
    if (pagesDone > 0)
        std::printf("to the 100th page ended: %.1f s, %.1f pages/min\n", pagesDone / 1000, kPages * 60000.0 / pagesDone);
    else
        std::printf("the 100th page did not end\n");
    std::printf("to the finished PDF: %.1f s, %.1f pages/min (%s)\n", pdfDone / 1000, kPages * 60000.0 / pdfDone,
                pdf.c_str());
    if (cpuPages >= 0 && pagesDone > 0)
        std::printf("Brimoran.exe CPU: %.2f s, %.3f of one core\n", cpuPages, cpuPages * 1000 / pagesDone);
    return 0;
}
