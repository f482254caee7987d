/*
 * Supplies time from the system tick counter through one shared clock, created on first use.
 */
#include "printer/print/PrintClock.h"

#include <windows.h>

namespace {

class SystemClock : public PrintClock {
public:
    uint32_t Now() override { return GetTickCount(); }
    void BusyWait(uint32_t ms) override {
        const uint32_t start = GetTickCount();
        // The unsigned difference survives a counter wrap.
        while (GetTickCount() - start < ms) {
        }
    }
};

}  // namespace

PrintClock& SystemPrintClock() {
    static SystemClock clock;
    return clock;
}
