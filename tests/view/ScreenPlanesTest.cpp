// Splitting attribute bytes from characters, column separators, the Attrib
// face and the extension of a change to the end of an overwritten field.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ViewDoubles.h"
#include "display/view/ScreenPlanes.h"

namespace {

// Checks how a raw 5250 screen buffer is split into a plane of displayable characters and a plane
// of display attributes. The fixture prepares an allocated, cleared 24 x 80 screen with a small
// display table; a test then writes raw bytes with Put, runs TranslateCells over them and reads
// both planes back. Put changes the raw plane alone, so the results are stale until the
// translation has run. The tests after the fixture's own cover the field-extension search and the
// screen sizes, which need no allocated planes.
class Planes : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes the framework skip the test body, so no test writes
        // through planes that were not allocated.
        ASSERT_TRUE(planes.Allocate());
        planes.SetGeometry(0x00);
        planes.ClearScreen();
        planes.SetDisplayTable(TestDisplayTable());
    }
    void Put(int cell, const std::vector<uint8_t>& bytes)
    {
        // The bytes are copied without a bounds check, so cell plus the number of bytes must stay
        // within the raw plane.
        std::memcpy(planes.Raw() + cell, bytes.data(), bytes.size());
    }
    std::string Text(int cell, int n) const
    {
        // The length is passed explicitly because the text plane is a run of cells, not a
        // terminated string.
        return std::string(reinterpret_cast<const char*>(planes.Text()) + cell, n);
    }
    std::vector<int> Attr(int cell, int n) const
    {
        return std::vector<int>(planes.Attributes() + cell, planes.Attributes() + cell + n);
    }
    ScreenPlanes planes;
};

}  // namespace

TEST_F(Planes, SplitsAttributeBytesFromCharactersAndShowsSeparatorsAndHiddenText)
{
    Put(0, {0x20, 0xC1, 0xC2, 0x27, 0xC1, 0x32, 0x00, 0x40});
    // The return value counts the cells translated, which can exceed the length asked for: here 8
    // + 1912 = 1920, the whole screen.
    EXPECT_EQ(planes.TranslateCells(0, 8, false), 8 + 1912);  // 0x32's field runs to the screen end
    EXPECT_EQ(Text(0, 8), " AB   ||");
    // A field's cells carry its attribute byte less 0x20, so 0x27 gives 0x07 and 0x32 gives 0x12.
    // The cell holding the attribute byte itself gets 0.
    EXPECT_EQ(Attr(0, 8), (std::vector<int>{0x00, 0x00, 0x00, 0x00, 0x07, 0x00, 0x12, 0x12}));
    EXPECT_TRUE(planes.BlinkCellsPresent());
}

TEST_F(Planes, ControlBytesShowBlankWithoutAttributeAndDupKeepsItsGlyph)
{
    Put(0, {0x22, 0x1C, 0x05, 0xC1, 0x2F, 0x1C});
    planes.TranslateCells(0, 6, false);
    // The dup byte 0x1C keeps its glyph under 0x22 but shows blank under the non-display 0x2F,
    // while 0x05 is blank and loses its attribute too.
    EXPECT_EQ(Text(0, 6), std::string(" \x1c A  ", 6));
    EXPECT_EQ(Attr(0, 6), (std::vector<int>{0, 0x02, 0, 0x02, 0, 0x0F}));
}

TEST_F(Planes, ColumnSeparatorFollowsTheSetting)
{
    const struct {
        int setting;
        char shown;
    } cases[] = {{0, '|'}, {1, '.'}, {2, ' '}, {7, '|'}};
    for (const auto& c : cases) {
        EXPECT_EQ(ColumnSeparatorChar(c.setting), c.shown) << c.setting;
        // The separator has to be set before the translation, since that is when it is written
        // into the text plane.
        planes.SetColumnSeparator(ColumnSeparatorChar(c.setting));
        // Two fields hold the same blank bytes, one under 0x32 and one under the non-display 0x37;
        // the closing 0x20 ends the second.
        Put(0, {0x32, 0x00, 0x40, 0x37, 0x00, 0x40, 0x20});
        planes.TranslateCells(0, 7, false);
        EXPECT_EQ(Text(1, 2), std::string(2, c.shown)) << c.setting;
        EXPECT_EQ(Text(4, 2), "  ") << "non-display hides the separator, setting " << c.setting;
    }
}

TEST_F(Planes, AttribFaceShowsAttributeBytesAsTheirOwnGlyphs)
{
    planes.SetAttribFont(true);
    Put(0, {0x20, 0x3F, 0x20});
    planes.TranslateCells(0, 3, false);
    // The glyph is the attribute byte plus 0x5F: 0x20 becomes 0x7F and 0x3F becomes 0x9E.
    EXPECT_EQ(static_cast<uint8_t>(planes.Text()[0]), 0x7F);
    EXPECT_EQ(static_cast<uint8_t>(planes.Text()[1]), 0x9E);
}

TEST_F(Planes, ARunStopsAtItsLengthUnlessItMetAnAttributeByte)
{
    Put(0, {0x20, 0xC1, 0xC2, 0xC3, 0x28, 0xC4, 0x20});
    planes.TranslateCells(0, 7, false);
    // Characters only: exactly the length.
    Put(1, {0xC5});
    EXPECT_EQ(planes.TranslateCells(1, 1, false), 1);
    // A new attribute byte colours its field up to the next attribute byte,
    // which is left as it was.
    Put(1, {0x3A});
    // Cells 1 to 3 are redone and the walk stops before the 0x28 in cell 4, so one requested cell
    // becomes three.
    EXPECT_EQ(planes.TranslateCells(1, 1, false), 3);
    EXPECT_EQ(Attr(1, 4), (std::vector<int>{0, 0x1A, 0x1A, 0}));
}

TEST(ExtendToNextAttribute, CoversTheOverwrittenFieldUpToTheNextAttributeByte)
{
    const uint8_t C = 0xC1;
    // The array starts at the first changed cell, n is the length of the change and remaining is
    // the number of cells to the screen end. The extra count includes the next attribute byte:
    // with 0x22 at 0, the next at 5 and n 2, it is 5 - 2 + 1 = 4.
    const struct {
        const char* name;
        std::vector<uint8_t> old;
        int n;
        int remaining;
        int extra;
    } cases[] = {
        {"no attribute byte", {C, C, C, C, 0x24, C}, 3, 6, 0},
        {"n 1 over a character", {C, 0x24, C}, 1, 3, 0},
        {"n 1 over an attribute byte", {0x22, C, C, C, 0x24, C}, 1, 6, 4},
        {"attribute replaced at the first changed cell", {0x22, C, C, C, C, 0x24, C}, 2, 7, 4},
        {"attribute inside the change", {C, 0x28, C, C, 0x20}, 2, 5, 3},
        {"no next attribute: to the last screen cell", {C, 0x28, C, C, C}, 2, 5, 3},
        {"the highest attribute byte of the change counts", {0x28, C, 0x20, C, 0x22}, 3, 5, 2},
        {"attribute in the last screen cell", {C, 0x28}, 2, 2, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScreenPlanes::ExtendToNextAttribute(c.old.data(), c.n, c.remaining), c.extra) << c.name;
}

TEST(ScreenGeometry, FormatBytesGiveTheFourScreens)
{
    ScreenPlanes planes;
    const struct {
        uint8_t format;
        int rows, columns;
    } cases[] = {{0x00, 24, 80}, {0x01, 25, 80}, {0x08, 27, 132}, {0x09, 28, 132}};
    for (const auto& c : cases) {
        // One object takes all four formats in turn, so each call must replace the previous size.
        // The largest is 28 x 132 = 3696 cells.
        planes.SetGeometry(c.format);
        EXPECT_EQ(planes.Rows(), c.rows);
        EXPECT_EQ(planes.Columns(), c.columns);
        EXPECT_EQ(planes.Cells(), c.rows * c.columns);
        EXPECT_LE(planes.Cells(), ScreenPlanes::PlaneSize);
    }
}
