// Cell metrics, scroll positions and the arithmetic that places cells, the
// caret and the scroll position in the window: plain numbers in, plain
// numbers out.
#pragma once
#include <windows.h>

#include "display/view/ViewIndicators.h"

struct CellMetrics {
    int LineHeight = 0;       // tmHeight + tmExternalLeading
    int CharWidth = 0;        // tmAveCharWidth
    int ExternalLeading = 0;
    int Descent = 0;
};

struct ScrollState {
    int X = 0;
    int Y = 0;
    int MaxX = 0;
    int MaxY = 0;
};

// The window rectangle of cells first .. first + count - 1: one row exactly,
// several rows as whole rows; never left of or above the client origin.
RECT CellsRect(int first, int count, int columns, const CellMetrics& m, const ScrollState& s);

// Scroll ranges for the screen in the client area, and positions that put
// the cursor cell (1-based) in the middle.
ScrollState CentredScroll(int rows, int columns, const CellMetrics& m, int clientWidth, int clientHeight,
                          CaretCell cursor);

// The caret's top left in the client area; the underline caret sits at the
// cell's foot, outside insert mode.
POINT CaretPoint(CaretCell cell, const CellMetrics& m, const ScrollState& s, bool underline, bool insertMode);

// How far to scroll (pixels, whole cells) so that the caret cell's top left
// stays two cells inside the left and top edges, three columns inside the
// right and one row inside the bottom; clamped to the scroll ranges.
struct ScrollDelta {
    int dx = 0;
    int dy = 0;
};
ScrollDelta ScrollToCursorDelta(const RECT& client, POINT cellTopLeft, const CellMetrics& m, const ScrollState& s);
