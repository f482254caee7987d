/*
 * Converts between screen cells and client pixels and keeps no state: the caller passes metrics
 * and scroll position and gets rectangles, points or moves back. CellsRect and CaretPoint subtract
 * the scroll position from the cell's place, while CentredScroll and ScrollToCursorDelta work out
 * where to scroll. CellsRect counts cells from 0, but a CaretCell counts rows and columns from 1.
 */
#include "display/view/ScreenGeometry.h"

#include <algorithm>

namespace {

int RoundUp(int value, int unit)
{
    // With a unit of 8, 17 becomes (17 + 7) / 8 * 8 = 24. A unit of 0 or less returns the value as
    // it is and avoids a division by zero.
    return unit > 0 ? (value + unit - 1) / unit * unit : value;
}

// Moves `delta` pixels (rounded up to whole units away from zero) within
// 0..max from pos, and returns the move actually made.
int ClampedMove(int pos, int delta, int unit, int max)
{
    if (delta == 0)
        return 0;
    const int whole = delta > 0 ? RoundUp(delta, unit) : -RoundUp(-delta, unit);
    // std::clamp needs its upper bound to be no lower than its lower one, hence the max with 0.
    const int target = std::clamp(pos + whole, 0, std::max(max, 0));
    return target - pos;
}

}  // namespace

RECT CellsRect(int first, int count, int columns, const CellMetrics& m, const ScrollState& s)
{
    RECT r = {0, 0, 0, 0};
    if (count <= 0 || columns <= 0)
        return r;
    // At 80 columns, 4 cells from 78 end at 81 and touch rows 0 and 1, so the rectangle covers
    // both rows in full.
    const int last = first + count - 1;
    const int r1 = first / columns;
    const int r2 = last / columns;
    r.top = std::max(r1 * m.LineHeight - s.Y, 0);
    r.bottom = std::max((r2 + 1) * m.LineHeight - s.Y, 0);
    if (r1 == r2) {
        r.left = std::max((first % columns) * m.CharWidth - s.X, 0);
        r.right = std::max((last % columns + 1) * m.CharWidth - s.X, 0);
    } else {
        r.left = 0;
        r.right = std::max(columns * m.CharWidth - s.X, 0);
    }
    return r;
}

ScrollState CentredScroll(int rows, int columns, const CellMetrics& m, int clientWidth, int clientHeight,
                          CaretCell cursor)
{
    ScrollState s;
    if (m.CharWidth <= 0 || m.LineHeight <= 0)
        return s;
    s.MaxX = std::max(RoundUp(columns * m.CharWidth - clientWidth, m.CharWidth), 0);
    s.MaxY = std::max(RoundUp(rows * m.LineHeight - clientHeight, m.LineHeight), 0);
    const int visibleColumns = clientWidth / m.CharWidth;
    const int visibleRows = clientHeight / m.LineHeight;
    // With characters 8 wide, 40 visible columns and the cursor in column 50, X is 8 * (50 - 20 -
    // 1) = 232 before clamping.
    s.X = std::clamp(m.CharWidth * (cursor.column - visibleColumns / 2 - 1), 0, s.MaxX);
    s.Y = std::clamp(m.LineHeight * (cursor.row - visibleRows / 2 - 1), 0, s.MaxY);
    return s;
}

POINT CaretPoint(CaretCell cell, const CellMetrics& m, const ScrollState& s, bool underline, bool insertMode)
{
    POINT p;
    p.x = m.CharWidth * (cell.column - 1) - s.X;
    p.y = m.LineHeight * (cell.row - 1) - s.Y;
    if (underline && !insertMode)
        p.y += m.LineHeight - m.Descent;
    return p;
}

ScrollDelta ScrollToCursorDelta(const RECT& client, POINT cell, const CellMetrics& m, const ScrollState& s)
{
    ScrollDelta d;
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    RECT margin = client;
    // Each margin is at most half the client area, so opposite margins cannot cross in a small
    // window.
    margin.left += std::min(2 * m.CharWidth, width / 2);
    margin.top += std::min(2 * m.LineHeight, height / 2);
    margin.right -= std::min(3 * m.CharWidth, width / 2);
    margin.bottom -= std::min(m.LineHeight, height / 2);

    int dx = 0;
    // The right and bottom margins are exclusive, hence the + 1: a cell exactly on one moves by a
    // pixel, which ClampedMove rounds up to a whole cell.
    if (cell.x < margin.left)
        dx = cell.x - margin.left;
    else if (cell.x >= margin.right)
        dx = cell.x - margin.right + 1;
    int dy = 0;
    if (cell.y < margin.top)
        dy = cell.y - margin.top;
    else if (cell.y >= margin.bottom)
        dy = cell.y - margin.bottom + 1;

    d.dx = ClampedMove(s.X, dx, m.CharWidth, s.MaxX);
    d.dy = ClampedMove(s.Y, dy, m.LineHeight, s.MaxY);
    return d;
}
