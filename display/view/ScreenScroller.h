// The scroll bars of a window smaller than the screen: ranges centred on the
// cursor, the cursor kept inside its margins, and the scroll-bar commands.
#pragma once
#include <windows.h>

#include "display/view/ScreenCaret.h"
#include "display/view/ScreenGeometry.h"

// The scroll move (pixels) a scroll-bar code asks for from `pos`: lines of
// `unit` (times `lineMultiplier`), pages of the client extent less one unit
// in whole units (at least one), the thumb in whole units; clamped to
// 0..max. Thumb tracking and other codes ask for none.
int ScrollBarDelta(int code, int thumb, int pos, int unit, int clientExtent, int max, int lineMultiplier = 1);

class ScreenScroller {
public:
    ScreenScroller(ScrollState& scroll, ScreenCaret& caret) : m_scroll(scroll), m_caret(caret) {}

    // Ranges and positions centred on the cursor cell; the scroll bars follow.
    void SetRanges(HWND window, int rows, int columns, const CellMetrics& m, CaretCell cursor);
    // Scrolls so that the caret (its cell's top left) stays inside the margins.
    void ScrollToCursor(HWND window, POINT cellTopLeft, const CellMetrics& m);
    // WM_VSCROLL / WM_HSCROLL.
    void OnScroll(HWND window, int bar, int code, int thumb, const CellMetrics& m);

private:
    void Move(HWND window, int dx, int dy);

    ScrollState& m_scroll;
    ScreenCaret& m_caret;
};
