/*
 * Tests a table that links numbers to two names held as string resources, first by direct lookups
 * and then through real combo box, list box and static windows. The same rows serve all tests;
 * they hold a repeated value, a missing name and a repeated alternative name, so the results
 * depend on row order and on skipped rows.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/ValueNameTable.h"

namespace {

// Strings 100-105 are in CommonTestStrings.rc; 999 does not exist.
const ValueNameRow kRows[] = {
    {2, 100, 101},  // "Model 2" / "m2"
    {5, 102, 103},  // "Model 5" / "m5"
    {7, 999, 105},  // no name / "alt-a"
    {5, 104, 105},  // "Alpha" / "alt-a"
    {-1, 0, 0},
};

TEST(ValueNameTable, LooksUpValuesAndNames)
{
    ValueNameTable t(kRows);
    // NameOf gives the alternative name, the third column of a row. The closing -1 row is an end
    // mark, so asking for -1 finds nothing.
    EXPECT_EQ(t.NameOf(2), "m2");
    EXPECT_EQ(t.NameOf(5), "m5"); // first row wins
    EXPECT_EQ(t.NameOf(7), "alt-a");
    EXPECT_EQ(t.NameOf(9), "");
    EXPECT_EQ(t.NameOf(-1), "");

    EXPECT_EQ(t.ValueOf("Model 5"), 5);
    EXPECT_EQ(t.ValueOf("Alpha"), 5);
    // Names must match in full and in case; -1 means not found.
    EXPECT_EQ(t.ValueOf("model 5"), -1);
    EXPECT_EQ(t.ValueOf("Model"), -1);

    // Rows 7 and the second 5 share "alt-a", and the earlier row wins.
    EXPECT_EQ(t.ValueOfAltName("alt-a"), 7);
    EXPECT_EQ(t.ValueOfAltName("m2"), 2);
    EXPECT_EQ(t.ValueOfAltName("M2"), -1);

    // A null table behaves like an empty one.
    ValueNameTable none(nullptr);
    EXPECT_EQ(none.NameOf(2), "");
    EXPECT_EQ(none.ValueOf("Model 2"), -1);
    EXPECT_EQ(none.ValueOfAltName("m2"), -1);
}

class ValueNameTableControls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        combo_ = CreateWindowA("COMBOBOX", "", WS_POPUP | CBS_DROPDOWNLIST, 0, 0, 100, 200, nullptr,
                               nullptr, nullptr, nullptr);
        list_ = CreateWindowA("LISTBOX", "", WS_POPUP, 0, 0, 100, 200, nullptr, nullptr, nullptr,
                              nullptr);
        ASSERT_NE(combo_, nullptr);
        ASSERT_NE(list_, nullptr);
    }
    void TearDown() override
    {
        DestroyWindow(combo_);
        DestroyWindow(list_);
    }
    std::string ComboItem(int i)
    {
        char buf[64] = {};
        SendMessageA(combo_, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(buf));
        return buf;
    }
    HWND combo_ = nullptr;
    HWND list_ = nullptr;
};

TEST_F(ValueNameTableControls, FillComboBoxListsNamesAndSelects)
{
    ValueNameTable t(kRows);
    SendMessageA(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("stale"));
    // Four rows give three items, as the row for 7 has no name and is left out. Item numbers
    // therefore drift from row numbers: "Alpha" is row 3 but item 2. For a repeated value the last
    // row is selected, whereas NameOf takes the first.
    struct Case
    {
        int selected;
        int index;
    } cases[] = {
        {2, 0},  // "Model 2"
        {5, 2},  // the last row of value 5: "Alpha"
        {42, 0}, // no such row: the first item
        {7, 0},  // its row has no name: the first item
    };
    for (const Case& c : cases) {
        t.FillComboBox(combo_, c.selected);
        // The count stays 3 on each pass, so every fill first removes the old items, including
        // "stale".
        ASSERT_EQ(SendMessageA(combo_, CB_GETCOUNT, 0, 0), 3);
        EXPECT_EQ(ComboItem(0), "Model 2");
        EXPECT_EQ(ComboItem(1), "Model 5");
        EXPECT_EQ(ComboItem(2), "Alpha");
        EXPECT_EQ(SendMessageA(combo_, CB_GETCURSEL, 0, 0), c.index) << c.selected;
    }
    t.FillComboBox(combo_, 5);
    EXPECT_EQ(t.ValueOfWindowText(combo_), 5); // shows "Alpha"
}

TEST_F(ValueNameTableControls, FillListBoxAndWindowText)
{
    ValueNameTable t(kRows);
    SendMessageA(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("stale"));
    t.FillListBox(list_);
    ASSERT_EQ(SendMessageA(list_, LB_GETCOUNT, 0, 0), 3);
    char buf[64] = {};
    SendMessageA(list_, LB_GETTEXT, 2, reinterpret_cast<LPARAM>(buf));
    EXPECT_STREQ(buf, "Alpha");

    // Filling from a null table still empties the list.
    ValueNameTable(nullptr).FillListBox(list_);
    EXPECT_EQ(SendMessageA(list_, LB_GETCOUNT, 0, 0), 0);

    // A plain label is enough here, as the lookup goes by the window's text and not by a list
    // selection.
    HWND label = CreateWindowA("STATIC", "Model 5", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               nullptr, nullptr);
    EXPECT_EQ(t.ValueOfWindowText(label), 5);
    SetWindowTextA(label, "Model 6");
    EXPECT_EQ(t.ValueOfWindowText(label), -1);
    DestroyWindow(label);
}

} // namespace
