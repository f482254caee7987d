// Interpretation of a stretch of SCS data: each command is looked up, run
// (or shown, in the command dump) and consumed by its length.
#include "printer/print/IbmPrint.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/ResourceString.h"
#include "common/TraceClient.h"
#include "printer/gdi/GdiOutput.h"
#include "printer/print/PrintClock.h"
#include "printer/scs/ScsCommandTable.h"
#include "printer/scs/ScsHandlers.h"

// Leaves ownedGdi empty, which the destructor takes as the sign that there is no session to stop
// and no document to finish.
IBMPRINT::IBMPRINT(GdiOutput* output, const uint8_t* table)
    : PRINTBUF(SystemPrintClock()), session(SystemPrintClock()), gdi(output), xlateTable(table),
      clock(&SystemPrintClock()) {
    InitPageEngine();
}

void IBMPRINT::InitPageEngine() {
    // Clear all 256 positions of text, attributes and second strike.
    fOverlay = false;
    lineLength = kLineColumns;
    fSecondStrike = true;
    IBMInitLineBuf();
    IBMInitFieldBuf();
    IBMSetFont();
    gdi->GdiSetPageSize(twpPageWidth, twpPageDepth);
}

// Starts a new stretch at offset 0. The held length is raised to the presented length if it is
// smaller, so end never passes heldEnd; null data makes both 0 and the interpreter does nothing.
void IBMPRINT::SetPrintData(uint8_t* bytes, uint32_t presentedLength, uint32_t heldLength) {
    data = bytes;
    cursor = 0;
    heldEnd = bytes ? std::max(heldLength, presentedLength) : 0;
    end = bytes ? presentedLength : 0;
    cmdLength = 0;
}

uint8_t IBMPRINT::DataByte(uint32_t offset) const {
    return offset < heldEnd ? data[offset] : 0;
}

// An offset past the held data is cut to heldEnd, which is one past the last byte and must not be
// written through.
uint8_t* IBMPRINT::MutableData(uint32_t offset) {
    return data + std::min(offset, heldEnd);
}

// cmdLength is nonzero only while a handler runs, so outside one this gives 0.
uint8_t IBMPRINT::CmdByte(uint32_t k) const {
    return k < cmdLength ? DataByte(cursor + k) : 0;
}

uint16_t IBMPRINT::CmdWord(uint32_t k) const {
    // Bytes 0x01 and 0x2C give 0x012C, or 300; a second byte beyond the command counts as 0.
    return static_cast<uint16_t>((CmdByte(k) << 8) | CmdByte(k + 1));
}

uint8_t IBMPRINT::Xlate(uint8_t b) const {
    return xlateTable ? xlateTable[b] : b;
}

const ScsCommand* IBMPRINT::LookupCmd(uint32_t offset) const {
    uint32_t held = offset < heldEnd ? heldEnd - offset : 0;
    return ::LookupCmd(data ? data + std::min(offset, heldEnd) : nullptr, held, transparentCount);
}

// Checks that the bytes needed are held before the handler runs, then returns how far the cursor
// moves. The length comes from the command's rule, or from the handler's result where
// HandlerDecidesLength says so.
uint32_t IBMPRINT::IBMPrintCommand(const ScsCommand* cmd) {
    const uint8_t* at = data + cursor;
    uint32_t held = heldEnd - cursor;
    bool handlerDecides = HandlerDecidesLength(cmd);
    uint32_t rule = ScsCommandLength(cmd, at, held);
    // Transparent consumes its two-byte header; its data follow as text.
    uint32_t needed = handlerDecides ? (cmd->nameId == kCmdTransparent ? 2u : 1u) : rule;
    // With a rule of 5 bytes and only 3 held, the handler is not run and 5 is returned, which puts
    // the cursor past the end and stops the loop.
    if (needed > held) {
        // The data end inside this command: nothing may be read past them.
        exceptionCode = kExceptionLength;
        return rule;
    }
    // Opens the command's bytes to CmdByte and CmdWord for the duration of the handler.
    cmdLength = needed;
    int result = cmd->handler ? cmd->handler(this) : 0;
    cmdLength = 0;
    if (!handlerDecides) return rule;
    // A result of 0 or less still consumes one byte, so the loop cannot stall on this command.
    return static_cast<uint32_t>(std::max(result, 1));
}

void IBMPRINT::DumpNewLine() {
    if (currentLine < maxPrintLine) CmdFn_NewLine(this);
    else CmdFn_FormFeed(this);
}

// Prints the command's name in brackets, with a star if it has no handler, and then its bytes in
// hex. Text is the exception: its handler really runs, so the characters appear on a line of their
// own.
uint32_t IBMPRINT::IBMDumpCommand(const ScsCommand* cmd) {
    const char* open = cmd->handler ? "[" : "[*";
    IBMAppendLineBuf(open, static_cast<uint32_t>(std::strlen(open)), 0);
    char name[256] = {};
    int named = LoadStringA(GetResourceModule(), static_cast<UINT>(cmd->nameId), name, sizeof name);
    IBMAppendLineBuf(name, static_cast<uint32_t>(std::max(named, 0)), 0);
    IBMAppendLineBuf("] ", 2, 0);

    if (cmd->nameId == kCmdText) {
        DumpNewLine();
        cmdLength = 1;
        int walked = CmdFn_Text(this);
        cmdLength = 0;
        DumpNewLine();
        return static_cast<uint32_t>(std::max(walked, 1));
    }

    uint32_t held = heldEnd - cursor;
    uint32_t length = ScsCommandLength(cmd, data + cursor, held);
    if (cmd->nameId == kCmdTransparent) length += 1;
    // Only held bytes are printed, but the full length is returned so that the cursor still passes
    // the whole command. Twenty bytes make one row of 16 and one of 4.
    uint32_t shown = std::min(length, held);
    for (uint32_t line = 0; line < shown; line += 16) {
        // A full row takes 47 characters, 16 pairs with 15 blanks between them, and the ending
        // null.
        char hex[16 * 3 + 1];
        int used = 0;
        for (uint32_t i = line; i < std::min(shown, line + 16); ++i)
            used += std::snprintf(hex + used, sizeof hex - used, i == line ? "%02X" : " %02X",
                                  data[cursor + i]);
        IBMAppendLineBuf(hex, static_cast<uint32_t>(used), 0);
        DumpNewLine();
    }
    return length;
}

void IBMPRINT::IBMInterpretStretch() {
    while (data && cursor < end) {
        const ScsCommand* cmd = LookupCmd(cursor);
        // Cleared for each command, so an exception is traced once and does not stop the commands
        // after it.
        exceptionCode = 0;
        uint32_t n = dumpMode == kDumpCommands ? IBMDumpCommand(cmd) : IBMPrintCommand(cmd);
        cursor += n;
        if (exceptionCode != 0) TracePrintf(" !!! IBM Exception %d ", exceptionCode);
    }
}
