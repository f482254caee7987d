// The demo host behind a display device: shows screens from screen files,
// takes keys as scan codes, echoes characters into the input fields, moves
// the cursor, and after an AID key keeps input inhibited for a moment and
// then shows the screen the key leads to.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/GantrellRecords.h"
#include "platform/gantrell/HostScreen.h"
#include "platform/gantrell/ScanCodeDecoder.h"

class DemoDisplayHost {
public:
    static constexpr DWORD kAidDelayMs = 250;
    static constexpr uint8_t kInhibited = 0x02;
    static constexpr uint8_t kInsertMode = 0x08;

    DemoDisplayHost(std::string screenDir, const std::vector<uint8_t>& kscn);
    // Shows the first screen (the demo's is "signon"); FALSE with error when
    // it cannot be read.
    bool Start(const std::string& first, std::string& error);

    // 0 when taken; non-zero when refused (input inhibited): send it again later.
    int SendScanCode(uint8_t code, DWORD now);
    // Finishes an AID key whose time is up, once the inhibited input has
    // been reported at least once, so that every display sees it.
    void Advance(DWORD now);
    // Fills the status and hands over the pending update and alarm once.
    void TakeStatus(SessionStatus& status);
    int ReadScreen(uint32_t start, uint32_t count, uint8_t* buffer) const;
    uint8_t ReportIndicators();
    const HostScreen& Screen() const { return screen_; }

private:
    bool Show(const std::string& name, std::string& error);
    void HostKey(uint16_t row, DWORD now);
    void Type(uint8_t hostByte);
    void Aid(const std::string& key, DWORD now);
    void FinishAid();
    void MoveCursor(int delta);
    void NextField(bool backwards);
    void ClearField(int field, int from);
    void MarkDirty(int first, int end);
    void Put(int cell, uint8_t value);

    std::string screenDir_;
    ScanCodeDecoder decoder_;
    HostScreen screen_;
    std::vector<std::string> history_;
    int cursor_ = 0;
    uint8_t indicators_ = 0;
    bool alarm_ = false;
    bool fullUpdate_ = false;
    int dirtyFirst_ = -1;
    int dirtyEnd_ = -1;
    bool aidPending_ = false;
    bool aidReported_ = false;
    std::string aidKey_;
    DWORD aidTime_ = 0;
};
