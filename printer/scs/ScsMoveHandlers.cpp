// Handlers that end lines and pages and move the print position.
#include "printer/scs/ScsHandlers.h"

#include "common/TraceClient.h"

#include "printer/print/IbmPrint.h"
#include "printer/scs/ScsCommandTable.h"

namespace {

// Does nothing when no justified field is open. Callers run it before FLUSH_LINE_BUFFER, so the
// field's text goes out ahead of the line it belongs to.
void EndJustifyField(IBMPRINT* p) {
    if (p->fJustifyField) {
        p->IBMFlushFieldBuf();
        p->fJustifyField = false;
    }
}

// A required line or page end: the line ends a paragraph and an indent ends.
void EndParagraph(IBMPRINT* p) {
    EndJustifyField(p);
    // Set before the flush, so the mark is in place when the line goes out.
    p->fHardLineEnd = true;
    p->FLUSH_LINE_BUFFER();
    p->tabIndex = 0;
    // Undoes CmdFn_IndentTab and CmdFn_SetIndentLevel. Callers move to twpLineStart afterwards, so
    // they land on the left margin.
    p->twpLineStart = p->twpLeftMargin;
}

// Whether the command at offset starts a new line, so that the line before
// it ends a paragraph and is not spread.
bool StartsLine(IBMPRINT* p, uint32_t offset) {
    const ScsCommand* next = p->LookupCmd(offset);
    auto h = next->handler;
    if (h == CmdFn_NewLine || h == CmdFn_LineFeed || h == CmdFn_HozizontalTab ||
        h == CmdFn_IndentTab || h == CmdFn_Backspace || h == CmdFn_UnitBackspace ||
        h == CmdFn_CarriageReturn || h == CmdFn_ReleaseLeftMargin)
        return true;
    // Text counts as a line start only when its first byte is one of these three; text beginning
    // with any other byte continues the paragraph.
    if (next->nameId == kCmdText) {
        uint8_t b = p->DataByte(offset);
        return b == 0x40 || b == 0x41 || b == 0xE1;
    }
    return false;
}

void TabForward(IBMPRINT* p) {
    // Stops are measured from the left margin. With twpPosX 2000 and a margin of 720 the search
    // starts at 1280; a stop at 1440 gives position 2160. 0xFFFF means there is no further stop.
    uint32_t stop = p->NextTabStop(p->twpPosX - p->twpLeftMargin);
    if (stop != 0xFFFF) {
        p->MOVE_TO_TWIPS_X(p->twpLeftMargin + static_cast<int32_t>(stop));
    } else {
        p->INCREMENT_COLUMN();
        p->exceptionCode = kExceptionState;
    }
}

}  // namespace

void ScsNewLineBefore(IBMPRINT* p, uint32_t nextOffset) {
    EndJustifyField(p);
    // nextOffset is read only in justify mode; otherwise fHardLineEnd keeps its value.
    if (p->justifyMode) p->fHardLineEnd = StartsLine(p, nextOffset);
    p->FLUSH_LINE_BUFFER();
    p->tabIndex = 0;
    p->fReleaseLeftMargin = false;
    // Goes to twpLineStart, not the left margin, so an indent survives a plain new line.
    p->MOVE_TO_TWIPS_X(p->twpLineStart);
    p->INCREMENT_LINE();
}

int CmdFn_NewLine(IBMPRINT* p) {
    TracePrintf("%s\n", __func__);
    ScsNewLineBefore(p, p->Cursor() + 1);
    return 0;
}

int CmdFn_RequiredNewLine(IBMPRINT* p) {
    TracePrintf("%s\n", __func__);
    EndParagraph(p);
    p->fReleaseLeftMargin = false;
    p->MOVE_TO_TWIPS_X(p->twpLineStart);
    p->INCREMENT_LINE();
    return 0;
}

int CmdFn_LineFeed(IBMPRINT* p) {
    TracePrintf("%s\n", __func__);
    EndJustifyField(p);
    p->FLUSH_LINE_BUFFER();
    if (p->currentLine < p->maxPrintLine) {
        p->INCREMENT_LINE();
    } else {
        p->IBMFormFeed();
        p->MOVE_TO_TWIPS_X(p->twpLineStart);
        p->MOVE_TO_LINE(1);
    }
    return 0;
}

int CmdFn_CarriageReturn(IBMPRINT* p) {
    TracePrintf("%s\n", __func__);
    // There is no flush and no line advance, so text that follows is placed in the same line again
    // from twpLineStart.
    p->tabIndex = 0;
    p->fReleaseLeftMargin = false;
    p->MOVE_TO_TWIPS_X(p->twpLineStart);
    return 0;
}

int CmdFn_FormFeed(IBMPRINT* p) {
    TracePrintf("%s\n", __func__);
    EndJustifyField(p);
    p->FLUSH_LINE_BUFFER();
    p->IBMEndPage();
    p->twpFormOrigin = 0;
    p->MOVE_TO_TWIPS_X(p->twpLineStart);
    p->MOVE_TO_LINE(1);
    return 0;
}

int CmdFn_RequiredFormFeed(IBMPRINT* p) {
    TracePrintf("%s\n", __func__);
    EndParagraph(p);
    return CmdFn_FormFeed(p);
}

int CmdFn_HozizontalTab(IBMPRINT* p) {
    TracePrintf("%s\n", __func__);
    TabForward(p);
    return 0;
}

int CmdFn_IndentTab(IBMPRINT* p) {
    TracePrintf("%s\n", __func__);
    TabForward(p);
    // Later lines start at this position until a required line or page end, or a new indent level,
    // replaces it.
    p->twpLineStart = p->twpPosX;
    return 0;
}

int CmdFn_Backspace(IBMPRINT* p) {
    TracePrintf("%s\n", __func__);
    // With a line start of 720, position 800 and column width 144, x is 656: the move stops at
    // 720, or goes to 656 once the margin is released, but not below 0.
    int32_t x = p->twpPosX - p->twpColumnWidth;
    if (x < p->twpLineStart) {
        if (!p->fReleaseLeftMargin) p->MOVE_TO_TWIPS_X(p->twpLineStart);
        else p->MOVE_TO_TWIPS_X(x < 0 ? 0 : x);
    } else {
        p->MOVE_TO_TWIPS_X(x);
    }
    return 0;
}

int CmdFn_UnitBackspace(IBMPRINT*) {
    TracePrintf("%s\n", __func__);
    return 0;
}

int CmdFn_ReleaseLeftMargin(IBMPRINT* p) {
    TracePrintf("%s\n", __func__);
    // Lasts until a new line, a carriage return or a leftward absolute move clears it.
    p->fReleaseLeftMargin = true;
    return 0;
}

int CmdFn_SetIndentLevel(IBMPRINT* p) {
    TracePrintf("%s\n", __func__);
    uint8_t n = p->CmdByte(4);
    if (n == 0) {
        p->twpLineStart = p->twpLeftMargin;
    } else {
        // A zero entry is an unset stop. A refused level leaves both the line start and the
        // position as they were.
        if (n >= kTabStopCount || p->twpTabStops[n] == 0) {
            p->exceptionCode = kExceptionState;
            return 0;
        }
        p->twpLineStart = p->twpLeftMargin + p->twpTabStops[n];
    }
    p->MOVE_TO_TWIPS_X(p->twpLineStart);
    return 0;
}

int CmdFn_AbsHorizontalPrintPosition(IBMPRINT* p) {
    TracePrintf("%s\n", __func__);
    int32_t col = p->CmdByte(2);
    // A maxPrintPosition of -1 means no limit.
    if (p->maxPrintPosition != -1 && p->maxPrintPosition < col) {
        p->exceptionCode = kExceptionParameter;
        return 0;
    }
    if (col != 0 && col != p->currentColumn) {
        // A leftward move, such as column 40 to 10, first returns to the line start as a carriage
        // return does; 40 to 50 moves directly.
        if (col < p->currentColumn) {
            p->tabIndex = 0;
            p->fReleaseLeftMargin = false;
            p->MOVE_TO_TWIPS_X(p->twpLineStart);
        }
        p->MOVE_TO_COLUMN(col);
    }
    return 0;
}

int CmdFn_RelHorizontalPrintPosition(IBMPRINT* p) {
    TracePrintf("%s\n", __func__);
    int32_t n = p->CmdByte(2);
    if (n == 0) return 0;
    // With a limit of 132 and column 130, n = 2 is allowed and n = 3 is refused without a partial
    // move.
    if (p->maxPrintPosition == -1 || p->maxPrintPosition >= p->currentColumn + n)
        p->ADVANCE_N_COLUMNS(n);
    else
        p->exceptionCode = kExceptionParameter;
    return 0;
}

int CmdFn_AbsVerticalPrintPosition(IBMPRINT* p) {
    TracePrintf("%s\n", __func__);
    int32_t line = p->CmdByte(2);
    if (line == 0 || line == p->currentLine) return 0;
    if (line > p->maxPrintLine) {
        p->exceptionCode = kExceptionParameter;
        return 0;
    }
    p->FLUSH_LINE_BUFFER();
    if (line < p->currentLine) p->IBMEndPage();  // moving up starts a new page
    p->MOVE_TO_LINE(line);
    return 0;
}

int CmdFn_RelVerticalPrintPosition(IBMPRINT* p) {
    TracePrintf("%s\n", __func__);
    int32_t n = p->CmdByte(2);
    if (n == 0) return 0;
    if (p->currentLine + n > p->maxPrintLine) {
        p->exceptionCode = kExceptionParameter;
        return 0;
    }
    p->FLUSH_LINE_BUFFER();
    p->ADVANCE_N_LINES(n);
    return 0;
}
