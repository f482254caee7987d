// The demo host behind a display device: shows screens from screen files,
// takes keys as scan codes, echoes characters into the input fields, moves
// the cursor, and after an AID key keeps input inhibited for a moment and
// then shows the screen the key leads to.
//
// Input is inhibited while an AID key is with the host, after an operator
// error (typing outside an input field; Error Reset clears it) and while the
// host's indicators say so. Meanwhile the host takes only what a 5250 host
// takes: shift and command states, and the keys whose KSCN row has flag 0x01
// (Error Reset, System Request, Attention). System Request puts a
// system-request line on the last row, which takes keys even while input is
// inhibited; Enter or Error Reset takes it away again.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gantrell/GantrellRecords.h"
#include "platform/gantrell/HostScreen.h"
#include "platform/gantrell/ScanCodeDecoder.h"

class DemoDisplayHost {
public:
    static constexpr DWORD kAidDelayMs = 250;
    static constexpr uint8_t kInhibited = 0x02;
    static constexpr uint8_t kInsertMode = 0x08;
    static constexpr uint8_t kTakenWhileInhibited = 0x01;   // KSCN row flag

    // kscn: the device's scan-code table; page: its character set, in which
    // the screens' texts are stored and typed characters echoed.
    DemoDisplayHost(std::string screenDir, const std::vector<uint8_t>& kscn, const HostCodePage& page);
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
    // Indicator bits a test sets in place of the screen's own (all of them
    // but insert mode; input inhibited included); off = the screen's again.
    void OverrideHostIndicators(bool on, uint8_t bits);
    const HostScreen& Screen() const { return screen_; }

private:
    bool Show(const std::string& name, std::string& error);
    bool Inhibited() const;
    bool Takes(uint8_t code) const;
    void HostKey(uint16_t row, DWORD now);
    void Type(uint8_t hostByte);
    void Aid(const std::string& key, DWORD now);
    void FinishAid();
    void RewriteAttribute(int cell, uint8_t attribute);
    void StartSystemRequest();
    void EndSystemRequest();
    void MoveCursor(int delta);
    void NextField(bool backwards);
    void ClearField(int field, int from);
    void MarkDirty(int first, int end);
    void Put(int cell, uint8_t value);

    std::string screenDir_;
    HostCodePage page_;
    ScanCodeDecoder decoder_;
    HostScreen screen_;
    std::vector<std::string> history_;
    int cursor_ = 0;
    bool insertMode_ = false;
    bool operatorError_ = false;
    bool hostOverride_ = false;
    uint8_t hostBits_ = 0;
    bool alarm_ = false;
    bool fullUpdate_ = false;
    int dirtyFirst_ = -1;
    int dirtyEnd_ = -1;
    bool aidPending_ = false;
    bool aidReported_ = false;
    std::string aidKey_;
    DWORD aidTime_ = 0;
    // The system-request line and what it covers.
    bool systemRequest_ = false;
    std::vector<uint8_t> coveredRow_;
    int coveredCursor_ = 0;
};
