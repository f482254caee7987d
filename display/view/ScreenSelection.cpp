/*
 * Maps mouse positions to screen cells and builds selections from them. CellFromPoint counts from
 * 1 and ZeroBasedCellFromPoint from 0; selection rectangles hold 0-based cells with right and
 * bottom exclusive. ExtendedSelection makes such a rectangle from an anchor and the pointer,
 * SelectionPixels turns it into client coordinates, and IsCellOnSelectionBorder tests a cell
 * against it. Nothing is stored here: each result depends only on the arguments.
 */
#include "display/view/ScreenSelection.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace {
// Returns a 1-based index that is kept within the grid: pixel 20, scroll 8 and size 8 give 28 / 8
// = 3, hence cell 4. Without a usable size or count the answer is 1.
int CellIndex(int pixel, int scroll, int size, int count)
{
    if (size <= 0 || count <= 0)
        return 1;
    // Points left of or above the client area count as the first cell.
    int index = pixel + scroll < 0 ? 0 : (pixel + scroll) / size;
    return std::clamp(index + 1, 1, count);
}

// Text beyond 79 characters is cut off. The format must take three int arguments, which %c does as
// well as %d.
std::string Format(const char* format, int a, int b, int c)
{
    char line[80];
    std::snprintf(line, sizeof line, format, a, b, c);
    return line;
}
}  // namespace

GridCell CellFromPoint(const SelectionGrid& grid, int x, int y)
{
    return {CellIndex(y, grid.scroll.Y, grid.metrics.LineHeight, grid.rows),
            CellIndex(x, grid.scroll.X, grid.metrics.CharWidth, grid.columns)};
}

GridCell ZeroBasedCellFromPoint(const SelectionGrid& grid, int x, int y)
{
    GridCell c = CellFromPoint(grid, x, y);
    return {c.row - 1, c.column - 1};
}

// Passing the threshold on one axis is enough; a distance exactly equal to it does not count yet.
bool DragThresholdPassed(POINT buttonDown, int x, int y)
{
    return std::abs(x - buttonDown.x) > DragThresholdPixels || std::abs(y - buttonDown.y) > DragThresholdPixels;
}

// With 8-pixel cells, no scroll and anchor column 2, x 43 lies in column 5 but counts as 39, so
// columns 2 to 4 are taken; x 44 takes column 5 too. The half cell never carries the point past
// the anchor, and the anchor cell is part of every result.
RECT ExtendedSelection(const SelectionGrid& grid, GridCell anchor, int x, int y)
{
    // Half-cell rule: towards the anchor's far side the point counts half a
    // cell back, so a cell is taken once the pointer passes its middle.
    GridCell at = ZeroBasedCellFromPoint(grid, x, y);
    if (anchor.column < at.column)
        x -= grid.metrics.CharWidth / 2;
    else if (anchor.column > at.column)
        x += grid.metrics.CharWidth / 2;
    if (anchor.row < at.row)
        y -= grid.metrics.LineHeight / 2;
    else if (anchor.row > at.row)
        y += grid.metrics.LineHeight / 2;
    GridCell c = ZeroBasedCellFromPoint(grid, x, y);
    return {std::min(c.column, anchor.column), std::min(c.row, anchor.row), std::max(c.column, anchor.column) + 1,
            std::max(c.row, anchor.row) + 1};
}

// Edges are exclusive here too, and cells scrolled out to the left or top get negative
// coordinates.
RECT SelectionPixels(const SelectionGrid& grid, const RECT& cells)
{
    const CellMetrics& m = grid.metrics;
    return {cells.left * m.CharWidth - grid.scroll.X, cells.top * m.LineHeight - grid.scroll.Y,
            cells.right * m.CharWidth - grid.scroll.X, cells.bottom * m.LineHeight - grid.scroll.Y};
}

// Takes a 1-based row and column, unlike the rectangle. With top 2 and bottom 5, rows 3 and 5 are
// border rows, while row 4 counts only in the first or last selected column.
bool IsCellOnSelectionBorder(const RECT& selection, int row, int column)
{
    // The frame's outline runs through the outermost selected cells: 0-based
    // rows top .. bottom - 1 and columns left .. right - 1.
    const int r = row - 1;
    const int c = column - 1;
    if (r < selection.top || r >= selection.bottom || c < selection.left || c >= selection.right)
        return false;
    return r == selection.top || r == selection.bottom - 1 || c == selection.left || c == selection.right - 1;
}

// Takes a 0-based cell and grows in both directions to the nearest blank or the row's edge; words
// do not continue into the next row. In "AB CDE", column 4 gives first 3 and last 5, both
// inclusive. A blank or outside cell returns the result untouched, with no trace lines.
WordSelection SelectWord(const std::uint8_t* text, int rows, int columns, GridCell cell)
{
    WordSelection w;
    if (!text || cell.row < 0 || cell.row >= rows || cell.column < 0 || cell.column >= columns)
        return w;
    const std::uint8_t* line = text + cell.row * columns;
    // The bytes are unsigned, as isspace requires: a negative char value would be undefined
    // behaviour.
    auto blank = [&](int c) { return std::isspace(line[c]) != 0; };
    if (blank(cell.column))
        return w;
    int first = cell.column;
    while (first > 0 && !blank(first - 1)) {
        // The trace lines are collected in the result rather than written out, so the caller
        // decides what becomes of them.
        w.trace.push_back(Format("Row %d, Col %d, Char %c. Skipped Left\n", cell.row, first, line[first]));
        --first;
    }
    int last = cell.column;
    while (last + 1 < columns && !blank(last + 1)) {
        w.trace.push_back(Format("Row %d, Col %d, Char %c. Skipped Right\n", cell.row, last, line[last]));
        ++last;
    }
    w.found = true;
    w.row = cell.row;
    w.first = first;
    w.last = last;
    w.trace.push_back(Format("Select Row %d, Start %d, End %d.\n", cell.row, first, last));
    return w;
}
