// The geometry of a mouse selection of screen cells: which cell a client
// point falls in, when a pressed button becomes a rubber band, how the
// rectangle grows with the pointer, which cells carry the XOR frame, and the
// word a double click picks. Plain numbers in, plain numbers out.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "display/view/ScreenGeometry.h"

// The screen a selection is made on: its size and where it is scrolled to.
struct SelectionGrid {
    CellMetrics metrics;
    ScrollState scroll;
    int rows = 0;
    int columns = 0;
};

// A cell: 1-based from CellFromPoint, 0-based where a name says so.
struct GridCell {
    int row = 0;
    int column = 0;
    bool operator==(const GridCell& o) const { return row == o.row && column == o.column; }
};

// The 1-based cell of a client point, clamped to the screen (1 when a
// metric is 0).
GridCell CellFromPoint(const SelectionGrid& grid, int x, int y);
GridCell ZeroBasedCellFromPoint(const SelectionGrid& grid, int x, int y);

// More than this many pixels of movement with the button down in x or y
// starts a rubber band or a drag; less is a click.
constexpr int DragThresholdPixels = 2;
bool DragThresholdPassed(POINT buttonDown, int x, int y);

// The selection (cells, right and bottom exclusive) from the 0-based anchor
// to the point. The anchor cell is always in it; another cell joins once the
// pointer passes its middle.
RECT ExtendedSelection(const SelectionGrid& grid, GridCell anchor, int x, int y);

// The client pixels of a rectangle of cells.
RECT SelectionPixels(const SelectionGrid& grid, const RECT& cells);

// The 1-based cell lies under the selection's frame (the outline of its
// cells), so repainting it must redraw the frame.
bool IsCellOnSelectionBorder(const RECT& selection, int row, int column);

// The word under the 0-based cell of a row of the text plane: the run of
// non-blank characters around it, up to blanks or the row's ends.
struct WordSelection {
    bool found = false;
    int row = 0;
    int first = 0;  // first and last column, 0-based
    int last = 0;
    std::vector<std::string> trace;  // the lines the view traces
    RECT Cells() const { return {first, row, last + 1, row + 1}; }
};
WordSelection SelectWord(const std::uint8_t* text, int rows, int columns, GridCell cell);
