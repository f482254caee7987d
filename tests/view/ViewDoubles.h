// A scripted host behind the session-server interface, and a window side that
// records what a refresh asks of it.
#pragma once
#include <cstring>
#include <vector>

#include "display/view/ScreenOutput.h"
#include "display/view/SessionLink.h"

class ScriptedLink : public SessionLink {
public:
    // The host screen starts full of 0x40, the EBCDIC blank, at the largest size, so a read of up
    // to that many cells stays inside the vector.
    ScriptedLink() : screen(kHostScreenMaxCells, 0x40) {}

    int32_t GetStatus(GantrellDevice, SessionStatus* out) override
    {
        *out = status;
        return 0;
    }
    int32_t ReadScreen(GantrellDevice, uint32_t count, uint8_t* buffer) override
    {
        ++reads;
        lastReadCount = count;
        if (failReads > 0) {
            // Each failing read uses up one count, so failReads = 2 fails twice and the third read
            // succeeds.
            --failReads;
            // A failing server may have written part of the buffer.
            std::memset(buffer, 0xEE, count / 2);
            return 1;
        }
        std::memcpy(buffer, screen.data(), count);
        return 0;
    }
    int32_t GetDeviceRecord(GantrellDevice, DeviceRecord* out) override
    {
        *out = record;
        return 0;
    }
    void GetDriverDescription(GantrellDevice, char (&text)[kGantrellDescriptionSize]) override
    {
        // strncpy adds no terminator when the source fills the space, so the last byte is set by
        // hand.
        std::strncpy(text, driver, kGantrellDescriptionSize - 1);
        text[kGantrellDescriptionSize - 1] = '\0';
    }
    uint8_t GetIndicators(GantrellDevice) override { return indicators; }
    uint8_t GetSystemAvailable(GantrellDevice) override { return systemAvailable; }
    void EnableVrx(GantrellDevice, const uint8_t*) override { ++enableVrx; }
    void DisableVrx(GantrellDevice) override { ++disableVrx; }
    bool IsVrxBusy(GantrellDevice) override { return vrxBusy; }

    // Puts bytes on the host screen at a cell.
    void Put(int cell, std::vector<uint8_t> bytes) { std::memcpy(&screen[cell], bytes.data(), bytes.size()); }

    // This starts zeroed, so status.SystemAvailable is 0 until a test sets it.
    SessionStatus status = {};
    std::vector<uint8_t> screen;
    DeviceRecord record = {};
    const char* driver = "Demo Driver";
    uint8_t indicators = 0;
    // Separate from status.SystemAvailable and 1 from the start. A test that takes the host down
    // or brings it back has to change both to keep them consistent.
    uint8_t systemAvailable = 1;
    int reads = 0;
    uint32_t lastReadCount = 0;
    int failReads = 0;
    int enableVrx = 0;
    int disableVrx = 0;
    bool vrxBusy = false;
};

struct OutputEvent {
    enum Kind { All, Below, Cells, Paint, Caret, Geometry } kind;
    int first;
    int count;
    // Kinds that concern no particular cells are recorded with 0, 0, so they compare equal
    // whenever the kind matches.
    bool operator==(const OutputEvent& o) const { return kind == o.kind && first == o.first && count == o.count; }
};

class RecordingOutput : public ScreenOutput {
public:
    void InvalidateAll() override { events.push_back({OutputEvent::All, 0, 0}); }
    void InvalidateBelowScreen() override { events.push_back({OutputEvent::Below, 0, 0}); }
    void InvalidateCells(int first, int count) override { events.push_back({OutputEvent::Cells, first, count}); }
    // The flag is dropped, so paints that differ in it alone are recorded as the same event.
    void PaintCells(int first, int count, bool) override { events.push_back({OutputEvent::Paint, first, count}); }
    void MoveCaret() override { events.push_back({OutputEvent::Caret, 0, 0}); }
    void GeometryChanged() override { events.push_back({OutputEvent::Geometry, 0, 0}); }

    bool Has(OutputEvent::Kind kind) const
    {
        // Looks at the kind alone; a test that cares about cells or order compares events
        // directly.
        for (const OutputEvent& e : events)
            if (e.kind == kind)
                return true;
        return false;
    }
    std::vector<OutputEvent> events;
};

// EBCDIC letters and digits to their ANSI characters, everything else to
// itself: enough to read a test screen back.
inline const uint8_t* TestDisplayTable()
{
    // Static storage keeps the returned pointer valid for the whole run, however long a caller
    // holds it.
    static uint8_t table[256];
    static bool made = false;
    if (!made) {
        for (int i = 0; i < 256; ++i)
            table[i] = static_cast<uint8_t>(i);
        const char* rows[] = {"ABCDEFGHI", "JKLMNOPQR", "STUVWXYZ", "0123456789"};
        // EBCDIC letters lie in three separate blocks, so each row has its own start: K is the
        // second letter of the second row and lands at 0xD1 + 1 = 0xD2.
        const int starts[] = {0xC1, 0xD1, 0xE2, 0xF0};
        for (int r = 0; r < 4; ++r)
            for (int i = 0; rows[r][i]; ++i)
                table[starts[r] + i] = static_cast<uint8_t>(rows[r][i]);
        table[0x40] = ' ';
        made = true;
    }
    return table;
}
