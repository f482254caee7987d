// Where cells, the caret and the scroll position go in the window.
#include <gtest/gtest.h>

#include <string>

#include "display/view/ScreenGeometry.h"
#include "display/view/ScreenScroller.h"

namespace {
// Checks the pure arithmetic that turns screen cells and scroll offsets into window pixels, using
// one made-up 8 x 16 font cell so that the expected numbers can be worked out by hand.
// CentredScroll produces a ScrollState, CaretPoint turns a cell and that state into a pixel
// position, and ScrollToCursorDelta turns that position into the change to add back to the state.
// No window is created, so client sizes are plain numbers. Rows and columns of a CaretCell count
// from 1, while cell offsets count from 0.
const CellMetrics kCell = [] {
    CellMetrics m;
    m.LineHeight = 16;
    m.CharWidth = 8;
    m.ExternalLeading = 1;
    m.Descent = 3;
    return m;
}();
}  // namespace

TEST(CellsRect, OneRowExactlySeveralRowsWhole)
{
    ScrollState s;
    // Offset 85 on an 80-column screen is row 1, column 5 counted from 0, so three cells span x 40
    // to 64 and y 16 to 32.
    RECT r = CellsRect(85, 3, 80, kCell, s);
    EXPECT_EQ(r.left, 5 * 8);
    EXPECT_EQ(r.right, 8 * 8);
    EXPECT_EQ(r.top, 16);
    EXPECT_EQ(r.bottom, 32);
    // Cells 78 to 82 cross from row 0 into row 1. A single rectangle cannot follow that shape, so
    // it takes both rows at full width.
    r = CellsRect(78, 5, 80, kCell, s);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, 80 * 8);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.bottom, 32);
    s.X = 80;
    s.Y = 48;
    // Unclamped, cell 2 would lie at x 16 - 80 = -64 and y 0 - 48 = -48, with its bottom at -32.
    // Each is held at 0, which leaves an empty height.
    r = CellsRect(2, 1, 80, kCell, s);
    EXPECT_EQ(r.left, 0) << "never left of the client area";
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.bottom, 0);
}

TEST(CentredScroll, RangesInWholeCellsAndTheCursorInTheMiddle)
{
    // 40 x 10 cells visible of 80 x 24, plus part of a column and a row.
    const ScrollState s = CentredScroll(24, 80, kCell, 40 * 8 + 3, 10 * 16 + 5, {12, 40});
    // The 3 spare pixels do not count as a column: 323 / 8 gives 40 whole ones, leaving 80 - 40 =
    // 40 columns to scroll.
    EXPECT_EQ(s.MaxX, 40 * 8);
    EXPECT_EQ(s.MaxY, 14 * 16);
    EXPECT_EQ(s.X, 8 * (40 - 20 - 1));
    EXPECT_EQ(s.Y, 16 * (12 - 5 - 1));
    // Centring on cell 1,1 would ask for 1 - 20 - 1 = -20 columns, so the position stops at 0.
    const ScrollState corner = CentredScroll(24, 80, kCell, 40 * 8, 10 * 16, {1, 1});
    EXPECT_EQ(corner.X, 0);
    EXPECT_EQ(corner.Y, 0);
    // Centring alone would ask for 80 - 40 - 1 = 39 columns, but with the whole screen visible the
    // maximum is 0 and wins.
    const ScrollState fits = CentredScroll(24, 80, kCell, 80 * 8, 24 * 16, {24, 80});
    EXPECT_EQ(fits.MaxX, 0);
    EXPECT_EQ(fits.MaxY, 0);
    EXPECT_EQ(fits.X, 0);
}

TEST(CaretPoint, UnderlineAtTheFootOutsideInsertMode)
{
    ScrollState s;
    s.X = 16;
    const POINT block = CaretPoint({2, 5}, kCell, s, false, false);
    EXPECT_EQ(block.x, 8 * 4 - 16);
    EXPECT_EQ(block.y, 16);
    // The underline sits a descent above the foot of the row: 16 + 16 - 3 = 29. With the last flag
    // set as well, the caret returns to the top of the row.
    EXPECT_EQ(CaretPoint({2, 5}, kCell, s, true, false).y, 16 + 16 - 3);
    EXPECT_EQ(CaretPoint({2, 5}, kCell, s, true, true).y, 16);
}

TEST(ScrollToCursor, ASmallWindowKeepsTheCursorInsideItsMargins)
{
    // 20 x 8 cells of an 80 x 24 screen; the cursor walks the whole screen
    // and the window follows it.
    const RECT client = {0, 0, 20 * 8, 8 * 16};
    for (const CaretCell start : {CaretCell{1, 1}, CaretCell{24, 80}, CaretCell{12, 40}}) {
        ScrollState s = CentredScroll(24, 80, kCell, client.right, client.bottom, start);
        const CaretCell path[] = {{12, 40}, {12, 79}, {12, 80}, {24, 80}, {24, 1}, {1, 1},
                                  {1, 60}, {5, 30}, {20, 10}, {3, 77}};
        // The state carries over from cell to cell, so each step begins where the last one left
        // the window, including long jumps such as 24,80 to 24,1.
        for (const CaretCell cell : path) {
            const POINT p = CaretPoint(cell, kCell, s, false, false);
            const ScrollDelta d = ScrollToCursorDelta(client, p, kCell, s);
            s.X += d.dx;
            s.Y += d.dy;
            EXPECT_EQ(s.X % 8, 0);
            EXPECT_EQ(s.Y % 16, 0);
            // The range checks are fatal because the margin checks below compare against 0 and the
            // maximum, and mean nothing once the position has left that range.
            ASSERT_GE(s.X, 0);
            ASSERT_LE(s.X, s.MaxX);
            ASSERT_GE(s.Y, 0);
            ASSERT_LE(s.Y, s.MaxY);
            const POINT q = CaretPoint(cell, kCell, s, false, false);
            const std::string where = std::to_string(cell.row) + "," + std::to_string(cell.column);
            // Inside unless the screen edge is reached.
            if (s.X > 0) {
                EXPECT_GE(q.x, 2 * 8) << where;
            }
            if (s.X < s.MaxX) {
                // The right margin gives way at the end of the range: for column 80 the position
                // is 480 and the caret is at 632 - 480 = 152, beyond 136 but still inside the 160
                // pixels.
                EXPECT_LT(q.x, client.right - 3 * 8) << where;
            }
            if (s.Y > 0) {
                EXPECT_GE(q.y, 2 * 16) << where;
            }
            if (s.Y < s.MaxY) {
                EXPECT_LT(q.y, client.bottom - 16) << where;
            }
            EXPECT_GE(q.x, 0) << where;
            EXPECT_LE(q.x + 8, client.right) << where;
            EXPECT_GE(q.y, 0) << where;
            EXPECT_LE(q.y + 16, client.bottom) << where;
        }
    }
}

TEST(ScrollToCursor, InsideTheMarginsNothingMoves)
{
    const RECT client = {0, 0, 20 * 8, 8 * 16};
    ScrollState s = CentredScroll(24, 80, kCell, client.right, client.bottom, {12, 40});
    // The centred position is 232,112, which puts the caret at 80,64, well within the margins of
    // 16 to 136 across and 32 to 112 down.
    const POINT p = CaretPoint({12, 40}, kCell, s, false, false);
    const ScrollDelta d = ScrollToCursorDelta(client, p, kCell, s);
    EXPECT_EQ(d.dx, 0);
    EXPECT_EQ(d.dy, 0);
}

TEST(ScrollBarDelta, LinesPagesAndThumbInWholeCellsWithinTheRange)
{
    // The delta is relative to pos and keeps pos + delta between 0 and max. Page up from 48 would
    // move by -80, for instance, but is cut to -48.
    const struct {
        int code, thumb, pos, clientExtent, max, multiplier, delta;
    } cases[] = {
        {SB_LINEDOWN, 0, 0, 100, 64, 1, 16},
        {SB_LINEUP, 0, 0, 100, 64, 1, 0},          // already at the top
        {SB_LINEDOWN, 0, 0, 100, 64, 3, 48},       // three columns while SHIFT is held
        {SB_PAGEDOWN, 0, 0, 100, 320, 1, 80},      // (100 - 16) in whole lines
        {SB_PAGEDOWN, 0, 0, 20, 320, 1, 16},       // at least one line
        {SB_PAGEDOWN, 0, 300, 100, 320, 1, 20},    // clamped to the range
        {SB_PAGEUP, 0, 48, 100, 320, 1, -48},
        {SB_THUMBPOSITION, 45, 0, 100, 320, 1, 32},  // rounded down to whole lines
        {SB_THUMBTRACK, 45, 0, 100, 320, 1, 0},
        {SB_ENDSCROLL, 0, 0, 100, 320, 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScrollBarDelta(c.code, c.thumb, c.pos, 16, c.clientExtent, c.max, c.multiplier), c.delta)
            << c.code << " from " << c.pos;
}
