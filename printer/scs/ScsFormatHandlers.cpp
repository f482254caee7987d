// Handlers for page formats, densities, margins, tab stops, justification
// and the initial conditions.
#include "printer/scs/ScsHandlers.h"

#include "common/TraceClient.h"

#include <algorithm>
#include <cstring>

#include "printer/gdi/GdiOutput.h"
#include "printer/print/IbmPrint.h"

namespace {

// The command's length byte, which counts itself and all that follows, so the last byte of the
// command is at offset LL + 1. The handlers' length tests rest on this: LL 2 means byte 3 is
// there, and LL 6 means the word at offsets 6 and 7 is.
uint8_t LL(const IBMPRINT* p) {
    return p->CmdByte(2);
}

// Records the exception for the caller to find in exceptionCode. The 0 returned is the same as on
// success, so the result does not tell the two apart.
int Fail(IBMPRINT* p, int32_t code) {
    p->exceptionCode = code;
    return 0;
}

// twips must not be 0; both callers rule that out before they divide by it.
void SetLineHeight(IBMPRINT* p, int32_t twips, int32_t lines) {
    p->twpLineHeight = twips;
    p->linesPerInch = lines;
    p->maxPrintLine = p->LinesPerPage();
}

}  // namespace

int CmdFn_SetHorizontalFormat(IBMPRINT* p) {
    TracePrintf("%s\n", __func__);
    uint8_t ll = LL(p);
    if (ll >= 3) return Fail(p, kExceptionLength);
    int32_t widest;
    // The widths are 13.2 inches at each listed density, cut to whole columns: 13.2 x 12 = 158.4
    // gives 158.
    switch (p->charactersPerInch) {
    case 5: widest = 66; break;
    case 10: widest = 132; break;
    case 12: widest = 158; break;
    case 15: widest = 198; break;
    default: widest = 220; break;
    }
    p->maxPrintPosition = widest;
    uint8_t m = p->CmdByte(3);
    // A given width may only narrow the line. 2B C1 02 84 asks for 132 columns, which fits at 10
    // per inch but exceeds the 66 at 5; the refusal leaves the widest value in force.
    if (ll == 2 && m != 0) {
        if (m > widest) return Fail(p, kExceptionParameter);
        p->maxPrintPosition = m;
    }
    p->RecomputeColumn();
    return 0;
}

// Pending text is flushed before the origin moves, so that it prints at its old place. The sum is
// made in 64 bits and capped at 2^30, so repeated commands cannot overflow the 32-bit origin.
int CmdFn_SetVerticalFormat(IBMPRINT* p) {
    TracePrintf("%s\n", __func__);
    p->FLUSH_LINE_BUFFER();
    if (LL(p) >= 3) return Fail(p, kExceptionLength);
    // The current position on the page becomes the top of the form.
    p->twpFormOrigin = static_cast<int32_t>(
        std::min<int64_t>(int64_t(p->twpFormOrigin) + p->twpPosY, int64_t(1) << 30));
    p->MOVE_TO_LINE(1);
    p->IBMUpdatePageOrientation();
    return 0;
}

int CmdFn_SetLineDensity(IBMPRINT* p) {
    TracePrintf("%s\n", __func__);
    p->FLUSH_LINE_BUFFER();
    uint8_t ll = LL(p);
    if (ll >= 3) return Fail(p, kExceptionLength);
    // The density is in 1/72 inch, which is 20 twips. The default 12 gives 240 twips and 6 lines
    // per inch; 9 gives 180 and 8. Lines per inch are cut to a whole number, so 10 gives 200 and
    // 7.
    int32_t d = ll == 2 ? p->CmdByte(3) : 12;
    if (d == 0) return Fail(p, kExceptionParameter);  // no line height
    SetLineHeight(p, 20 * d, 72 / d);
    return 0;
}

int CmdFn_SetSingleLineDistance(IBMPRINT* p) {
    TracePrintf("%s\n", __func__);
    int32_t v = p->CmdWord(4);
    // Zero selects 240 twips, 6 lines per inch, and also keeps the division below from failing.
    if (v == 0) v = 240;
    SetLineHeight(p, v, 1440 / v);
    return 0;
}

int CmdFn_SetLineSpacing(IBMPRINT* p) {
    TracePrintf("%s\n", __func__);
    uint8_t s = p->CmdByte(4);
    // Any other value leaves the previous spacing in force.
    if (s != 2 && s != 3 && s != 4 && s != 6) return Fail(p, kExceptionParameter);
    p->lineSpacing = s;
    return 0;
}

int CmdFn_SetCharacterDensity(IBMPRINT* p) {
    TracePrintf("%s\n", __func__);
    p->FLUSH_LINE_BUFFER();
    int32_t c = p->CmdByte(5);
    // Zero keeps the current density, and 0xFF selects 10 per inch.
    if (c == 0) return 0;
    if (c == 0xFF) c = 10;
    switch (c) {
    case 5: case 10: case 11: case 12: case 15:
        p->charactersPerInch = c;
        p->twpColumnWidth = 1440 / c;
        break;
    // Has its own width of 86 twips, where the division used above would give 90.
    case 16: p->charactersPerInch = 16; p->twpColumnWidth = 86; break;
    case 17: p->charactersPerInch = 17; p->twpColumnWidth = 84; break;
    default: return Fail(p, kExceptionParameter);
    }
    // Only lowers the limit: on a page of 12240 twips, 15 per inch has 96-twip columns, so 132
    // positions become 127. It needs the new column width, so it follows the switch.
    p->maxPrintPosition = std::min(p->maxPrintPosition, p->twpPageWidth / p->twpColumnWidth);
    p->IBMSetFont();
    p->RecomputeColumn();
    return 0;
}

int CmdFn_SetFontId(IBMPRINT* p) {
    TracePrintf("%s\n", __func__);
    p->FLUSH_LINE_BUFFER();
    int32_t width = p->CmdWord(6);
    // The three widths allowed give exactly 15, 12 and 10 characters per inch.
    if (width != 96 && width != 120 && width != 144) return Fail(p, kExceptionParameter);
    p->twpColumnWidth = width;
    p->textAttribute = kAttrNormal;
    p->charactersPerInch = 1440 / width;
    p->RecomputeColumn();
    p->IBMSetFont();
    return 0;
}

int CmdFn_SetHorizontalMargins(IBMPRINT* p) {
    TracePrintf("%s\n", __func__);
    uint8_t ll = LL(p);
    if (ll <= 3) return Fail(p, kExceptionLength);
    int32_t left = p->CmdWord(4);
    // Rounded down to a multiple of 12 twips, so 1450 becomes 1440. Zero keeps the old margin;
    // otherwise the line start moves with it.
    if (left != 0) p->twpLeftMargin = p->twpLineStart = left - left % 12;
    if (ll == 6) {
        int32_t right = p->CmdWord(6);
        if (right != 0) p->twpRightMargin = right - right % 12;
    }
    return 0;
}

int CmdFn_SetVerticalMargins(IBMPRINT* p) {
    TracePrintf("%s\n", __func__);
    if (LL(p) <= 3) return Fail(p, kExceptionLength);
    int32_t top = p->CmdWord(4);
    if (top & 0x8000) return Fail(p, kExceptionParameter);
    if (top != 0) {
        top = top < 15 ? p->twpLineHeight : top - top % 15;
        if (top > p->twpPageDepth) return Fail(p, kExceptionMargin);
    }
    return 0;
}

int CmdFn_SetPresentationPageSize(IBMPRINT* p) {
    TracePrintf("%s\n", __func__);
    uint8_t ll = LL(p);
    if (ll < 4 || ll > 6) return Fail(p, kExceptionLength);
    int32_t width = p->CmdWord(4);
    if (width != 0) {
        // Values of 32768 and above are refused. Zero, tested before, keeps the present width.
        if (width & 0x8000) return Fail(p, kExceptionParameter);
        p->twpPageWidth = width;
        p->maxPrintPosition = width / p->twpColumnWidth;
    }
    if (ll == 6) {
        int32_t depth = p->CmdWord(6);
        if (depth != 0) {
            if (depth & 0x8000) return Fail(p, kExceptionParameter);
            p->twpPageDepth = depth;
            p->maxPrintLine = p->LinesPerPage();
        }
    }
    p->IBMUpdatePageOrientation();
    p->gdi->GdiSetPageSize(p->twpPageWidth, p->twpPageDepth);
    p->IBMSetFont();
    return 0;
}

int CmdFn_SetTextOrientation(IBMPRINT* p) {
    TracePrintf("%s\n", __func__);
    // The orientation word is at offsets 6 and 7; a shorter command is ignored without an
    // exception.
    if (LL(p) >= 6) {
        p->textOrientation = p->CmdWord(6);
        p->IBMUpdatePageOrientation();
    }
    return 0;
}

int CmdFn_PagePresentationMedia(IBMPRINT* p) {
    TracePrintf("%s\n", __func__);
    uint8_t ll = LL(p);
    if (ll < 5 || ll > 10) return Fail(p, kExceptionLength);
    uint8_t source = p->CmdByte(6);
    if (source == 1 || source == 2) p->paperSource = source;
    // LL 5 ends with the source at byte 6, so the drawer at byte 7 is read only from LL 6 on. A
    // drawer of 0 keeps the current one.
    if (ll >= 6) {
        uint8_t drawer = p->CmdByte(7);
        if (drawer != 0) p->paperDrawer = drawer;
    }
    p->IBMUpdatePaperBin();
    return 0;
}

int CmdFn_SetGraphicErrorAction(IBMPRINT* p) {
    TracePrintf("%s\n", __func__);
    uint8_t ll = LL(p);
    if (ll >= 4) return Fail(p, kExceptionLength);
    p->graphicErrorChar = 0x60;
    if (ll >= 2) {
        uint8_t c = p->CmdByte(3);
        // The character is taken only if it translates to something; otherwise the default set
        // above stays.
        if (p->Xlate(c) != 0) p->graphicErrorChar = c;
    }
    if (ll == 3 && p->CmdByte(4) > 4) return Fail(p, kExceptionParameter);
    return 0;
}

int CmdFn_SetExceptionAction(IBMPRINT*) {
    TracePrintf("%s\n", __func__);
    return 0;
}

int CmdFn_SetInitialConditions(IBMPRINT* p) {
    TracePrintf("%s\n", __func__);
    p->FLUSH_LINE_BUFFER();
    uint8_t form = p->CmdByte(4);
    if (form == 0xFF) {  // wide continuous form
        p->textOrientation = 0;
        p->twpLeftMargin = 0;
        p->twpRightMargin = 19008;
        p->twpPageWidth = 19008;
        p->twpPageDepth = 15840;
        p->charactersPerInch = 10;
        p->maxPrintPosition = 132;
    } else if (form == 1) {  // letter page
        p->textOrientation = 0;
        p->twpLeftMargin = 2160;
        p->twpRightMargin = 10800;
        p->twpPageWidth = 12240;
        p->twpPageDepth = 15840;
        p->charactersPerInch = 12;
        p->maxPrintPosition = -1;
    } else {
        // Does not return: the page geometry stays as it was, but the resets below still take
        // place.
        p->exceptionCode = kExceptionParameter;
    }
    p->fJustifyField = false;
    p->justifyMode = false;
    p->fieldStartColumn = 0;
    p->fieldEndColumn = 0;
    p->twpLineStart = 0;
    p->tabIndex = 0;
    p->tabMode = 0;
    p->twpTabStops.fill(0);
    // Follows the choice of form, since it divides by the density set there: 10 gives 144 twips
    // and 12 gives 120.
    p->twpColumnWidth = 1440 / p->charactersPerInch;
    p->linesPerInch = 6;
    p->textAttribute = kAttrNormal;
    p->twpLineHeight = 240;
    p->fReleaseLeftMargin = false;
    p->lineSpacing = 2;
    p->substituteChar = 0x60;
    p->graphicErrorChar = 0x60;
    p->IBMSetFont();
    p->gdi->GdiSetPageSize(p->twpPageWidth, p->twpPageDepth);
    // Uses the line height of 240 set above; a depth of 15840 gives 66 lines.
    p->maxPrintLine = p->twpPageDepth / 240;
    p->MOVE_TO_LINE(1);
    p->MOVE_TO_TWIPS_X(p->twpLineStart);
    return 0;
}

int CmdFn_SetHorizontalTab(IBMPRINT* p) {
    TracePrintf("%s\n", __func__);
    uint8_t ll = LL(p);
    if (ll < 3) return Fail(p, kExceptionLength);
    p->tabIndex = 0;
    p->twpTabStops.fill(0);
    p->tabMode = p->CmdByte(4);
    // Five bytes precede the entries and LL leaves out the first two bytes, so LL - 3 bytes of
    // entries remain, three to each. LL 9 gives two, with their column words at offsets 6 and 9.
    int entries = (ll - 3) / 3;
    int stored = 0;
    for (int i = 0; i < entries && stored < kTabStopCount; ++i) {
        uint16_t column = p->CmdWord(static_cast<uint32_t>(5 + 3 * i + 1));
        if (column == 0) continue;
        // Entries of other modes are not column numbers; they set no stop.
        if (p->tabMode != 0) continue;
        // Columns count from 1 and stops are rounded down to 24 twips: column 11 at 130 twips is
        // 1300, stored as 1296. stored advances only here, so skipped entries leave no gaps.
        uint16_t at = static_cast<uint16_t>((column - 1) * p->twpColumnWidth);
        at = static_cast<uint16_t>(at - at % 24);
        p->twpTabStops[stored++] = at;
    }
    return 0;
}

int CmdFn_JustifyTextField(IBMPRINT* p) {
    TracePrintf("%s\n", __func__);
    if (p->justifyMode) return Fail(p, kExceptionState);
    // An open field is printed and the position moved past its end first, because the new field
    // starts at currentColumn.
    if (p->fJustifyField) {
        p->IBMFlushFieldBuf();
        p->MOVE_TO_COLUMN(p->fieldEndColumn + 1);
    }
    int32_t end = p->CmdWord(4);
    if (end == 0) {
        p->fJustifyField = false;
    } else if (end < p->twpLineStart || end > p->twpRightMargin) {
        return Fail(p, kExceptionParameter);
    } else {
        p->fieldStartColumn = p->currentColumn;
        // The end arrives in twips: 2880 with columns of 144 is column 20.
        p->fieldEndColumn = end / p->twpColumnWidth;
        p->fJustifyField = true;
    }
    return 0;
}

int CmdFn_SetJustifyMode(IBMPRINT* p) {
    TracePrintf("%s\n", __func__);
    // Field and mode justification share fieldStartColumn and fieldEndColumn, so each is refused
    // while the other is active.
    if (p->fJustifyField) return Fail(p, kExceptionState);
    uint8_t mode = p->CmdByte(4);
    if (mode == 1) {
        p->justifyMode = true;
        // Margins of 2160 and 10800 with 120-twip columns give columns 19 to 90.
        p->fieldStartColumn = p->twpLeftMargin / p->twpColumnWidth + 1;
        p->fieldEndColumn = p->twpRightMargin / p->twpColumnWidth;
    } else {
        // Any value but 1 switches the mode off, and one other than 0 raises the exception as
        // well.
        p->justifyMode = false;
        if (mode != 0) return Fail(p, kExceptionParameter);
    }
    return 0;
}
