// Random and truncated streams through the engine, each placed so that it
// ends against a no-access page: any read past the data held faults.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstring>

#include "ScsFuzzCases.h"

namespace {

class GuardedBuffer {
public:
    explicit GuardedBuffer(const std::vector<uint8_t>& bytes) {
        SYSTEM_INFO info;
        GetSystemInfo(&info);
        size_t page = info.dwPageSize;
        size_t usable = (bytes.size() + page - 1) / page * page;
        size_ = usable + page;
        base_ = static_cast<uint8_t*>(VirtualAlloc(nullptr, size_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        DWORD old;
        if (base_) VirtualProtect(base_ + usable, page, PAGE_NOACCESS, &old);
        data_ = base_ + usable - bytes.size();
        std::memcpy(data_, bytes.data(), bytes.size());
    }
    ~GuardedBuffer() {
        if (base_) VirtualFree(base_, 0, MEM_RELEASE);
    }
    GuardedBuffer(const GuardedBuffer&) = delete;
    GuardedBuffer& operator=(const GuardedBuffer&) = delete;
    bool ok() const { return base_ != nullptr; }
    uint8_t* data() { return data_; }

private:
    uint8_t* base_ = nullptr;
    uint8_t* data_ = nullptr;
    size_t size_ = 0;
};

// A read past the data hits the no-access page; end the run at once with
// the address rather than leave the fault to the debugger.
LONG CALLBACK ReportAccessViolation(EXCEPTION_POINTERS* info) {
    const EXCEPTION_RECORD* record = info->ExceptionRecord;
    if (record->ExceptionCode != EXCEPTION_ACCESS_VIOLATION) return EXCEPTION_CONTINUE_SEARCH;
    std::fprintf(stderr, "access violation at %p touching %p\n", record->ExceptionAddress,
                 reinterpret_cast<void*>(record->ExceptionInformation[1]));
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), 3);
    return EXCEPTION_CONTINUE_SEARCH;
}

class AccessViolationReport {
public:
    AccessViolationReport() : handle_(AddVectoredExceptionHandler(1, ReportAccessViolation)) {}
    ~AccessViolationReport() {
        if (handle_) RemoveVectoredExceptionHandler(handle_);
    }

private:
    void* handle_;
};

void RunTable(int dumpMode) {
    AccessViolationReport report;
    // One engine for the whole table, so that state left by one stream meets
    // the next, and a fresh one per stream.
    CheckingGdi longGdi;
    IBMPRINT longLived(&longGdi, TestPrintTable().data());
    longLived.dumpMode = dumpMode;
    int streams = 0;
    ForEachFuzzStream([&](const std::vector<uint8_t>& s, uint32_t presented) {
        ++streams;
        uint32_t n = static_cast<uint32_t>(s.size());
        {
            GuardedBuffer buffer(s);
            ASSERT_TRUE(buffer.ok());
            std::string problem = RunFuzzStream(longLived, longGdi, buffer.data(), n, presented);
            ASSERT_EQ(problem, "") << "stream " << streams;
        }
        GuardedBuffer buffer(s);
        CheckingGdi gdi;
        IBMPRINT fresh(&gdi, TestPrintTable().data());
        fresh.dumpMode = dumpMode;
        std::string problem = RunFuzzStream(fresh, gdi, buffer.data(), n, presented);
        ASSERT_EQ(problem, "") << "stream " << streams;
    });
    EXPECT_GT(streams, 1000);
}

TEST(ScsFuzz, PrintingStaysInBounds) {
    RunTable(0);
}

TEST(ScsFuzz, CommandDumpStaysInBounds) {
    RunTable(2);
}

}  // namespace
