// Page-level operations of the engine: pages, font, orientation, paper bin,
// tab stops and raw pass-through, each handed to the GDI layer.
#include "printer/print/IbmPrint.h"

#include <algorithm>

#include "printer/gdi/GdiOutput.h"

void IBMPRINT::IBMFormFeed() {
    gdi->GdiEndPage();
    gdi->GdiStartPage();
}

// Can be called before every line, since an open page is left as it is.
void IBMPRINT::IBMStartPage() {
    if (!gdi->IsInPage()) gdi->GdiStartPage();
}

void IBMPRINT::IBMEndPage() {
    if (gdi->IsInPage()) gdi->GdiEndPage();
}

void IBMPRINT::IBMSetFont() {
    gdi->GdiSetFont(charactersPerInch, linesPerInch, 0, 0);
}

void IBMPRINT::IBMUpdatePageOrientation() {
    int orientation;
    switch (textOrientation) {
    case 0x2D00:
    case 0x8700: orientation = 2; break;
    case 0:
    case 0x5A00: orientation = 1; break;
    case 0xFFFE: orientation = 0; break;
    // The page's shape decides: 19008 by 15840 gives 2, a square page gives 1.
    case 0xFFFF: orientation = twpPageWidth > twpPageDepth ? 2 : 1; break;
    // Other values leave the orientation as it was set before.
    default: return;
    }
    gdi->SetPageOrientationIfHostDefault(orientation);
}

void IBMPRINT::IBMUpdatePaperBin() {
    int bin;
    // This source takes precedence over whatever drawer is selected.
    if (paperSource == 2) {
        bin = 5;
    } else if (paperDrawer == 2) {
        bin = gdi->IsPaperBinSupported(3) ? 3 : 2;
    } else if (paperDrawer == 3) {
        bin = gdi->IsPaperBinSupported(3) ? 2 : 5;
    } else {
        bin = 1;
    }
    gdi->SetPaperBin(bin);
}

// Resumes at tabIndex and takes the first stop strictly beyond offset, which relies on ascending
// stops. With stops at 1440 and 2880, offset 1440 returns 2880 and leaves tabIndex at 1. When none
// is left the index restarts at 0 and 0xFFFF is returned.
uint32_t IBMPRINT::NextTabStop(int32_t offset) {
    for (uint32_t i = tabIndex; i < kTabStopCount; ++i) {
        if (static_cast<uint32_t>(twpTabStops[i]) > static_cast<uint32_t>(offset)) {
            tabIndex = static_cast<uint16_t>(i);
            return static_cast<uint32_t>(twpTabStops[i]);
        }
    }
    tabIndex = 0;
    return 0xFFFF;
}

uint32_t IBMPRINT::IBMASCIITransparentOut() {
    uint32_t left = cursor < end ? end - cursor : 0;
    // Data may end before the count does: with 100 to go and 40 bytes left, 60 stay in
    // transparentCount for the next call. The cursor is not moved here; the count sent is
    // returned.
    uint32_t n = std::min<uint32_t>(left, static_cast<uint32_t>(std::max(transparentCount, 0)));
    if (n > 0) gdi->GdiDataPassthrough(data + cursor, static_cast<int32_t>(n));
    transparentCount -= static_cast<int32_t>(n);
    if (transparentCount <= 0) {
        transparentCount = 0;
        fAsciiTransparent = false;
    }
    return n;
}
