/*
 * Turns host-key codes into scan codes for the session server. SendHostKey puts a key's table row
 * into a ring queue and PumpKeys then calls SendNextScanCode, which sends one code at a time and
 * takes the next row when the current key is done. currentKey_ and scanIndex_ keep the place
 * between calls, so a key that is held back or refused goes on at a later pump. Nothing is sent
 * without both a device and a table.
 */
#include "display/keyboard/HostKeyPath.h"

#include <algorithm>
#include "common/TraceClient.h"

namespace {

constexpr UINT HostKeyOffset = 0x1000;
// One past the last scan index, so the next send takes a new key from the queue.
constexpr std::uint8_t Idle = 6;
constexpr int LastScanIndex = 5;

constexpr std::uint16_t Row(HostKeyCode code) { return static_cast<std::uint16_t>(code - HostKeyOffset); }

bool IsShiftCode(std::uint8_t s) { return s == ScanCode::ShiftMake || s == ScanCode::ShiftBreak; }

}  // namespace

HostKeyPath::HostKeyPath(KeySessionServer& server, KeyPathMacro* macro) : server_(server), macro_(macro)
{
}

int HostKeyPath::SendHostKey(UINT code)
{
    // 0x1133 becomes row 307, while a character code is its own row. The range check comes before
    // the cast to 16 bits, so a large code cannot wrap into a valid row.
    UINT row = code > HostKeyOffset ? code - HostKeyOffset : code;
    int result;
    if (row == 0 || row >= static_cast<UINT>(KscnRowCount)) {
        result = InvalidCode;
    } else if (!QueueKey(static_cast<std::uint16_t>(row))) {
        result = QueueFull;
    } else {
        result = Queued;
        if (macro_ && macro_->Recording())
            macro_->RecordHostKey(code);
    }
    PumpKeys();
    return result;
}

BOOL HostKeyPath::QueueKey(std::uint16_t row)
{
    if (row == 0)
        return FALSE;
    // Emptying the queue first means such a key always finds room. It also drops the rest of a key
    // that is partly sent.
    if (KeyFlags(row, KscnFlag::ClearQueue)) {
        ResetKeyPath();
        if (row == Row(HostKey::SystemRequest))
            ignoreInhibit_ = TRUE;
        else if (row == Row(HostKey::ErrorReset) || row == Row(HostKey::Enter))
            ignoreInhibit_ = FALSE;
    }
    // Zero marks a free slot, which is why row 0 is refused. Head and tail are equal both when
    // empty and when full, and the slot's content tells the two apart, so all 128 slots can be
    // used.
    if (keyQueue_[queueTail_] != 0)
        return FALSE;
    keyQueue_[queueTail_] = row;
    queueTail_ = static_cast<std::uint16_t>((queueTail_ + 1) % QueueSize);
    return TRUE;
}

std::uint16_t HostKeyPath::TakeKey()
{
    std::uint16_t row = keyQueue_[queueHead_];
    if (row == 0)
        return 0;
    keyQueue_[queueHead_] = 0;
    queueHead_ = static_cast<std::uint16_t>((queueHead_ + 1) % QueueSize);
    return row;
}

// lastShiftCode_ is left alone, because it records what the server last took; only Clear forgets
// it.
void HostKeyPath::ResetKeyPath()
{
    queueHead_ = queueTail_ = 0;
    keyQueue_.fill(0);
    currentKey_ = 0;
    scanIndex_ = Idle;
    if (macro_)
        macro_->ResetStepCountdown();
    aidWait_ = 0;
}

void HostKeyPath::Clear()
{
    ResetKeyPath();
    ignoreInhibit_ = FALSE;
    lastShiftCode_ = 0;
    table_ = nullptr;
}

int HostKeyPath::KeyFlags(std::uint16_t row, std::uint8_t mask) const
{
    if (!table_ || row >= KscnRowCount)
        return 0;
    return (*table_)[static_cast<size_t>(row) * KscnRowSize] & mask;
}

std::uint8_t HostKeyPath::RowByte(std::uint16_t row, int index) const
{
    return (*table_)[static_cast<size_t>(row) * KscnRowSize + static_cast<size_t>(index)];
}

bool HostKeyPath::Paced() const
{
    return buffering_ || (macro_ && macro_->Playing());
}

BOOL HostKeyPath::SendNextScanCode()
{
    if (!server_.HasDevice() || !table_)
        return FALSE;

    // A key ends after its fifth code or at a zero byte. Index 0 is the flag byte, so a zero there
    // does not count as the end.
    if (scanIndex_ > LastScanIndex || (scanIndex_ >= 1 && RowByte(currentKey_, scanIndex_) == 0)) {
        currentKey_ = TakeKey();
        if (currentKey_ == 0) {
            if (macro_)
                macro_->ClearDelayAfterEnter();
            return FALSE;
        }
        scanIndex_ = 0;
    }

    // Pacing is tested only before a key's first code, so it never stops a key halfway.
    if (scanIndex_ == 0) {
        if (Paced()) {
            if (aidWait_ != 0)
                return FALSE;   // the key stays current and is tried again on a later tick
            if (!KeyFlags(currentKey_, KscnFlag::ClearQueue) && !ignoreInhibit_ &&
                (server_.Indicators() & InputInhibited))
                return FALSE;
            if (KeyFlags(currentKey_, KscnFlag::Aid)) {
                aidWait_ = 1;
                if (macro_)
                    macro_->ClearDelayAfterEnter();
            }
        }
        scanIndex_ = 1;
        TracePrintf("Send key value %d, 0x%x\n", currentKey_, currentKey_);
    }

    std::uint8_t s = RowByte(currentKey_, scanIndex_);
    // A row without scan codes ends this pump; the next call finds it finished and takes the next
    // key.
    if (s == 0)
        return FALSE;
    if (stripShift_) {
        // A shift code equal to the last one sent is skipped: after 0x57 another 0x57 is dropped
        // until 0xD7 has gone out.
        if (IsShiftCode(s) && s == lastShiftCode_) {
            ++scanIndex_;
            return TRUE;
        }
        TracePrintf("Strip Shift Scancode value 0x%x\n ", s);
        if (server_.SendScanCode(s) != 0)
            return FALSE;   // the same code goes again on a later try
        if (IsShiftCode(s))
            lastShiftCode_ = s;
    } else {
        TracePrintf("No Strip Shift Scancode value 0x%x\n ", s);
        if (server_.SendScanCode(s) != 0)
            return FALSE;
    }
    ++scanIndex_;
    return TRUE;
}

void HostKeyPath::PumpKeys()
{
    int most = macro_ && macro_->Playing() ? 1 : MaxCodesPerPump;
    for (int i = 0; i < most; ++i) {
        if (!SendNextScanCode())
            break;
    }
}

void HostKeyPath::MoveHostCursor(int row, int column, const SessionStatus& status, int rows, int columns)
{
    if (!server_.HasDevice() || (status.Indicators & InputInhibited) || !status.SystemAvailable)
        return;
    if (rows <= 0 || columns <= 0)
        return;
    row = std::clamp(row, 1, rows);
    column = std::clamp(column, 1, columns);
    // The offset counts from 0: with 80 columns, 85 is row 2, column 6.
    int currentRow = status.CursorOffset / columns + 1;
    int currentColumn = status.CursorOffset % columns + 1;

    SendHostKey(HostKey::ErrorReset);

    int d = column - currentColumn;
    if (d != 0) {
        // Shifted, a cursor key moves three columns.
        HostKeyCode move = d > 0 ? CursorKey::Right : CursorKey::Left;
        d = d < 0 ? -d : d;
        SendHostKey(CursorKey::ShiftMake);
        // Seven columns take two shifted moves and then one unshifted move.
        if (d >= 3) {
            for (int i = 0; i < d / 3; ++i)
                SendHostKey(move);
            d %= 3;
        }
        SendHostKey(CursorKey::ShiftBreak);
        for (int i = 0; i < d; ++i)
            SendHostKey(move);
    }

    int r = row - currentRow;
    HostKeyCode vertical = r > 0 ? CursorKey::Down : CursorKey::Up;
    for (int i = 0; i < (r < 0 ? -r : r); ++i)
        SendHostKey(vertical);
}

void HostKeyPath::InhibitChanged(bool inhibited)
{
    if (inhibited)
        aidWait_ = 0;   // the host answered: from now on the keys wait for the unlock
    else
        ignoreInhibit_ = FALSE;
}

void HostKeyPath::AdvanceAidWait()
{
    // The wait starts at 1, so the fifth tick makes it 6 and ends it even if the host never
    // answered.
    if (aidWait_ != 0 && ++aidWait_ > AidWaitTicks)
        aidWait_ = 0;
}
