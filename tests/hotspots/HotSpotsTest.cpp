/*
 * Checks how text on an 80-column host screen becomes clickable spots, from keyword matching up to
 * the key actions that a click yields. The tests build a Screen from row strings, look up cells by
 * searching for text in a row, and compare what the functions return for those cells. Cells are
 * 0-based offsets into the plane: row times 80 plus column.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/HostKeyCode.h"
#include "display/view/HotSpots.h"

namespace {
constexpr int Cols = 80;

// A text plane of 24 x 80 with the given rows from the top; the raw plane
// is blank (0x40) with attribute bytes where asked.
struct Screen {
    std::vector<std::uint8_t> text = std::vector<std::uint8_t>(24 * Cols, ' ');
    std::vector<std::uint8_t> raw = std::vector<std::uint8_t>(24 * Cols, 0x40);
    // Points into the two vectors above, so later writes to raw show up in it at once. A copied
    // Screen would still point at the vectors of the first one.
    HotSpotScreen view;
    explicit Screen(std::vector<std::string> rows, int cursor = 0)
    {
        // Rows longer than 80 characters are cut, and shorter ones keep the blanks the plane was
        // filled with.
        for (size_t r = 0; r < rows.size(); ++r)
            std::memcpy(text.data() + r * Cols, rows[r].data(), std::min<size_t>(rows[r].size(), Cols));
        view = {text.data(), raw.data(), Cols, 24 * Cols, cursor};
    }
    // Returns the cell of the first match in one row: "F12" in " F3=Exit   F12=Cancel" stands at
    // position 11, so in row 1 the cell is 80 + 11 = 91. A missing needle fails the test without
    // stopping it.
    int At(int row, const char* needle, int offset = 0) const
    {
        std::string line(reinterpret_cast<const char*>(text.data() + row * Cols), Cols);
        size_t pos = line.find(needle);
        EXPECT_NE(pos, std::string::npos) << needle;
        return row * Cols + static_cast<int>(pos) + offset;
    }
};

using A = HotSpotAction;
A Char(char c) { return {A::Char, static_cast<unsigned char>(c)}; }
A Key(unsigned k) { return {A::HostKey, k}; }
}  // namespace

TEST(HotSpotTrie, EveryKeywordGivesItsValueAndItsLength)
{
    // 24 F words, 24 CF words, 24 Cmd words, 25 numbers and two paging words make the 99 entries
    // asserted below.
    std::vector<std::pair<std::string, int>> all;
    for (int n = 1; n <= 24; ++n) {
        all.push_back({"F" + std::to_string(n) + "=", HostKey::Cmd(n)});
        all.push_back({"CF" + std::to_string(n) + "=", HostKey::Cmd(n)});
        // Cmd1 and Cmd2 carry three dots and are no keywords without them; 1 and 2 are also the
        // digits that begin Cmd10 to Cmd24.
        all.push_back({n <= 2 ? "Cmd" + std::to_string(n) + "..." : "Cmd" + std::to_string(n), HostKey::Cmd(n)});
    }
    for (int n = 1; n <= 25; ++n)
        all.push_back({std::to_string(n) + "=", n});
    all.push_back({"More...", HostKey::RollUp});
    all.push_back({"Bottom...", HostKey::RollDown});
    ASSERT_EQ(all.size(), 99u);
    for (const auto& [word, value] : all) {
        // The trailing word proves that a match ends with the keyword: "F3=Exit" must report
        // length 3, not 7.
        std::string text = word + "Exit";
        HotSpotKeyword k = MatchHotSpotKeyword(reinterpret_cast<const std::uint8_t*>(text.data()),
                                               static_cast<int>(text.size()));
        EXPECT_EQ(k.value, value) << word;
        EXPECT_EQ(k.length, static_cast<int>(word.size())) << word;
    }
}

TEST(HotSpotTrie, NearMissesAndCutTextMatchNothing)
{
    // Near misses by a missing dot, a number out of range, a lower-case f or a cut ending, and the
    // empty text. Length 0 is how the matcher reports no match.
    for (const char* text : {"Bottom", "More..", "F25=", "F0=", "26=", "f3=", "Cmd1", "Cmd2..", "CF3", "", "F"}) {
        EXPECT_EQ(MatchHotSpotKeyword(reinterpret_cast<const std::uint8_t*>(text), static_cast<int>(std::strlen(text))).length, 0)
            << text;
    }
    // The limit stops a match that would run past it.
    EXPECT_EQ(MatchHotSpotKeyword(reinterpret_cast<const std::uint8_t*>("F12="), 3).length, 0);
}

TEST(CmdHotSpotAt, AClickAnywhereInAFieldGivesItsKeyword)
{
    Screen s({"", " F3=Exit   F12=Cancel   5=Display   More...", "Bottom   Bottom...",
              "x  F3=Exit"});
    // A click on the label works like one on the keyword, so "Exit" and "F3" give the same key.
    // The first "Bottom" lacks its dots and gives 0, as does a cell in an empty row.
    struct Case { int cell; int value; } cases[] = {
        {s.At(1, "Exit"), HostKey::Cmd(3)},        {s.At(1, "F3"), HostKey::Cmd(3)},
        {s.At(1, "Cancel", 3), HostKey::Cmd(12)},  {s.At(1, "F12"), HostKey::Cmd(12)},
        {s.At(1, "Display"), 5},                   {s.At(1, "More", 5), HostKey::RollUp},
        {s.At(2, "Bottom"), 0},                    {s.At(2, "Bottom...", 8), HostKey::RollDown},
        {s.At(3, "Exit"), HostKey::Cmd(3)},        {5 * Cols + 10, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CmdHotSpotAt(s.view, c.cell), c.value) << c.cell;
}

TEST(CmdHotSpotAt, AMatchNeverRunsPastTheClickedRow)
{
    // "F1" at the row's end and "2=" on the next row are not "F12=".
    std::string row(Cols - 2, ' ');
    // Read straight through, cells 78 to 81 spell F12=, so a match that ignored the row's end
    // would find a key at cell 79.
    Screen s({row + "F1", "2=Next"});
    EXPECT_EQ(CmdHotSpotAt(s.view, Cols - 1), 0);
    HotSpotScreen none;
    EXPECT_EQ(CmdHotSpotAt(none, 0), 0);
    EXPECT_EQ(CmdHotSpotAt(s.view, -1), 0);
    EXPECT_EQ(CmdHotSpotAt(s.view, 24 * Cols), 0);
}

TEST(MenuOptionAt, TheOptionOfAMenuLineBeforeTheFirstFourBlanks)
{
    // The indent decides: a one-digit option passes after no, one or five blanks but not after
    // two, and 10 passes after four blanks but not after one. A number without a blank after its
    // dot is no option.
    Screen s({"     1. User tasks    far", "1. At start", " 2. One blank", "  3. Two blanks",
              "    10. Two digits", "   123. Three digits", " 10. One blank two digits", "    1.Nodot",
              "        x1. Not an option"});
    struct Case { int cell; const char* option; } cases[] = {
        {s.At(0, "User"), "1"},  {s.At(0, "tasks", 4), "1"}, {s.At(0, "1."), "1"}, {s.At(0, "far"), ""},
        {s.At(1, "start"), "1"}, {s.At(2, "One"), "2"},      {s.At(3, "Two"), ""},  {s.At(4, "digits"), "10"},
        {s.At(5, "Three"), "123"}, {s.At(6, "One"), ""},      {s.At(7, "Nodot"), ""}, {s.At(8, "Not"), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MenuOptionAt(s.view, c.cell), c.option) << c.cell;
}

TEST(FindHotSpotAt, StartsLengthsAndColourPairs)
{
    Screen s({"  F3=Exit   10. Ten", "     1. User tasks", " 10. Not clickable", "x 5. After text",
              "    10. Ten"});
    // The length is the number of cells to paint from the start of a spot: 3 for "F3=" or "10.", 2
    // for "1.". A cell inside a label starts nothing and gives 0, and so does a menu option when
    // menus is false.
    struct Case { int cell; bool menus; int length; int pair; } cases[] = {
        {s.At(0, "F3"), true, 3, CommandHotSpotPair},
        {s.At(0, "Exit"), true, 0, 0},
        {s.At(0, "10."), true, 3, MenuHotSpotPair},
        {s.At(0, "10."), false, 0, 0},
        {s.At(1, "1."), true, 2, MenuHotSpotPair},
        // Where a click would not act, nothing is painted.
        {s.At(2, "10."), true, 0, 0},
        {s.At(3, "5."), true, 0, 0},
        {s.At(4, "10."), true, 3, MenuHotSpotPair},
    };
    for (const Case& c : cases) {
        HotSpotRun run = FindHotSpotAt(s.view, c.cell, c.menus);
        EXPECT_EQ(run.length, c.length) << c.cell;
        EXPECT_EQ(run.colourPair, c.pair) << c.cell;
    }
}

TEST(InputFieldLength, UpToTheNextAttributeByteOrTheScreenEnd)
{
    Screen s({}, 5 * Cols + 10);
    // Offset 5 * 80 + 80 is the first cell of row 6, so a field from column 10 of row 5 has 80 -
    // 10 = 70 cells.
    s.raw[5 * Cols + 80] = 0x20;
    EXPECT_EQ(InputFieldLength(s.view), 70);
    // An attribute byte under the cursor itself still counts as a field of one cell, not none.
    s.raw[5 * Cols + 10] = 0x22;
    EXPECT_EQ(InputFieldLength(s.view), 1);
    s.view.cursor = 24 * Cols - 3;
    EXPECT_EQ(InputFieldLength(s.view), 3);
}

TEST(HotSpotClick, TheKeysAClickSends)
{
    Screen s({" F3=Exit   F12=Cancel", " 5=Display   More...", "     1. User tasks", "     10. Ten",
              "Bottom"},
             20 * Cols);
    s.raw[20 * Cols + 70] = 0x20;  // a 70-cell input field at the cursor
    // Clearing the third flag stops command clicks and clearing the fourth stops menu clicks; the
    // checks at the end also clear each of the first two.
    const HotSpotClickState on{true, true, true, true};
    EXPECT_EQ(HotSpotClick(on, s.view, s.At(0, "Exit")), std::vector<A>{Key(HostKey::Cmd(3))});
    EXPECT_EQ(HotSpotClick(on, s.view, s.At(0, "Cancel")), std::vector<A>{Key(HostKey::Cmd(12))});
    // A numbered command only types its character; no Enter follows, unlike with a menu option.
    EXPECT_EQ(HotSpotClick(on, s.view, s.At(1, "Display")), std::vector<A>{Char('5')});
    EXPECT_EQ(HotSpotClick(on, s.view, s.At(1, "More")), std::vector<A>{Key(HostKey::RollUp)});
    // One character leaves most of the 70-cell field unfilled, so FieldExit goes before Enter.
    EXPECT_EQ(HotSpotClick(on, s.view, s.At(2, "User")),
              (std::vector<A>{Char('1'), Key(HostKey::FieldExit), Key(HostKey::Enter)}));
    EXPECT_TRUE(HotSpotClick(on, s.view, s.At(4, "Bottom")).empty());

    // A field shorter than the option: what fits, then Enter.
    s.raw[20 * Cols + 1] = 0x20;
    // The field is now one cell long and the option fills it, so no FieldExit is sent.
    EXPECT_EQ(HotSpotClick(on, s.view, s.At(2, "User")), (std::vector<A>{Char('1'), Key(HostKey::Enter)}));
    // The option is "10", of which only the first character fits.
    EXPECT_EQ(HotSpotClick(on, s.view, s.At(3, "Ten")), (std::vector<A>{Char('1'), Key(HostKey::Enter)}));

    // Each kind only with its setting, and nothing without a session or
    // while the system is not available.
    EXPECT_TRUE(HotSpotClick({true, true, false, true}, s.view, s.At(0, "Exit")).empty());
    EXPECT_TRUE(HotSpotClick({true, true, true, false}, s.view, s.At(2, "User")).empty());
    EXPECT_TRUE(HotSpotClick({false, true, true, true}, s.view, s.At(0, "Exit")).empty());
    EXPECT_TRUE(HotSpotClick({true, false, true, true}, s.view, s.At(0, "Exit")).empty());
}
