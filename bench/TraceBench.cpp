// trace_bench: four programs trace 5,000 lines each into a running trace
// viewer at once. Every line must reach the trace file, each sender's lines
// in its own order; prints the lines per second the viewer stored.
//
// Run from build/bin under Wine: wine trace_bench.exe
#include "tests/support/ProgramWindows.h"
#include "tests/support/TestProcess.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSenders = 4;
int kLinesPerSender = 5000;

int Fail(const char* what)
{
    std::printf("trace_bench: %s\n", what);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    // A smaller count may be given to see how the rate depends on the list's length.
    if (argc > 1 && std::atoi(argv[1]) > 0)
        kLinesPerSender = std::atoi(argv[1]);
    if (FindWindowA("QuorvinTrace:WClass", nullptr))
        return Fail("a trace viewer is running already");
    DeleteFileA("untitled.qzt");
    TestProcess viewer("Quillmar.exe");
    if (!viewer.Started())
        return Fail("cannot start Quillmar.exe");
    HWND window = WaitForVisibleWindow(viewer, "QuorvinTrace:WClass");
    if (!window)
        return Fail("no viewer window");

    HANDLE go = CreateEventA(nullptr, TRUE, FALSE, "QvTraceBenchGo");
    std::vector<HANDLE> ready;
    std::vector<std::unique_ptr<TestProcess>> senders;
    for (int i = 0; i < kSenders; ++i) {
        const std::string readyName = "QvTraceBenchReady" + std::to_string(i);
        ready.push_back(CreateEventA(nullptr, TRUE, FALSE, readyName.c_str()));
        const std::string args = std::to_string(i) + " " + std::to_string(kLinesPerSender) + " " + readyName +
                                 " QvTraceBenchGo";
        senders.push_back(std::make_unique<TestProcess>("trace_bench_sender.exe", args));
        if (!senders.back()->Started())
            return Fail("cannot start trace_bench_sender.exe");
    }
    if (WaitForMultipleObjects(kSenders, ready.data(), TRUE, 60000) != WAIT_OBJECT_0)
        return Fail("the senders did not find the viewer");

    LARGE_INTEGER frequency;
    LARGE_INTEGER begin;
    LARGE_INTEGER end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&begin);
    SetEvent(go);
    for (const auto& sender : senders) {
        if (!sender->WaitForExit(600000))
            return Fail("a sender did not finish");
    }
    QueryPerformanceCounter(&end);
    const double seconds = double(end.QuadPart - begin.QuadPart) / double(frequency.QuadPart);

    // Every sender's lines, complete and in its order.
    std::vector<int> next(kSenders, 0);
    int stored = 0;
    for (const std::string& line : ReadLines("untitled.qzt")) {
        const size_t at = line.find(" : SENDER ");
        if (line.rfind("DISP, ", 0) != 0 || at == std::string::npos)
            continue;
        int sender = -1;
        int number = -1;
        if (std::sscanf(line.c_str() + at, " : SENDER %d LINE %d", &sender, &number) != 2 || sender < 0 ||
            sender >= kSenders)
            return Fail(("unexpected line: " + line).c_str());
        if (number != next[sender])
            return Fail(("out of order or missing before: " + line).c_str());
        ++next[sender];
        ++stored;
    }
    CloseAnsweringNo(viewer, window);
    for (int i = 0; i < kSenders; ++i) {
        if (next[i] != kLinesPerSender) {
            std::printf("trace_bench: sender %d stored %d of %d lines\n", i, next[i], kLinesPerSender);
            return 1;
        }
    }
    std::printf("trace_bench: %d senders x %d lines, all %d stored in order in %.2f s: %.0f lines per second\n",
                kSenders, kLinesPerSender, stored, seconds, stored / seconds);
    for (HANDLE event : ready)
        CloseHandle(event);
    CloseHandle(go);
    return 0;
}
