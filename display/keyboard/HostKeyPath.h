// The terminal view's road to the host for every key: a host-key code is
// checked, queued (128 entries), looked up in the session's KSCN scan-code
// table and sent one scan code at a time. With keyboard buffering on, or
// while a macro plays, the sender paces itself to the host: it holds keys
// while the host has input inhibited and waits after an AID key.
#pragma once
#include <windows.h>
#include <array>
#include <cstdint>
#include "platform/gantrell/GantrellRecords.h"
#include "common/HostKeyCode.h"

// The KSCN table: 329 rows of a flag byte and up to five scan codes. Row r
// is a character code 1-255, or a host key 0x1100-0x1148 less 0x1000.
constexpr int KscnRowCount = 329;
constexpr int KscnRowSize = 6;
constexpr int KscnTableSize = KscnRowCount * KscnRowSize;
using KscnTable = std::array<std::uint8_t, KscnTableSize>;

namespace KscnFlag {
constexpr std::uint8_t ClearQueue = 0x01;  // the queue is emptied before the key is queued
constexpr std::uint8_t Aid = 0x02;         // the key sends the screen to the host
}  // namespace KscnFlag

namespace ScanCode {
constexpr std::uint8_t ShiftMake = 0x57;
constexpr std::uint8_t ShiftBreak = 0xD7;
}  // namespace ScanCode

// Internal host keys of every table: shift make and break alone, and the
// cursor moves that keep the shift state standing.
namespace CursorKey {
constexpr HostKeyCode ShiftBreak = 0x1143;
constexpr HostKeyCode ShiftMake = 0x1144;
constexpr HostKeyCode Down = 0x1145;
constexpr HostKeyCode Up = 0x1146;
constexpr HostKeyCode Left = 0x1147;
constexpr HostKeyCode Right = 0x1148;
}  // namespace CursorKey

// What the key path needs of the session server.
class KeySessionServer {
public:
    virtual ~KeySessionServer() = default;
    virtual bool HasDevice() const = 0;
    // 0 when the code was taken; anything else: send it again later.
    virtual std::int32_t SendScanCode(std::uint8_t code) = 0;
    virtual std::uint8_t Indicators() = 0;
};

// The macro recorder and player's part in the key path.
class KeyPathMacro {
public:
    virtual ~KeyPathMacro() = default;
    virtual bool Playing() const = 0;
    virtual bool Recording() const = 0;
    virtual void RecordHostKey(UINT code) = 0;
    virtual void ClearDelayAfterEnter() = 0;
    virtual void ResetStepCountdown() = 0;
};

class HostKeyPath {
public:
    static constexpr int QueueSize = 128;
    static constexpr int MaxCodesPerPump = 20;
    static constexpr int AidWaitTicks = 5;
    static constexpr std::uint8_t InputInhibited = 0x02;

    // Results of SendHostKey.
    static constexpr int Queued = 0;
    static constexpr int InvalidCode = 1;
    static constexpr int QueueFull = 3;

    explicit HostKeyPath(KeySessionServer& server, KeyPathMacro* macro = nullptr);

    // The table stays the caller's; nullptr while none is loaded.
    void SetTable(const KscnTable* table) { table_ = table; }
    void SetStripShift(bool strip) { stripShift_ = strip; }
    void SetBuffering(bool buffering) { buffering_ = buffering; }

    // 0 queued, 1 invalid code, 3 queue full; the pump runs once after it.
    int SendHostKey(UINT code);
    BOOL QueueKey(std::uint16_t row);
    std::uint16_t TakeKey();
    void ResetKeyPath();
    int KeyFlags(std::uint16_t row, std::uint8_t mask) const;
    BOOL SendNextScanCode();
    void PumpKeys();
    // 1-based target; moves the host cursor with cursor keys.
    void MoveHostCursor(int row, int column, const SessionStatus& status, int rows, int columns);

    // From the view tick: the input-inhibited indicator went on or off, and
    // one tick passed for an AID key's wait.
    void InhibitChanged(bool inhibited);
    void AdvanceAidWait();

    // Everything back to the state of a view without a session.
    void Clear();

    std::uint16_t CurrentKey() const { return currentKey_; }
    int AidWait() const { return aidWait_; }
    bool IgnoreInhibit() const { return ignoreInhibit_ != FALSE; }

private:
    std::uint8_t RowByte(std::uint16_t row, int index) const;
    bool Paced() const;

    KeySessionServer& server_;
    KeyPathMacro* macro_;
    const KscnTable* table_ = nullptr;
    std::array<std::uint16_t, QueueSize> keyQueue_{};
    std::uint16_t queueHead_ = 0;
    std::uint16_t queueTail_ = 0;
    std::uint16_t currentKey_ = 0;
    std::uint8_t scanIndex_ = 6;
    int aidWait_ = 0;
    BOOL ignoreInhibit_ = FALSE;
    std::uint8_t lastShiftCode_ = 0;
    bool stripShift_ = true;
    bool buffering_ = true;
};

// A typed or API Cmd 5 also has the view read the whole screen afterwards.
inline bool KeyNeedsScreenRead(UINT code) { return code == HostKey::Cmd(5); }
