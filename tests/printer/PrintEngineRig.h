// The whole print emulation object on a test clock and the recording GDI
// double, with print record files written by the test.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "RecordingGdi.h"
#include "common/ResourceMessageBox.h"
#include "platform/win32/Handles.h"
#include "printer/print/IbmPrint.h"
#include "printer/print/PrintClock.h"

// Starts just before the counter wraps, so every time-out crosses the wrap.
class TestClock : public PrintClock {
public:
    uint32_t t = 0xFFFFF000u;
    uint32_t Now() override { return t; }
    void BusyWait(uint32_t ms) override { t += ms; }
};

// Keeps its log where the test can read it after the engine deleted it.
class KeptLogGdi : public RecordingGdi {
public:
    explicit KeptLogGdi(std::vector<std::string>* keep) : keep_(keep) {}
    ~KeptLogGdi() override { *keep_ = log; }

private:
    std::vector<std::string>* keep_;
};

struct PrintRecord {
    int32_t retries;
    std::vector<uint8_t> data;
};

inline std::string TestFilePath(const std::string& name) {
    char dir[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, dir);
    return std::string(dir) + "printeng-" + std::to_string(GetCurrentProcessId()) + "-" + name;
}

inline std::vector<uint8_t> RecordBytes(const std::vector<PrintRecord>& records) {
    std::vector<uint8_t> out;
    for (const PrintRecord& r : records) {
        PrintRecordHeader h{r.retries, 100, static_cast<uint16_t>(r.data.size())};
        const uint8_t* p = reinterpret_cast<const uint8_t*>(&h);
        out.insert(out.end(), p, p + sizeof h);
        out.insert(out.end(), r.data.begin(), r.data.end());
    }
    return out;
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    FileHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    DWORD put = 0;
    if (!bytes.empty()) WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr);
}

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
    FileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr));
    std::vector<uint8_t> out(1 << 16);
    DWORD got = 0;
    ReadFile(file.Get(), out.data(), static_cast<DWORD>(out.size()), &got, nullptr);
    out.resize(got);
    return out;
}

struct EngineRig {
    TestClock clock;
    RecordingGdi* gdi = nullptr;
    std::vector<std::string> keptLog;  // the double's log once it is deleted
    std::unique_ptr<IBMPRINT> p;
    FileHandle file;
    std::string path;

    explicit EngineRig(GantrellDevice device = kPlaybackDevice) {
        // The engine's messages carry the product caption that the box
        // watcher looks for.
        MessageBoxSettings boxes = GetMessageBoxSettings();
        boxes.productName = "Brimoran";
        SetMessageBoxSettings(boxes);
        PrintEngineServices services;
        services.clock = &clock;
        services.makeGdi = [this](IBMPRINT&, const char*) {
            auto made = std::make_unique<KeptLogGdi>(&keptLog);
            gdi = made.get();
            return std::unique_ptr<GdiOutput>(std::move(made));
        };
        p = std::make_unique<IBMPRINT>(device, nullptr, services);
        gdi->Clear();
    }
    ~EngineRig() {
        p.reset();
        file.Reset();
        if (!path.empty()) DeleteFileA(path.c_str());
    }

    // Plays the records back, flags the playback options.
    void Play(const std::vector<uint8_t>& bytes, int options = 0, int maxRetries = 0) {
        path = TestFilePath("play.qzs");
        WriteBytes(path, bytes);
        file.Reset(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        p->maxRetries = maxRetries;
        p->SetPlaybackMode(file.Get(), kPlaybackStart | options);
        p->SetStarted(TRUE);
    }

    // One timer tick; returns the bytes the interpreter consumed in it.
    std::vector<uint8_t> Tick() {
        p->PrintIdle();
        clock.t += 50;
        if (p->length == 0) return {};
        uint32_t used = std::min<uint32_t>(p->stretchCursor, p->HeldLength());
        return std::vector<uint8_t>(p->mainBuffer.begin(), p->mainBuffer.begin() + used);
    }
    // Ticks until the file is played out and nothing is held; every byte
    // consumed, in order.
    std::vector<uint8_t> TickToEnd(int limit = 400) {
        std::vector<uint8_t> all;
        for (int i = 0; i < limit; ++i) {
            std::vector<uint8_t> used = Tick();
            all.insert(all.end(), used.begin(), used.end());
            if (p->retries == -1 && p->HeldLength() <= p->stretchCursor && p->length == 0) break;
        }
        return all;
    }
};
