// Handlers for text, transparent data and text attributes.
#include "printer/scs/ScsHandlers.h"

#include "common/TraceClient.h"

#include "printer/print/IbmPrint.h"

namespace {

// Puts translated bytes at the print position: into the field buffer while
// justifying, else into the line buffer.
void PlaceText(IBMPRINT* p, const uint8_t* bytes, uint32_t n) {
    if (n == 0) return;
    const char* text = reinterpret_cast<const char*>(bytes);
    // The overlay calls get a column of at least 1, even if currentColumn is lower.
    uint32_t column = static_cast<uint32_t>(p->currentColumn < 1 ? 1 : p->currentColumn);
    if (p->fJustifyField || p->justifyMode) p->IBMOverlayFieldBuf(column, text, n, 0);
    else p->IBMOverlayLineBuf(column, text, n, 0);
    p->ADVANCE_N_COLUMNS(static_cast<int32_t>(n));
}

uint8_t ScriptLevel(uint8_t attr) {
    return (attr & kAttrScriptLevelMask) >> kAttrScriptLevelShift;
}

// One step up in the script given by `toward`, or one step back down out of
// the opposite script.
void StepScript(IBMPRINT* p, uint8_t toward, uint8_t opposite) {
    // The level, 1 to 3, is packed into the attribute beside the two direction flags. From
    // superscript level 2, one subscript step gives superscript 1, the next clears all script
    // bits, and a third gives subscript 1. Further steps stop at level 3.
    uint8_t attr = p->textAttribute;
    int level = ScriptLevel(attr);
    if (attr & toward) {
        if (level < 3) ++level;
    } else if (attr & opposite) {
        if (--level <= 0) {
            p->textAttribute = attr & ~(kAttrSuperscript | kAttrSubscript | kAttrScriptLevelMask);
            return;
        }
    } else {
        level = 1;
        attr |= toward;
    }
    p->textAttribute = static_cast<uint8_t>((attr & ~kAttrScriptLevelMask) |
                                            (level << kAttrScriptLevelShift));
}

}  // namespace

// Translates text in place in the data buffer and returns the number of bytes used. Bytes from
// collected up to i are translated but not yet placed; they go out in one PlaceText call at a wrap
// or at the end.
int CmdFn_Text(IBMPRINT* p) {
    TracePrintf("%s\n", __func__);
    if (p->fAsciiTransparent && p->transparentCount > 0)
        return static_cast<int>(p->IBMASCIITransparentOut());

    uint32_t start = p->Cursor();
    // The comparison keeps the unsigned subtraction from wrapping when no data is left.
    uint32_t avail = p->PresentedEnd() > start ? p->PresentedEnd() - start : 0;
    uint8_t* bytes = p->MutableData(start);
    uint32_t i = 0, collected = 0;
    int64_t counter = p->currentColumn;
    while (i < avail) {
        uint8_t b = bytes[i];
        // A byte below 0x40 ends the text and is left for the command lookup, except in a
        // transparent run, where bytes of any value print. A count still open when the data ends
        // stays in transparentCount.
        if (p->transparentCount <= 0 && b < 0x40) break;
        // With a limit of 132, counter 133 wraps before byte i, which then opens the next line.
        // Byte i must still be untranslated here, because StartsLine may look it up as a command.
        if (p->maxPrintPosition != -1 && counter > p->maxPrintPosition) {
            PlaceText(p, bytes + collected, i - collected);
            ScsNewLineBefore(p, start + i);
            collected = i;
            counter = p->currentColumn;
        }
        ++counter;
        uint8_t t = p->Xlate(b);
        // A byte without a translation prints as the graphic error character, which goes through
        // the same table.
        if (t == 0) t = p->Xlate(p->graphicErrorChar);
        bytes[i] = t;
        if (p->transparentCount > 0) --p->transparentCount;
        ++i;
    }
    PlaceText(p, bytes + collected, i - collected);
    return static_cast<int>(i);
}

int CmdFn_Substitute(IBMPRINT* p) {
    TracePrintf("%s\n", __func__);
    *p->MutableData(p->Cursor()) = p->substituteChar;
    // The command byte now holds the substitute character, so it prints with the usual translation
    // and wrapping, and text right after it is taken in the same call.
    return CmdFn_Text(p);
}

int CmdFn_AsciiTransparent(IBMPRINT* p) {
    TracePrintf("%s\n", __func__);
    // While the flag is set and the count is positive, CmdFn_Text hands the data to
    // IBMASCIITransparentOut instead of translating it.
    p->transparentCount = p->CmdByte(1);
    // A zero count leaves nothing pending for the driver.
    p->fAsciiTransparent = p->transparentCount > 0;
    return 0;
}

int CmdFn_Transparent(IBMPRINT* p) {
    TracePrintf("%s\n", __func__);
    p->transparentCount = p->CmdByte(1);
    return 2;
}

int CmdFn_BeginEmphasis(IBMPRINT* p) {
    TracePrintf("%s\n", __func__);
    p->textAttribute |= kAttrEmphasis;
    return 0;
}

int CmdFn_EndEmphasis(IBMPRINT* p) {
    TracePrintf("%s\n", __func__);
    p->textAttribute &= ~kAttrEmphasis;
    return 0;
}

int CmdFn_BeginUnderscore(IBMPRINT* p) {
    TracePrintf("%s\n", __func__);
    // Byte 5 is checked only when byte 2 is 4. A refused kind leaves the underscore attribute
    // unchanged.
    if (p->CmdByte(2) == 4) {
        uint8_t kind = p->CmdByte(5);
        if (kind != 0 && kind != 0x80) {
            p->exceptionCode = kExceptionParameter;
            return 0;
        }
    }
    p->textAttribute |= kAttrUnderscore;
    return 0;
}

int CmdFn_EndUnderscore(IBMPRINT* p) {
    TracePrintf("%s\n", __func__);
    p->textAttribute &= ~kAttrUnderscore;
    return 0;
}

int CmdFn_BeginOverstrike(IBMPRINT* p) {
    TracePrintf("%s\n", __func__);
    // Translated once here, so the stored character is already in the form of the placed text.
    p->overstrikeChar = p->Xlate(p->CmdByte(4));
    p->textAttribute |= kAttrOverstrike;
    return 0;
}

int CmdFn_EndOverstrike(IBMPRINT* p) {
    TracePrintf("%s\n", __func__);
    p->textAttribute &= ~kAttrOverstrike;
    return 0;
}

int CmdFn_WordUnderscore(IBMPRINT* p) {
    TracePrintf("%s\n", __func__);
    p->IBMWordUnderscore();
    return 0;
}

int CmdFn_Superscript(IBMPRINT* p) {
    TracePrintf("%s\n", __func__);
    StepScript(p, kAttrSuperscript, kAttrSubscript);
    return 0;
}

int CmdFn_Subscript(IBMPRINT* p) {
    TracePrintf("%s\n", __func__);
    StepScript(p, kAttrSubscript, kAttrSuperscript);
    return 0;
}
