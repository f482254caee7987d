/*
 * Checks the geometry of selecting with the mouse on a 24 x 80 screen: points to cells, drags to
 * rectangles, rectangles to pixels and frame cells, and double-clicks to words. CellFromPoint and
 * the frame check count rows and columns from 1, while drag anchors, word positions and selection
 * rectangles count from 0. Rectangles exclude their right and bottom edges, so columns 5-9 of rows
 * 2-4 are {4, 1, 9, 4}.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "display/view/ScreenSelection.h"

namespace {
// Cells of 8 x 16 pixels on a 24 x 80 screen, not scrolled.
SelectionGrid Grid()
{
    SelectionGrid g;
    g.metrics.CharWidth = 8;
    g.metrics.LineHeight = 16;
    g.rows = 24;
    g.columns = 80;
    return g;
}
// The left pixel of a 1-based column, and the middle of a 1-based row.
int ColumnX(int column) { return (column - 1) * 8; }
int RowY(int row) { return (row - 1) * 16 + 8; }

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
}  // namespace

TEST(Selection, TheCellOfAPointIsClampedToTheScreen)
{
    SelectionGrid g = Grid();
    EXPECT_EQ(CellFromPoint(g, 0, 0), (GridCell{1, 1}));
    // The last pixel of the first cell; one pixel further each way is the next row and column.
    EXPECT_EQ(CellFromPoint(g, 7, 15), (GridCell{1, 1}));
    EXPECT_EQ(CellFromPoint(g, 8, 16), (GridCell{2, 2}));
    EXPECT_EQ(CellFromPoint(g, 5000, 5000), (GridCell{24, 80}));
    EXPECT_EQ(CellFromPoint(g, -20, -20), (GridCell{1, 1}));
    // 16 pixels are two columns and 32 pixels two rows, so the corner now shows row 3, column 3.
    g.scroll.X = 16;
    g.scroll.Y = 32;
    EXPECT_EQ(CellFromPoint(g, 0, 0), (GridCell{3, 3}));
    SelectionGrid none;
    EXPECT_EQ(CellFromPoint(none, 100, 100), (GridCell{1, 1}));
}

TEST(Selection, ACellJoinsOncePassedItsMiddleInEitherDirection)
{
    SelectionGrid g = Grid();
    // From (row 2, column 5) towards column 9.
    GridCell anchor{1, 4};
    // Column 9 starts at pixel 64 and its middle is 68: at 67 the selection still ends at column
    // 8, at 68 it takes in column 9. A point in the anchor's own column keeps that one column.
    struct Case { int x; int left; int right; } rightwards[] = {
        {ColumnX(9), 5, 8}, {ColumnX(9) + 3, 5, 8}, {ColumnX(9) + 4, 5, 9}, {ColumnX(5), 5, 5},
    };
    for (const Case& c : rightwards) {
        RECT s = ExtendedSelection(g, anchor, c.x, RowY(2));
        // The case columns are 1-based and inclusive, so only the left one is reduced for a
        // rectangle that excludes its right edge.
        EXPECT_TRUE(SameRect(s, {c.left - 1, 1, c.right, 2})) << c.x << ": " << s.left + 1 << "-" << s.right;
    }
    // From column 9 towards column 5.
    anchor = {1, 8};
    // Mirrored, column 5 covers pixels 32 to 39: at 36 it is still out, at 35 it joins.
    Case leftwards[] = {{ColumnX(5) + 7, 6, 9}, {ColumnX(5) + 4, 6, 9}, {ColumnX(5) + 3, 5, 9}};
    for (const Case& c : leftwards) {
        RECT s = ExtendedSelection(g, anchor, c.x, RowY(2));
        EXPECT_TRUE(SameRect(s, {c.left - 1, 1, c.right, 2})) << c.x << ": " << s.left + 1 << "-" << s.right;
    }
    // Rows likewise: row 4 joins past its middle.
    RECT down = ExtendedSelection(g, {1, 4}, ColumnX(5), 3 * 16 + 7);
    // Row 4 covers pixels 48 to 63, so 55 leaves it out and 56 takes it in.
    EXPECT_TRUE(SameRect(down, {4, 1, 5, 3}));
    down = ExtendedSelection(g, {1, 4}, ColumnX(5), 3 * 16 + 8);
    EXPECT_TRUE(SameRect(down, {4, 1, 5, 4}));
}

TEST(Selection, TwoPixelsAreAClickThreeARubberBand)
{
    POINT down{100, 100};
    // A distance of three pixels along one axis, in either direction, is enough; two on both axes
    // are not.
    EXPECT_FALSE(DragThresholdPassed(down, 100, 100));
    EXPECT_FALSE(DragThresholdPassed(down, 102, 98));
    EXPECT_TRUE(DragThresholdPassed(down, 103, 100));
    EXPECT_TRUE(DragThresholdPassed(down, 100, 97));
}

TEST(Selection, ThePixelsOfASelection)
{
    SelectionGrid g = Grid();
    g.scroll.X = 4;
    g.scroll.Y = 16;
    // Cell edges times cell size, less the scroll: left 4 * 8 - 4 = 28, top 16 - 16 = 0, right 9 *
    // 8 - 4 = 68, bottom 2 * 16 - 16 = 16.
    RECT p = SelectionPixels(g, {4, 1, 9, 2});
    EXPECT_TRUE(SameRect(p, {28, 0, 68, 16}));
}

TEST(Selection, CellsUnderTheFrame)
{
    // Columns 5-9 of rows 2-4 (1-based).
    RECT sel{4, 1, 9, 4};
    struct Case { int row; int column; bool border; } cases[] = {
        {2, 5, true}, {2, 7, true}, {3, 5, true}, {3, 9, true}, {4, 7, true}, {4, 9, true},
        {3, 6, false}, {3, 8, false}, {1, 5, false}, {5, 5, false}, {3, 4, false}, {3, 10, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsCellOnSelectionBorder(sel, c.row, c.column), c.border) << c.row << "," << c.column;
    // One row or one column: every cell is under the frame.
    EXPECT_TRUE(IsCellOnSelectionBorder({4, 1, 9, 2}, 2, 7));
    EXPECT_TRUE(IsCellOnSelectionBorder({4, 1, 5, 9}, 5, 5));
    // An empty rectangle has no frame, not even at the first cell.
    EXPECT_FALSE(IsCellOnSelectionBorder({0, 0, 0, 0}, 1, 1));
}

TEST(Selection, ADoubleClickSelectsTheWord)
{
    std::vector<std::uint8_t> text(24 * 80, ' ');
    std::memcpy(text.data() + 80, "Seventh word", 12);
    std::memcpy(text.data() + 2 * 80 + 73, "Lastcol", 7);
    // Row 1, column 3 is the second "e" of "Seventh". First and last are inclusive, 0 and 6, while
    // Cells() gives 7 as its right edge.
    WordSelection w = SelectWord(text.data(), 24, 80, {1, 3});
    ASSERT_TRUE(w.found);
    EXPECT_EQ(w.first, 0);
    EXPECT_EQ(w.last, 6);
    EXPECT_TRUE(SameRect(w.Cells(), {0, 1, 7, 2}));
    ASSERT_FALSE(w.trace.empty());
    EXPECT_EQ(w.trace.front(), "Row 1, Col 3, Char e. Skipped Left\n");
    EXPECT_EQ(w.trace.back(), "Select Row 1, Start 0, End 6.\n");

    w = SelectWord(text.data(), 24, 80, {2, 79});
    ASSERT_TRUE(w.found);
    EXPECT_EQ(w.first, 73);
    EXPECT_EQ(w.last, 79);
    EXPECT_EQ(w.trace.back(), "Select Row 2, Start 73, End 79.\n");

    // Column 7 is the blank between the two words, and row 24 is one past the last 0-based row;
    // neither gives a word, nor does a null plane.
    EXPECT_FALSE(SelectWord(text.data(), 24, 80, {1, 7}).found);
    EXPECT_FALSE(SelectWord(text.data(), 24, 80, {24, 0}).found);
    EXPECT_FALSE(SelectWord(nullptr, 24, 80, {1, 3}).found);
}
