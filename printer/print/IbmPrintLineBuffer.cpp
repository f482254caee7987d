// The line buffer: a column image of the current print line that overlays
// overprinted text and draws it in runs of equal script level.
#include "printer/print/IbmPrint.h"

#include <algorithm>
#include <cstring>

#include "common/TraceClient.h"
#include "printer/gdi/GdiOutput.h"

namespace {

// Callers do column arithmetic in 64 bits and clamp the result here, so an end left of the line
// gives 0 and one past it gives kLineColumns.
uint32_t ClipToLine(int64_t v) {
    return static_cast<uint32_t>(std::clamp<int64_t>(v, 0, kLineColumns));
}

// The top two bits give a level of 0 to 3 and the subscript bit makes it negative, so 0xA0 gives
// -2.
int ScriptLevel(uint8_t attr) {
    int level = (attr & kAttrScriptLevelMask) >> kAttrScriptLevelShift;
    return (attr & kAttrSubscript) ? -level : level;
}

}  // namespace

// Clears only the first lineLength columns, so whatever writes to the arrays must raise lineLength
// over those columns, or old text shows up in a later line.
void IBMPRINT::IBMInitLineBuf() {
    lineLength = std::min<uint32_t>(lineLength, kLineColumns);
    if (fSecondStrike) {
        fSecondStrike = false;
        std::fill_n(secondStrike.begin(), lineLength, ' ');
    }
    std::fill_n(lineText.begin(), lineLength, ' ');
    std::fill_n(lineAttr.begin(), lineLength, uint8_t(0));
    lineLength = 0;
}

void IBMPRINT::IBMAppendLineBuf(const char* text, uint32_t n, uint8_t attr) {
    if (attr == 0) attr = textAttribute;
    uint32_t room = kLineColumns - std::min<uint32_t>(lineLength, kLineColumns);
    n = std::min(n, room);
    for (uint32_t i = 0; i < n; ++i) {
        lineText[lineLength + i] = text[i];
        lineAttr[lineLength + i] = attr;
    }
    lineLength += n;
}

// Columns count from 1. The return value is n even when part of the text falls outside the line.
uint32_t IBMPRINT::IBMOverlayLineBuf(uint32_t column, const char* text, uint32_t n, uint8_t attr) {
    if (attr == 0) attr = textAttribute;
    int64_t start = int64_t(column) - 1;
    lineLength = std::max(lineLength, ClipToLine(start + n));
    for (uint32_t i = 0; i < n; ++i) {
        int64_t at = start + i;
        if (at < 0 || at >= kLineColumns) continue;  // the line ends there
        lineAttr[at] = attr;
        char c = text[i];
        if (!fOverlay) {
            lineText[at] = c;
        } else if (c == '_') {
            // An underscore printed over a column becomes an attribute, so the character already
            // there is kept.
            lineAttr[at] |= kAttrUnderscore;
        } else if (lineText[at] == ' ') {
            lineText[at] = c;
        } else if (lineText[at] == c) {
            // The same character struck twice counts as emphasis, as on an impact printer.
            lineAttr[at] |= kAttrEmphasis;
        } else {
            // There is one second strike per column, so a third differing character replaces the
            // second.
            secondStrike[at] = c;
            fSecondStrike = true;
        }
    }
    return n;
}

// Draws columns a to e - 1 in passes that each start at column 0 with length e. Runs must be drawn
// from left to right: each one blanks its columns afterwards, so the next does not print them
// again.
void IBMPRINT::DrawLineRun(uint32_t a, uint32_t e) {
    bool emphasis = false, underscore = false, overstrike = false, strike = false;
    for (uint32_t i = a; i < e; ++i) {
        emphasis |= (lineAttr[i] & kAttrEmphasis) != 0;
        underscore |= (lineAttr[i] & kAttrUnderscore) != 0;
        overstrike |= (lineAttr[i] & kAttrOverstrike) != 0;
        strike |= fSecondStrike && secondStrike[i] != ' ';
    }
    // Each script level shifts the text by half a line: with a height of 240, level 1 subtracts
    // 120 twips from y and level -1 adds 120.
    int64_t y = int64_t(twpFormOrigin) + twpPosY -
                int64_t(ScriptLevel(lineAttr[a])) * twpLineHeight / 2;
    y = std::clamp<int64_t>(y, INT32_MIN, INT32_MAX);
    twpAbsPrintPos[0] = 0;
    twpAbsPrintPos[1] = static_cast<int32_t>(y);
    int32_t yy = twpAbsPrintPos[1];
    int32_t len = static_cast<int32_t>(e);
    auto blankRun = [&](std::array<char, kLineColumns>& line) {
        std::fill(line.begin() + a, line.begin() + e, ' ');
    };

    gdi->GdiTextOut(0, yy, lineText.data(), len);
    if (emphasis) {
        // This destroys the plain text of the run, so it has to follow the plain draw.
        for (uint32_t i = a; i < e; ++i)
            if (!(lineAttr[i] & kAttrEmphasis)) lineText[i] = ' ';
        gdi->GdiTextOut(twpEmphasisOffset, yy, lineText.data(), len);
    }
    // From here on lineText serves as scratch space for the underscore and overstrike passes.
    blankRun(lineText);
    if (underscore) {
        for (uint32_t i = a; i < e; ++i)
            if (lineAttr[i] & kAttrUnderscore) lineText[i] = '_';
        gdi->GdiTextOut(0, yy, lineText.data(), len);
        blankRun(lineText);
    }
    if (overstrike) {
        for (uint32_t i = a; i < e; ++i)
            if (lineAttr[i] & kAttrOverstrike) lineText[i] = static_cast<char>(overstrikeChar);
        gdi->GdiTextOut(0, yy, lineText.data(), len);
        blankRun(lineText);
    }
    if (strike) {
        gdi->GdiTextOut(0, yy, secondStrike.data(), len);
        blankRun(secondStrike);
    }
}

void IBMPRINT::IBMFlushLineBuf() {
    lineLength = std::min<uint32_t>(lineLength, kLineColumns);
    if (lineLength == 0) {
        TracePrintf("Empty line buffer\n");
        return;
    }
    IBMStartPage();
    uint32_t a = 0;
    while (a < lineLength) {
        // The high four bits hold the script level and direction; emphasis and underscore sit in
        // the low bits and do not split a run.
        uint8_t script = lineAttr[a] & 0xF0;
        uint32_t e = a + 1;
        while (e < lineLength && (lineAttr[e] & 0xF0) == script) ++e;
        DrawLineRun(a, e);
        a = e;
    }
    fOverlay = false;
    IBMInitLineBuf();
}

void IBMPRINT::IBMWordUnderscore() {
    uint32_t i = std::min<uint32_t>(lineLength, kLineColumns);
    // The unsigned cast makes bytes from 0x80 up count as part of the word. After "AB CD" only C
    // and D are marked; after a trailing blank nothing is.
    while (i > 0 && static_cast<uint8_t>(lineText[i - 1]) > 0x20) {
        lineAttr[i - 1] |= kAttrUnderscore;
        --i;
    }
}
