// The print engine wired to a recording GDI double and the test print table.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "EbcdicFixture.h"
#include "RecordingGdi.h"
#include "printer/print/IbmPrint.h"

struct PrintEngine {
    RecordingGdi gdi;
    IBMPRINT p{&gdi, TestPrintTable().data()};
    std::vector<uint8_t> buffer;

    PrintEngine() { gdi.Clear(); }

    // Interprets the stream; the first `presented` bytes are the stretch,
    // the rest the look-ahead. Returns where the cursor stopped.
    uint32_t Run(const Stream& s, uint32_t presented = UINT32_MAX) {
        buffer = s.bytes;
        uint32_t n = static_cast<uint32_t>(buffer.size());
        p.SetPrintData(buffer.data(), std::min(presented, n), n);
        p.IBMInterpretStretch();
        return p.Cursor();
    }

    std::vector<std::string> Visible() const {
        std::vector<std::string> out;
        for (const TextRun& r : gdi.runs) out.push_back(r.Visible());
        return out;
    }
};
