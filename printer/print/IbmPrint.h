// The print emulation object's page engine: page state, the line and field
// buffers, the position primitives, and the interpretation of a stretch of
// SCS data through the command table and its handlers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "printer/print/PageState.h"

class GdiOutput;
struct ScsCommand;

constexpr int kLineColumns = 256;

class IBMPRINT : public PageState {
public:
    // The table and the output must outlive the object. A null table
    // leaves host bytes untranslated.
    IBMPRINT(GdiOutput* gdi, const uint8_t* xlateTable);

    // --- data being interpreted -------------------------------------------
    // The first presentedLength bytes of data are interpreted now; the bytes
    // up to heldLength are the look-ahead that a command started in the
    // presented stretch may continue into. Nothing past heldLength is read.
    void SetPrintData(uint8_t* data, uint32_t presentedLength, uint32_t heldLength);
    // Interprets commands until the cursor reaches the end of the presented
    // stretch; the cursor may stop past it when a command continues there.
    void IBMInterpretStretch();
    uint32_t Cursor() const { return cursor; }

    const ScsCommand* LookupCmd(uint32_t offset) const;
    uint32_t IBMPrintCommand(const ScsCommand* cmd);
    uint32_t IBMDumpCommand(const ScsCommand* cmd);

    // Byte k of the current command: 0 when the command, by its length, does
    // not hold it, or when it lies past all data held.
    uint8_t CmdByte(uint32_t k) const;
    uint16_t CmdWord(uint32_t k) const;  // big-endian bytes k, k + 1
    // Byte at an absolute offset; 0 past all data held.
    uint8_t DataByte(uint32_t offset) const;
    uint8_t* MutableData(uint32_t offset);
    uint32_t PresentedEnd() const { return end; }
    uint32_t HeldEnd() const { return heldEnd; }
    uint8_t Xlate(uint8_t b) const;

    int32_t dumpMode = 0;  // 0 normal, 2 command dump

    // --- position primitives ---------------------------------------------
    void FLUSH_LINE_BUFFER();
    void MOVE_TO_TWIPS_X(int32_t x);
    void MOVE_TO_COLUMN(int32_t c);
    void INCREMENT_COLUMN();
    void ADVANCE_N_COLUMNS(int32_t n);
    void MOVE_TO_LINE(int32_t n);
    void INCREMENT_LINE();
    void ADVANCE_N_LINES(int32_t n);
    // currentColumn from twpPosX.
    void RecomputeColumn();
    // twpPageDepth / (twpLineHeight x lineSpacing / 2).
    int32_t LinesPerPage() const;

    // --- page-level operations --------------------------------------------
    void IBMFormFeed();
    void IBMStartPage();
    void IBMEndPage();
    void IBMSetFont();
    void IBMUpdatePageOrientation();
    void IBMUpdatePaperBin();

    // --- buffers -----------------------------------------------------------
    void IBMInitLineBuf();
    void IBMAppendLineBuf(const char* text, uint32_t n, uint8_t attr);
    uint32_t IBMOverlayLineBuf(uint32_t column, const char* text, uint32_t n, uint8_t attr);
    void IBMFlushLineBuf();
    void IBMWordUnderscore();
    void IBMInitFieldBuf();
    uint32_t IBMOverlayFieldBuf(uint32_t column, const char* text, uint32_t n, uint8_t attr);
    void IBMFlushFieldBuf();
    void IBMJustifyFieldBuf();
    uint32_t IBMASCIITransparentOut();
    // The next stop after offset (twips from the left margin), or 0xFFFF.
    uint32_t NextTabStop(int32_t offset);

    GdiOutput* gdi;
    const uint8_t* xlateTable;

    int32_t currentColumn = 1;
    int32_t currentLine = 1;
    std::array<char, kLineColumns> lineText;
    std::array<uint8_t, kLineColumns> lineAttr;
    uint32_t lineLength = 0;
    std::array<char, kLineColumns> secondStrike;
    bool fSecondStrike = false;
    bool fOverlay = false;
    std::array<char, kLineColumns> fieldText;
    std::array<uint8_t, kLineColumns> fieldAttr;
    uint32_t fieldLength = 0;
    int32_t twpAbsPrintPos[2] = {0, 0};

private:
    void DrawLineRun(uint32_t runStart, uint32_t runEnd);

    uint8_t* data = nullptr;
    uint32_t cursor = 0;
    uint32_t end = 0;
    uint32_t heldEnd = 0;
    uint32_t cmdLength = 0;  // bytes the current command holds
};
