// trace_bench: four programs trace 5,000 lines each at once, first into a
// bare window that only appends each line to a file (the floor that the
// one-open-per-line rule and Wine's cross-process messages set), then into a
// running trace viewer. Every line must reach the file, each sender's lines
// in its own order; prints both rates and the viewer's share of the floor.
//
// Run from build/bin under Wine: wine trace_bench.exe [lines per sender] [rounds]
#include "platform/win32/Handles.h"
#include "tests/support/ProgramWindows.h"
#include "tests/support/TestProcess.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSenders = 4;
const char kViewerClass[] = "QuorvinTrace:WClass";

struct Receiver
{
    const char* name;
    const char* program;
    const char* arguments;
    const char* file;
};

const Receiver kFloor = {"floor", "trace_bench_floor.exe", "trace_bench_floor.qzt", "trace_bench_floor.qzt"};
const Receiver kViewer = {"viewer", "Quillmar.exe", "", "untitled.qzt"};

double Fail(const char* what)
{
    std::printf("trace_bench: %s\n", what);
    return -1;
}

// Lines stored by the receiver, each sender's complete and in its order;
// -1 after telling what is wrong.
int CountStoredInOrder(const std::string& file, int linesPerSender)
{
    std::vector<int> next(kSenders, 0);
    int stored = 0;
    for (const std::string& line : ReadLines(file)) {
        const size_t at = line.find(" SENDER ");
        if (line.rfind("DISP, ", 0) != 0 || at == std::string::npos)
            continue;
        int sender = -1;
        int number = -1;
        if (std::sscanf(line.c_str() + at, " SENDER %d LINE %d", &sender, &number) != 2 || sender < 0 ||
            sender >= kSenders)
            return static_cast<int>(Fail(("unexpected line: " + line).c_str()));
        if (number != next[sender])
            return static_cast<int>(Fail(("out of order or missing before: " + line).c_str()));
        ++next[sender];
        ++stored;
    }
    for (int i = 0; i < kSenders; ++i) {
        if (next[i] != linesPerSender) {
            std::printf("trace_bench: sender %d stored %d of %d lines\n", i, next[i], linesPerSender);
            return -1;
        }
    }
    return stored;
}

// Lines per second the receiver stored, or a negative value.
double Measure(const Receiver& receiver, int linesPerSender, int round)
{
    DeleteFileA(receiver.file);
    TestProcess process(receiver.program, receiver.arguments);
    if (!process.Started())
        return Fail((std::string("cannot start ") + receiver.program).c_str());
    HWND window = WaitForVisibleWindow(process, kViewerClass);
    if (!window)
        return Fail((std::string("no window of ") + receiver.program).c_str());

    // Names of this round's own, so that no event of an earlier round is reused.
    const std::string prefix = "QvTraceBench" + std::string(receiver.name) + std::to_string(round);
    const std::string goName = prefix + "Go";
    KernelHandle go(CreateEventA(nullptr, TRUE, FALSE, goName.c_str()));
    std::vector<KernelHandle> ready;
    std::vector<HANDLE> readyHandles;
    std::vector<std::unique_ptr<TestProcess>> senders;
    for (int i = 0; i < kSenders; ++i) {
        const std::string readyName = prefix + "Ready" + std::to_string(i);
        ready.emplace_back(CreateEventA(nullptr, TRUE, FALSE, readyName.c_str()));
        readyHandles.push_back(ready.back().Get());
        const std::string args =
            std::to_string(i) + " " + std::to_string(linesPerSender) + " " + readyName + " " + goName;
        senders.push_back(std::make_unique<TestProcess>("trace_bench_sender.exe", args));
        if (!senders.back()->Started())
            return Fail("cannot start trace_bench_sender.exe");
    }
    if (WaitForMultipleObjects(kSenders, readyHandles.data(), TRUE, 60000) != WAIT_OBJECT_0)
        return Fail("the senders did not find the receiver");

    LARGE_INTEGER frequency;
    LARGE_INTEGER begin;
    LARGE_INTEGER end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&begin);
    SetEvent(go.Get());
    for (const auto& sender : senders) {
        if (!sender->WaitForExit(600000))
            return Fail("a sender did not finish");
    }
    QueryPerformanceCounter(&end);
    const double seconds = double(end.QuadPart - begin.QuadPart) / double(frequency.QuadPart);

    const int stored = CountStoredInOrder(receiver.file, linesPerSender);
    CloseAnsweringNo(process, window);
    if (stored < 0)
        return -1;
    const double rate = stored / seconds;
    std::printf("trace_bench: %-6s %d senders x %d lines, all %d stored in order in %.2f s: %.0f lines per second\n",
                receiver.name, kSenders, linesPerSender, stored, seconds, rate);
    return rate;
}

} // namespace

int main(int argc, char** argv)
{
    // A smaller count may be given to see how the rate depends on the list's
    // length, and more rounds to see how much the floor moves.
    int linesPerSender = 5000;
    int rounds = 1;
    if (argc > 1 && std::atoi(argv[1]) > 0)
        linesPerSender = std::atoi(argv[1]);
    if (argc > 2 && std::atoi(argv[2]) > 0)
        rounds = std::atoi(argv[2]);
    if (FindWindowA(kViewerClass, nullptr)) {
        Fail("a trace viewer is running already");
        return 1;
    }
    std::vector<double> shares;
    for (int round = 1; round <= rounds; ++round) {
        const double floor = Measure(kFloor, linesPerSender, round);
        const double viewer = floor > 0 ? Measure(kViewer, linesPerSender, round) : -1;
        if (floor <= 0 || viewer <= 0)
            return 1;
        shares.push_back(viewer / floor);
        std::printf("trace_bench: round %d: viewer %.0f, floor %.0f lines per second: the viewer at %.1f%% of the floor\n",
                    round, viewer, floor, 100.0 * shares.back());
    }
    // The floor moves from run to run with the machine's load; the median
    // share is the steadier figure.
    if (rounds > 1) {
        std::sort(shares.begin(), shares.end());
        const size_t mid = shares.size() / 2;
        const double median = shares.size() % 2 ? shares[mid] : (shares[mid - 1] + shares[mid]) / 2;
        std::printf("trace_bench: median over %d rounds: the viewer at %.1f%% of the floor\n", rounds, 100.0 * median);
    }
    return 0;
}
