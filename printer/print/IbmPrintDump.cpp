// The two test modes that print the stream itself: the hex dump of every
// block, and entering and leaving a dump mode around normal printing.
#include "printer/print/IbmPrint.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "printer/gdi/GdiOutput.h"
#include "printer/print/PrintClock.h"
#include "printer/scs/ScsHandlers.h"

namespace {

// The widths 80 and 40 in PrintHexLine's format string depend on this value and must change with
// it.
constexpr int kHexDumpBytesPerLine = 40;

}  // namespace

// Takes at most kHexDumpBytesPerLine bytes. They are copied first because EToABuf translates in
// place and the host data must stay as received.
void IBMPRINT::PrintHexLine(const char* hex, const uint8_t* bytes, int n) {
    char text[kHexDumpBytesPerLine + 1];
    std::memcpy(text, bytes, static_cast<size_t>(n));
    EToABuf(text, n);
    char line[2 * kHexDumpBytesPerLine + 6 + kHexDumpBytesPerLine + 3];
    // Padding the hex to 80 characters keeps the text column aligned on a short last row. The
    // longest line is 80 + 6 + 1 + 40 + 1 characters, which with the null fills the 129 bytes
    // exactly.
    int used = std::snprintf(line, sizeof line, "%-80s      *%-.40s*", hex, text);
    if (used < 0) return;
    IBMAppendLineBuf(line, static_cast<uint32_t>(std::min<int>(used, sizeof line - 1)), 0);
}

void IBMPRINT::HexDump() {
    const uint8_t* bytes = mainBuffer.data();
    char hex[2 * kHexDumpBytesPerLine + 1] = {};
    int inLine = 0;
    for (uint32_t i = 0; i < length; ++i) {
        std::snprintf(hex + 2 * inLine, 3, "%02X", bytes[i]);
        if (++inLine == kHexDumpBytesPerLine) {
            // At i = 39 inLine is 40, so the row starts at offset 0; at i = 79 it starts at 40.
            PrintHexLine(hex, bytes + i + 1 - inLine, inLine);
            DumpNewLine();
            inLine = 0;
            hex[0] = '\0';
        }
    }
    // Prints the remaining bytes; after an exact multiple of 40 this row has no bytes, only the
    // two stars.
    PrintHexLine(hex, bytes + length - inLine, inLine);
    CmdFn_NewLine(this);
    CmdFn_NewLine(this);
    // Marks the whole block as consumed, as this mode does not go through the interpreter.
    stretchCursor = length;
    lastDataTick = clock->Now();
}

void IBMPRINT::EToABuf(char* buffer, int n) {
    const std::array<uint8_t, 256>& table = DumpDisplayTable();
    // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
    for (int i = 0; i < n; ++i) buffer[i] = static_cast<char>(table[static_cast<uint8_t>(buffer[i])]);
    buffer[n] = '\0';
    while (n > 0 && buffer[n - 1] == ' ') buffer[--n] = '\0';
}

void IBMPRINT::SetDumpMode(int mode) {
    // Saves only when coming from normal printing; a change from one dump mode to the other keeps
    // the first saved page.
    if (mode != kDumpNone && dumpMode == kDumpNone) {
        savedState.reset(new SavedPageState{*static_cast<PageState*>(this), currentColumn, currentLine});
        charactersPerInch = 15;
        textAttribute = kAttrNormal;
        IBMSetFont();
        twpPosY = twpLineStart = twpPosX = 0;
        twpLineHeight = 180;  // eight lines to the inch
        // Spacing is counted in half lines, so 2 is single spacing.
        lineSpacing = 2;
        GdiDeviceMetrics m = gdi->DeviceMetrics();
        // At 300 dots per inch, 3300 dots of height give 3300 * 8 / 300 - 1 = 87 lines, and 2400
        // dots of width give 2400 * 15 / 300 - 1 = 119 positions.
        if (m.logPixelsY > 0) maxPrintLine = m.vertRes * 8 / m.logPixelsY - 1;
        if (m.logPixelsX > 0) maxPrintPosition = m.horzRes * 15 / m.logPixelsX - 1;
        textOrientation = 0;
        paperDrawer = 1;
    } else if (mode == kDumpNone && savedState) {
        // Only the page comes back: the print buffers hold the host's data
        // that arrived meanwhile.
        *static_cast<PageState*>(this) = savedState->page;
        currentColumn = savedState->column;
        currentLine = savedState->line;
        savedState.reset();
        // The font is set again from the restored page state, since the dump had set its own.
        IBMSetFont();
    }
    dumpMode = mode;
}
