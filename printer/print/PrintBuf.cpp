/*
 * Fills mainBuffer step by step from the host session or from a record file. ReadAhead moves the
 * bytes behind stretchCursor to the front, turns the old look-ahead into the stretch to interpret
 * and puts a new block behind it. The caller must therefore set stretchCursor to where it stopped
 * before the next call. ReadBlock picks the source and, while recording, writes each block that
 * arrives. Playback reads the same records and can repeat the empty reads counted in them.
 */
#include "printer/print/PrintBuf.h"

#include <cstring>
#include <vector>

#include "common/ResourceMessageBox.h"
#include "common/TraceClient.h"
#include "printer/print/PrintClock.h"
#include "printer/print/PrintSession.h"
#include "resources/brimoran/BrimoranIds.h"

namespace {

// Ticks the tail of a block is held back while the host sends nothing more.
constexpr int kMissLimit = 5;
constexpr uint32_t kBlockWaitMs = 250;

}  // namespace

PRINTBUF::PRINTBUF(PrintClock& c) : clock(&c) {
    Initialise();
}

void PRINTBUF::Initialise() {
    playbackOptions = 0;
    recordFile = INVALID_HANDLE_VALUE;
    fPlayback = fRecord = FALSE;
    retries = 0;
    maxRetries = 0;
    // The first recorded interval is measured from here.
    lastRecordTick = clock->Now();
    Empty();
}

void PRINTBUF::Empty() {
    stretchCursor = 0;
    length = 0;
    blockLength = aheadLength = readAheadLength = 0;
}

// Returns 0 for an empty read, a session error and a refused block alike, so ReadAhead treats all
// three as no data.
uint16_t PRINTBUF::ReadBlock(PRINTSESSION& session, uint8_t* into) {
    if (fPlayback) return PlaybackPrintBuffer(into);
    uint16_t n = 0;
    if (session.ReadBuffer(into, &n) != 0) return 0;  // the caller traces the error
    if (n > kPrintDataBlockMax) {
        TracePrintf("ReadBuffer: block of %u bytes refused", n);
        return 0;
    }
    if (fRecord) {
        if (n > 0) {
            RecordPrintBuffer(into, n);
            retries = 0;
        } else {
            // Counts the empty reads between two blocks; the total goes into the next block's
            // header.
            ++retries;
        }
    }
    return n;
}

// Changes neither the cursor nor the lengths. ReadAhead must set them afterwards, and must not
// change them before, since HeldLength() is computed from them.
uint32_t PRINTBUF::KeepUnread() {
    uint32_t held = HeldLength();
    uint32_t unread = stretchCursor < held ? held - stretchCursor : 0;
    if (unread > 0 && stretchCursor > 0)
        std::memmove(mainBuffer.data(), mainBuffer.data() + stretchCursor, unread);
    return unread;
}

void PRINTBUF::ReadAhead(PRINTSESSION& session) {
    const uint32_t held = HeldLength();
    const uint32_t unread = stretchCursor < held ? held - stretchCursor : 0;
    // The buffer holds two blocks, so a new one fits once at most one block's worth of bytes is
    // unread.
    const bool fits = unread + kPrintDataBlockMax <= kMainBufferSize;

    if (aheadLength > 0 && stretchCursor <= held) {
        if (!fits) {
            // Nothing of the held data was consumed: present it again.
            uint32_t presented = stretchCursor < blockLength ? blockLength - stretchCursor : 0;
            KeepUnread();
            blockLength = static_cast<uint16_t>(presented);
            aheadLength = static_cast<uint16_t>(unread - presented);
        } else {
            // Read into a separate buffer, so that mainBuffer stays untouched if the block turns
            // out to be missing.
            readAheadLength = ReadBlock(session, readAheadBuffer.data());
            // After a second try, the first five misses in a row hold the tail back. The sixth
            // passes this test and presents the tail with no look-ahead behind it.
            if (readAheadLength == 0 && missCount++ < kMissLimit) {
                clock->BusyWait(kBlockWaitMs);
                readAheadLength = ReadBlock(session, readAheadBuffer.data());
                if (readAheadLength == 0) {
                    TracePrintf("Missed, Try%d", missCount);
                    // Presents nothing but keeps the held bytes and lengths, so the next call can
                    // try again from the same cursor.
                    length = 0;
                    return;
                }
            }
            missCount = 0;
            KeepUnread();
            // With 100 stretch bytes, 80 ahead and the cursor at 90, the 90 unread bytes become
            // the new stretch and the new block follows them.
            blockLength = static_cast<uint16_t>(unread);
            std::memcpy(mainBuffer.data() + unread, readAheadBuffer.data(), readAheadLength);
            aheadLength = readAheadLength;
        }
    } else {
        uint32_t kept = KeepUnread();
        uint16_t n = fits ? ReadBlock(session, mainBuffer.data() + kept) : 0;
        if (n > 0) clock->BusyWait(kBlockWaitMs);
        // With no look-ahead held, the new block is split to create one: 10 kept bytes and a block
        // of 101 give a stretch of 61 and 50 ahead.
        blockLength = static_cast<uint16_t>(kept + (n + 1u) / 2);
        aheadLength = static_cast<uint16_t>(n / 2);
    }
    stretchCursor = 0;
    length = blockLength;
}

void PRINTBUF::SetRecordMode(HANDLE file) {
    SetPlaybackMode(file, kRecordStart);
}

void PRINTBUF::SetPlaybackMode(HANDLE file, int flags) {
    TracePrintf("SetPlaybackMode");
    recordFile = file;
    fPlayback = fRecord = FALSE;
    // Playback wins if both start bits are set.
    if (flags & kPlaybackStart) {
        TracePrintf("Play...");
        playbackOptions = static_cast<uint16_t>(flags & 3);
        fPlayback = TRUE;
        DWORD got = 0;
        // A record's retry count is read one step early, because it says how many empty reads come
        // before that record.
        int32_t first = 0;
        if (!ReadExactly(&first, sizeof first, &got)) {
            TracePrintf("Error -- Empty file");
            first = 0;  // a part of a count is no count
        }
        retries = first;
        ApplyRetryRule();
    } else if (flags & kRecordStart) {
        TracePrintf("Record...");
        playbackOptions = 0;
        retries = 0;
        fRecord = TRUE;
    }
}

// A negative count from the file becomes 0, so it cannot be mistaken for the end mark -1. A
// maxRetries of 0 sets no limit; with 3, a count of 10 becomes 3.
void PRINTBUF::ApplyRetryRule() {
    if (retries < 0) retries = 0;
    if (playbackOptions & kReplayRetries) {
        if (maxRetries > 0 && maxRetries < retries) retries = maxRetries;
    } else {
        retries = 0;
    }
}

// A short read still reports its count in got, which lets the caller tell the end of the file (0)
// from a record cut short.
bool PRINTBUF::ReadExactly(void* into, DWORD n, DWORD* got) {
    *got = 0;
    if (!ReadFile(recordFile, into, n, got, nullptr)) *got = 0;
    return *got == n;
}

void PRINTBUF::RecordPrintBuffer(const uint8_t* block, uint16_t n) {
    if (!fRecord) return;
    uint32_t now = clock->Now();
    // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 is
    // 32 ms.
    PrintRecordHeader header{retries, static_cast<int32_t>(now - lastRecordTick), n};
    lastRecordTick = now;
    // One write per record, so that a failure leaves no record half written
    // behind a later one.
    std::vector<uint8_t> record(sizeof header + n);
    std::memcpy(record.data(), &header, sizeof header);
    std::memcpy(record.data() + sizeof header, block, n);
    DWORD written = 0;
    BOOL ok = WriteFile(recordFile, record.data(), static_cast<DWORD>(record.size()), &written, nullptr);
    DWORD error = ok ? 0 : GetLastError();
    if (!ok || written != record.size()) {
        // Stops at the first failure, so no record follows a damaged one.
        fRecord = FALSE;
        TracePrintf("Record write failed: error %lu, %lu of %u bytes; recording stopped", error,
                    written, static_cast<unsigned>(record.size()));
        ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_RECORD_WRITE_FAILED);
        return;
    }
    TracePrintf("Record written: Retries( %d ), Interval( %d ), Length( %d )", header.retries,
                header.interval, n);
}

uint16_t PRINTBUF::PlaybackPrintBuffer(uint8_t* buffer) {
    // -1 marks the end of playback; each later call returns an empty read until a mode is set
    // again.
    if (retries == -1) return 0;
    if (retries > 0) {
        TracePrintf("Simulated buffer miss -- Retry count( %d )", retries);
        --retries;
        return 0;
    }
    // The fields are read one by one because the compiler may pad this struct beyond the 6 bytes
    // in the file.
    struct {
        int32_t interval;
        uint16_t length;
    } head;
    static_assert(sizeof head.interval + sizeof head.length == 6, "interval and length");
    DWORD got = 0;
    bool whole = ReadExactly(&head.interval, 4, &got);
    if (got == 0) {
        TracePrintf("End of file");
        retries = -1;
        return 0;
    }
    whole = whole && ReadExactly(&head.length, 2, &got);
    if (!whole) {
        TracePrintf("Error -- Record cut short");
        retries = -1;
        return 0;
    }
    // Must precede the read, since buffer has room for one block only.
    if (head.length > kPrintDataBlockMax) {
        TracePrintf("Error -- Record length( %u ) too long", head.length);
        retries = -1;
        return 0;
    }
    if (!ReadExactly(buffer, head.length, &got)) {
        TracePrintf("Error -- Record cut short");
        retries = -1;
        return 0;
    }
    TracePrintf("Record read: Interval( %d ), Length( %d )", head.interval, head.length);
    int32_t next = 0;
    if (!ReadExactly(&next, sizeof next, &got)) {
        TracePrintf("End of file");
        // Ends playback from the next call on; the block just read is still returned.
        retries = -1;
    } else {
        retries = next;
        ApplyRetryRule();
    }
    return head.length;
}
