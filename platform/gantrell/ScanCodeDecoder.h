// Turns the scan codes a display sends back into keys, by the same KSCN table
// the display emulator sends with, and typed characters into host bytes of
// the device's code page: shift make/break and the command prefix
// are states, every other code completes a key, and the Hex key takes the
// next two digit keys as one host byte.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/gantrell/HostCodePage.h"

struct DecodedKey {
    enum Kind { None, Character, HostKey, Invalid } kind = None;
    uint8_t hostByte = 0;    // Character: the host code
    uint16_t row = 0;        // Character: the ANSI character; HostKey: row 256-328
};

class ScanCodeDecoder {
public:
    // table: 329 rows of 6 bytes.
    explicit ScanCodeDecoder(const std::vector<uint8_t>& table, const HostCodePage& page = UsaCodePage());
    DecodedKey Feed(uint8_t scanCode);
    bool Shifted() const { return shift_; }
    // The flag byte of a table row (0x01: the host takes it while input is
    // inhibited; 0x02: an AID key); 0 for a row out of range.
    uint8_t Flags(uint16_t row) const { return row < flags_.size() ? flags_[row] : 0; }

private:
    static int Key(bool cmd, bool shift, uint8_t scan) { return (cmd ? 0x200 : 0) | (shift ? 0x100 : 0) | scan; }
    int HexDigit(uint16_t row) const;

    HostCodePage page_;
    std::map<int, uint16_t> rows_;
    std::vector<uint8_t> flags_;
    bool shift_ = false;
    bool cmd_ = false;
    int hexStage_ = 0;
    int hexHigh_ = 0;
};

constexpr int kKscnRows = 329;
constexpr int kKscnSize = kKscnRows * 6;
