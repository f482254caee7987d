// The fuzz table through the engine built natively with sanitizers; each
// stream sits in a heap block of exactly its size.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>

#include "../ScsFuzzCases.h"
#include "common/TraceClient.h"

// Every trace line is formatted, as with tracing switched on.
int TraceEnabled() {
    return 1;
}

int TracePrintf(const char* format, ...) {
    char line[736];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    return n;
}

int main() {
    int failures = 0, streams = 0;
    for (int dumpMode : {0, 2}) {
        CheckingGdi longGdi;
        IBMPRINT longLived(&longGdi, TestPrintTable().data());
        longLived.dumpMode = dumpMode;
        ForEachFuzzStream([&](const std::vector<uint8_t>& s, uint32_t presented) {
            ++streams;
            uint32_t n = static_cast<uint32_t>(s.size());
            std::unique_ptr<uint8_t[]> a(new uint8_t[n]);
            std::memcpy(a.get(), s.data(), n);
            std::string problem = RunFuzzStream(longLived, longGdi, a.get(), n, presented);
            std::unique_ptr<uint8_t[]> b(new uint8_t[n]);
            std::memcpy(b.get(), s.data(), n);
            CheckingGdi gdi;
            IBMPRINT fresh(&gdi, TestPrintTable().data());
            fresh.dumpMode = dumpMode;
            if (problem.empty()) problem = RunFuzzStream(fresh, gdi, b.get(), n, presented);
            if (!problem.empty() && failures++ < 10)
                std::printf("stream %d (dump mode %d): %s\n", streams, dumpMode, problem.c_str());
        });
    }
    std::printf("%d streams, %d failures\n", streams, failures);
    return failures == 0 && streams > 1000 ? 0 : 1;
}
