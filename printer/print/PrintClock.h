// The system tick counter as the printer engine sees it: time-outs, record
// intervals and the read-ahead's busy waits go through it, so that tests can
// drive time themselves.
#pragma once

#include <cstdint>

class PrintClock {
public:
    virtual ~PrintClock() = default;
    // Milliseconds; the counter wraps, so only differences mean anything.
    virtual uint32_t Now() = 0;
    // Returns after ms milliseconds without giving the thread up.
    virtual void BusyWait(uint32_t ms) = 0;
};

// GetTickCount.
PrintClock& SystemPrintClock();

// TRUE once more than span milliseconds have passed from since to now,
// across a wrap of the counter too.
inline bool TicksElapsed(uint32_t since, uint32_t now, uint32_t span) {
    return now - since > span;
}
