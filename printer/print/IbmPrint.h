// The print emulation object: one per printer session. It polls the host
// through its session, reads ahead, and turns the SCS print stream into
// pages: page state, the line and field buffers, the position primitives,
// and the interpretation of a stretch through the command table and its
// handlers; besides normal printing, a command dump and a hex dump.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "printer/print/PageState.h"
#include "printer/print/PrintBuf.h"
#include "printer/print/PrintSession.h"

class GdiOutput;
class PrintClock;
struct ScsCommand;

constexpr int kLineColumns = 256;

// Dump modes.
constexpr int32_t kDumpNone = 0;
constexpr int32_t kDumpCommands = 2;
constexpr int32_t kDumpHex = 4;

class IBMPRINT;

// What the engine needs from outside: the clock, and the printer layer,
// made for the new object and its session file path (null allowed). The
// printer layer tells the user why it cannot be made, then the factory
// throws the framework's user exception or returns null.
struct PrintEngineServices {
    PrintClock* clock = nullptr;
    std::function<std::unique_ptr<GdiOutput>(IBMPRINT& owner, const char* path)> makeGdi;
};

// The PRXL table name of a host character set value, and the value the
// Windows country setting chooses.
const char* XlateTableName(int hostCharSet);
int XlateTableFromCountry();
bool IsKnownHostCharSet(int hostCharSet);
// The current table with every byte outside 0x21-0x7E shown as '.': the
// text column of the hex dump.
const std::array<uint8_t, 256>& DumpDisplayTable();

class IBMPRINT : public PRINTBUF, public PageState {
public:
    // A printer session on a session-server device, or kPlaybackDevice. The
    // path is the printer session file, handed to the printer layer. Throws
    // the framework's user exception when the printer layer or the
    // translation table cannot be had (the user has been told).
    IBMPRINT(GantrellDevice device, const char* path, const PrintEngineServices& services);
    // The page engine alone, on an output and a table that outlive it; a
    // null table leaves host bytes untranslated.
    IBMPRINT(GdiOutput* gdi, const uint8_t* xlateTable);
    ~IBMPRINT();
    IBMPRINT(const IBMPRINT&) = delete;
    IBMPRINT& operator=(const IBMPRINT&) = delete;

    // --- session and job ----------------------------------------------------
    // One poll step, every timer tick.
    void PrintIdle();
    // Interprets the stretch the read-ahead presents.
    void IBMPrintBuffer();
    void SetDumpMode(int mode);
    BOOL SetTimeOut(int seconds);
    void DoStartStop();
    BOOL SetStarted(BOOL wanted);
    void FinishPrint();
    const SessionStatus* GetPrinterStatus();
    // 0 releases the table.
    void SetXlateTable(int hostCharSet);
    // Translates n bytes for the hex dump's text column, ends the string
    // after them and cuts trailing blanks; buffer holds n + 1 bytes.
    void EToABuf(char* buffer, int n);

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

    int32_t dumpMode = kDumpNone;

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

    PRINTSESSION session;
    GdiOutput* gdi;
    // What the main window showed last: host link available, printing,
    // cancel requested, started, printer error.
    int32_t shownState[5] = {0, 0, 0, 0, 0};
    BOOL fPrinterStarted = FALSE;
    uint32_t linkErrorCount = 0;
    uint32_t lastDataTick = 0;
    int32_t pageTimeOut = 60000;
    int32_t idleTimeOut = 15000;
    BOOL fUserCancelRequest = FALSE;
    BOOL fPrinting = FALSE;
    HGLOBAL xlateResource = nullptr;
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
    // The page state a dump mode saved, restored when it is left.
    struct SavedPageState {
        PageState page;
        int32_t column, line;
    };

    void InitPageEngine();
    void DrawLineRun(uint32_t runStart, uint32_t runEnd);
    // A new line in the dumps: a form feed on the last line of the page.
    void DumpNewLine();
    void HexDump();
    void PrintHexLine(const char* hex, const uint8_t* bytes, int n);

    PrintClock* clock;
    std::unique_ptr<GdiOutput> ownedGdi;
    std::unique_ptr<SavedPageState> savedState;

    uint8_t* data = nullptr;
    uint32_t cursor = 0;
    uint32_t end = 0;
    uint32_t heldEnd = 0;
    uint32_t cmdLength = 0;  // bytes the current command holds
};
