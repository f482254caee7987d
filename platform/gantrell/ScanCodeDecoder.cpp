/*
 * Reverses the emulator's key table so that a stream of scan codes becomes characters and host
 * keys. The constructor builds a map from command state, shift state and key code to a table row;
 * Feed then takes one code at a time, keeps the states between calls and looks the finished key
 * up. Codes must therefore arrive in the order sent, through one decoder per display. A result of
 * kind None means that nothing is complete yet.
 */
#include "platform/gantrell/ScanCodeDecoder.h"

#include "platform/gantrell/HostCodePage.h"

namespace {

constexpr uint8_t kShiftMake = 0x57;
constexpr uint8_t kShiftBreak = 0xD7;
constexpr uint8_t kCmd = 0x6F;
// This is 0x13E, row 318 of the 329.
constexpr uint16_t kHexRow = 0x113E - 0x1000;

}  // namespace

// A table that is too short leaves the map empty, so every key code then decodes as Invalid. Row 0
// gives only its flag byte. A row holding 6F D7 21 sets the command, clears shift and is stored
// under 0x200 | 0x21 = 0x221.
ScanCodeDecoder::ScanCodeDecoder(const std::vector<uint8_t>& table, const HostCodePage& page) : page_(page)
{
    if (table.size() < static_cast<size_t>(kKscnSize))
        return;
    for (int r = 0; r < kKscnRows; ++r)
        flags_.push_back(table[static_cast<size_t>(r) * 6]);
    // Rows that set their shift state first; rows without one (the bare
    // cursor codes) only fill what is left, in either shift state.
    for (int pass = 0; pass < 2; ++pass) {
        for (int r = 1; r < kKscnRows; ++r) {
            const uint8_t* codes = &table[static_cast<size_t>(r) * 6 + 1];
            int shift = -1;
            bool cmd = false;
            int key = -1;
            bool simple = true;
            for (int i = 0; i < 5 && codes[i]; ++i) {
                uint8_t c = codes[i];
                if (key >= 0) {
                    simple = false;   // a sequence such as Hex and two digits
                    break;
                }
                if (c == kShiftMake)
                    shift = 1;
                else if (c == kShiftBreak)
                    shift = 0;
                else if (c == kCmd)
                    cmd = true;
                else
                    key = c;
            }
            // The first pass takes only rows with a shift state, the second only rows without one.
            if (!simple || key < 0 || (pass == 0) != (shift >= 0))
                continue;
            for (int s = 0; s < 2; ++s) {
                if (shift >= 0 && s != shift)
                    continue;
                // emplace keeps an entry that is already there, so the first pass beats the second
                // and, within a pass, the lower row wins.
                rows_.emplace(Key(cmd, s == 1, static_cast<uint8_t>(key)), static_cast<uint16_t>(r));
            }
        }
    }
}

int ScanCodeDecoder::HexDigit(uint16_t row) const
{
    if (row >= '0' && row <= '9')
        return row - '0';
    if (row >= 'a' && row <= 'f')
        return row - 'a' + 10;
    if (row >= 'A' && row <= 'F')
        return row - 'A' + 10;
    if (row >= 0x100 && row <= 0x109)   // keypad digits
        return row - 0x100;
    return -1;
}

// Shift lasts until its break code, while the command prefix applies to one key only.
DecodedKey ScanCodeDecoder::Feed(uint8_t scanCode)
{
    DecodedKey out;
    if (scanCode == kShiftMake || scanCode == kShiftBreak) {
        shift_ = scanCode == kShiftMake;
        return out;
    }
    if (scanCode == kCmd) {
        cmd_ = true;
        return out;
    }
    auto found = rows_.find(Key(cmd_, shift_, scanCode));
    // A key the table lists under one shift state only is still found in the other.
    if (found == rows_.end())
        found = rows_.find(Key(cmd_, !shift_, scanCode));
    cmd_ = false;
    if (found == rows_.end()) {
        // An unknown code also abandons a half-entered Hex sequence.
        hexStage_ = 0;
        out.kind = DecodedKey::Invalid;
        return out;
    }
    uint16_t row = found->second;
    if (hexStage_ > 0) {
        int digit = HexDigit(row);
        if (digit < 0) {
            hexStage_ = 0;
            out.kind = DecodedKey::Invalid;
            return out;
        }
        if (hexStage_ == 1) {
            hexHigh_ = digit;
            hexStage_ = 2;
            return out;
        }
        hexStage_ = 0;
        // The digits C and 1 give 12 * 16 + 1 = 193, host byte 0xC1; results below 0x40 are
        // refused as characters.
        uint8_t host = static_cast<uint8_t>(hexHigh_ * 16 + digit);
        if (host < 0x40) {
            out.kind = DecodedKey::Invalid;
            return out;
        }
        out.kind = DecodedKey::Character;
        out.hostByte = host;
        out.row = page_.ToAnsi(host);
        return out;
    }
    if (row == kHexRow) {
        hexStage_ = 1;
        return out;
    }
    if (row >= 0x20 && row <= 0xFF) {
        // A host byte of 0 means that the code page has no such character.
        uint8_t host = page_.ToHost(static_cast<uint8_t>(row));
        if (!host) {
            out.kind = DecodedKey::Invalid;
            return out;
        }
        out.kind = DecodedKey::Character;
        out.hostByte = host;
        out.row = row;
        return out;
    }
    if (row >= 0x100 && row <= 0x10A) {   // keypad digits and period type characters
        out.kind = DecodedKey::Character;
        // Row 0x103 becomes '3' and row 0x10A the period.
        out.row = row == 0x10A ? '.' : static_cast<uint16_t>('0' + (row - 0x100));
        out.hostByte = page_.ToHost(static_cast<uint8_t>(out.row));
        return out;
    }
    // Rows from 0x10B up get here, except the Hex row, which was taken above.
    if (row >= 0x100) {
        out.kind = DecodedKey::HostKey;
        out.row = row;
        return out;
    }
    // CONTROL letters mean nothing to the host.
    return out;
}
