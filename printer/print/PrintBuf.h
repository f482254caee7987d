// The print data read-ahead: the host's blocks are fetched one a tick and
// held one block ahead of the interpreter, so that a command that straddles
// two blocks is interpreted in one piece. Blocks can be recorded into a
// print record file (.QZS) and played back from one in place of a host.
//
// The stretch presented to the interpreter always starts at mainBuffer[0];
// the look-ahead follows it directly. Bytes the interpreter has not yet
// consumed are never dropped: they move to the front, and a new block is
// read only when it fits behind them (else the host keeps it).
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>

#include "platform/gantrell/GantrellRecords.h"

class PrintClock;
class PRINTSESSION;

constexpr uint32_t kMainBufferSize = 2 * kPrintDataBlockMax;

// One record of a print record file, little-endian, followed by its data.
#pragma pack(push, 1)
struct PrintRecordHeader {
    int32_t retries;   // empty reads of the session before this block
    int32_t interval;  // ms since the previous recorded block
    uint16_t length;   // data bytes, at most kPrintDataBlockMax
};
#pragma pack(pop)
static_assert(sizeof(PrintRecordHeader) == 10, "a print record header is 10 bytes");

// SetPlaybackMode flags and playbackOptions bits.
constexpr int kPlaybackStart = 8;
constexpr int kRecordStart = 4;
constexpr uint16_t kReplayRetries = 2;

class PRINTBUF {
public:
    explicit PRINTBUF(PrintClock& clock);

    void Initialise();
    // Forgets every byte held.
    void Empty();
    // One step a tick; afterwards the first `length` bytes of mainBuffer are
    // the stretch to interpret and HeldLength() bytes are in memory.
    void ReadAhead(PRINTSESSION& session);
    uint32_t HeldLength() const { return blockLength + aheadLength; }

    // The file is opened and closed by the caller and outlives the mode.
    void SetRecordMode(HANDLE file);
    void SetPlaybackMode(HANDLE file, int flags);
    void RecordPrintBuffer(const uint8_t* block, uint16_t n);
    // The next block into buffer (kPrintDataBlockMax bytes); 0 = an empty read.
    uint16_t PlaybackPrintBuffer(uint8_t* buffer);

    // Where the interpreter stopped, as an offset into mainBuffer.
    uint32_t stretchCursor = 0;
    uint16_t length = 0;
    HANDLE recordFile = INVALID_HANDLE_VALUE;
    BOOL fPlayback = FALSE;
    BOOL fRecord = FALSE;
    uint16_t playbackOptions = 0;
    int32_t retries = 0;
    int32_t maxRetries = 0;
    uint32_t lastRecordTick = 0;
    std::array<uint8_t, kMainBufferSize> mainBuffer{};
    std::array<uint8_t, kPrintDataBlockMax> readAheadBuffer{};
    uint16_t blockLength = 0;
    uint16_t aheadLength = 0;
    uint16_t readAheadLength = 0;
    // Consecutive ticks on which the block after the look-ahead was missing.
    int missCount = 0;

private:
    uint16_t ReadBlock(PRINTSESSION& session, uint8_t* into);
    // Moves the unread bytes to the front of mainBuffer; returns their count.
    uint32_t KeepUnread();
    void ApplyRetryRule();
    void ReadRetries();
    bool ReadExactly(void* into, DWORD n, DWORD* got);

    PrintClock* clock;
};
