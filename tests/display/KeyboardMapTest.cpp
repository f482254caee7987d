// The default keyboard map, the slot helpers and the host-key tables.
#include <gtest/gtest.h>
#include <map>
#include <tuple>
#include "display/keyboard/HostKeyTables.h"
#include "display/keyboard/KeyboardMap.h"

namespace {

using Codes = std::tuple<int, int, int>;

// Every non-zero entry of the default map, by key index: plain, SHIFT, ALT.
std::map<int, Codes> ExpectedDefaults()
{
    // Indexes left out of this map stand for three zeros. A key added to the default map must be
    // added here too, or the exact comparison below fails.
    std::map<int, Codes> keys = {
        {1, {0x1129, 0, 0}},             // LEFT CONTROL: Error Reset
        {2, {0x1127, 0, 0}},             // RIGHT CONTROL: Enter
        {4, {0x1133, 0, 0}},             // NUMPADENTER: Field Exit
        {8, {0x1132, 0x1132, 0x113D}},   // BACKSPACE: Backspace, Backspace, Test Request
        {9, {0x1128, 0x113A, 0}},        // TAB: Tab, Backtab
        {13, {0x1133, 0x1134, 0x1127}},  // ENTER: Field Exit, Newline, Enter
        {27, {0x1137, 0x112B, 0}},       // ESCAPE: Attention, System Request
        {33, {0x1136, 0, 0}},            // PAGEUP: Roll Down
        {34, {0x1135, 0, 0}},            // PAGEDOWN: Roll Up
        {35, {0x1138, 0, 0}},            // END: Erase All Input
        {36, {0x112D, 0, 0}},            // HOME: Home
        {37, {0x1124, 0x113C, 0}},       // LEFT: Left, Fast Left
        {38, {0x1125, 0, 0}},            // UP
        {39, {0x1123, 0x113B, 0}},       // RIGHT: Right, Fast Right
        {40, {0x1126, 0, 0}},            // DOWN
        {44, {0x112C, 0, 0x112B}},       // PRINTSCREEN: Print, -, System Request
        {45, {0x112E, 0, 0}},            // INSERT: Insert Mode
        {46, {0x1139, 0, 0}},            // DELETE
        {106, {0x1131, 0, 0}},           // NUMPAD*: Dup
        {107, {0x1130, 0, 0}},           // NUMPAD+: Field Plus
        {109, {0x112F, 0, 0}},           // NUMPAD-: Field Minus
        {110, {0x110A, 0, 0}},           // NUMPAD.: Keypad Period
        {111, {0x1140, 0, 0}},           // NUMPAD/: Jump
        {145, {0x112A, 0, 0}},           // SCROLLLOCK: Help
    };
    // The numeric pad digits take indexes 96 to 105 and codes 0x1100 to 0x1109, so digit 7 is
    // index 103 with code 0x1107.
    for (int digit = 0; digit <= 9; ++digit)
        keys[96 + digit] = Codes{0x1100 + digit, 0, 0};
    // F1 to F12 sit at indexes 112 to 123. SHIFT gives the code 12 above the plain one: F1 has
    // 0x110B and 0x1117, F12 has 0x1116 and 0x1122.
    for (int n = 1; n <= 12; ++n)
        keys[111 + n] = Codes{0x110A + n, 0x110A + n + 12, 0};
    // This has to come after the loop, which assigns whole tuples and would set the ALT code back
    // to 0.
    std::get<2>(keys[112]) = 0x112A;  // ALT+F1 Help
    std::get<2>(keys[113]) = 0x112C;  // ALT+F2 Print
    // F13 to F24 send plain what SHIFT+F1 to SHIFT+F12 send, so F13 at index 124 gets 0x1117.
    for (int n = 13; n <= 24; ++n)
        keys[111 + n] = Codes{0x110A + n, 0, 0};
    return keys;
}

// Packs the three codes into a tuple so that one EXPECT_EQ compares and prints them together. The
// index is not checked here and must lie between 0 and KeyIndexCount - 1.
Codes EntryOf(const KeyboardMap& map, int index)
{
    const KeyAssignment& e = map.Keys[index];
    return Codes{e.Plain, e.Shift, e.Alt};
}

}  // namespace

TEST(KeyboardMap, BuiltInMapHoldsExactlyTheDefaultAssignments)
{
    KeyboardMap map = BuiltInKeyboardMap();
    std::map<int, Codes> expected = ExpectedDefaults();
    // Each index is visited, not just the expected ones, so a surplus assignment fails as surely
    // as a missing one.
    for (int index = 0; index < KeyIndexCount; ++index) {
        auto it = expected.find(index);
        Codes want = it == expected.end() ? Codes{0, 0, 0} : it->second;
        EXPECT_EQ(EntryOf(map, index), want) << "key index " << index;
    }
}

// SHIFT+F1 to SHIFT+F10 become Cmd 11 to 20, and ALT+F7 to ALT+F10 become Cmd 21 to 24. SHIFT+F1
// thus changes from 0x1117 to 0x1115, and ALT+F7 gets 0x110A + 21 = 0x111F.
TEST(KeyboardMap, ShortKeyboardMovesCmd11To24OntoShiftAndAltFunctionKeys)
{
    KeyboardMap map = BuiltInKeyboardMap();
    AdaptMapToShortKeyboard(&map);
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(map.Keys[111 + n].Shift, 0x110A + n + 10) << "SHIFT+F" << n;
    for (int n = 7; n <= 10; ++n)
        EXPECT_EQ(map.Keys[111 + n].Alt, 0x110A + n + 14) << "ALT+F" << n;
    EXPECT_EQ(map.Keys[112].Alt, 0x112A);    // ALT+F1 stays Help
    EXPECT_EQ(map.Keys[117].Alt, 0);         // ALT+F6 stays empty
    EXPECT_EQ(map.Keys[122].Shift, 0x1121);  // SHIFT+F11 keeps Cmd 23
    // ENTER stands for the keys outside the function row, which the change must leave alone.
    EXPECT_EQ(EntryOf(map, 13), EntryOf(BuiltInKeyboardMap(), 13));
}

TEST(KeyboardMap, TheNamedKeysAreTheOnesWithDisplayNames)
{
    int named = 0;
    // The range runs one step past both ends of the map. A wrong yes for -1 or KeyIndexCount would
    // push the count above 121.
    for (int index = -1; index <= KeyIndexCount; ++index)
        named += IsNamedKey(index) ? 1 : 0;
    EXPECT_EQ(named, 121);
    // Many of these indexes sit at the edge of a named range, with the neighbour in the list
    // below: 135 is named and 136 is not, 187 is named and 186 is not.
    for (int index : {1, 4, 12, 47, 48, 90, 93, 105, 106, 111, 135, 144, 145, 187, 192, 219, 223})
        EXPECT_TRUE(IsNamedKey(index)) << index;
    for (int index : {0, 5, 10, 14, 21, 58, 64, 94, 95, 108, 136, 146, 186, 193, 218, 224, 255})
        EXPECT_FALSE(IsNamedKey(index)) << index;
}

TEST(KeyboardMap, FindKeyAssignmentsReturnsTheFirstTwoPlacesInScanOrder)
{
    KeyboardMap map = BuiltInKeyboardMap();
    // Both slots start with values that no expected result has, so a slot the search fails to set
    // shows up.
    KeySlot first{9, 9};
    KeySlot second{9, 9};
    // Field Exit is on index 4 and on ENTER, index 13. The scan goes up by key index, so index 4
    // comes first.
    EXPECT_EQ(FindKeyAssignments(HostKey::FieldExit, &map, &first, &second), 2);
    EXPECT_EQ(std::make_tuple(first.Key, first.Column), std::make_tuple(4, 0));
    EXPECT_EQ(std::make_tuple(second.Key, second.Column), std::make_tuple(13, 0));

    EXPECT_EQ(FindKeyAssignments(HostKey::Enter, &map, &first, &second), 2);
    EXPECT_EQ(std::make_tuple(first.Key, first.Column), std::make_tuple(2, 0));
    EXPECT_EQ(std::make_tuple(second.Key, second.Column), std::make_tuple(13, KeyColumn::Alt));

    EXPECT_EQ(FindKeyAssignments(HostKey::Newline, &map, &first, &second), 1);
    EXPECT_EQ(std::make_tuple(first.Key, first.Column), std::make_tuple(13, KeyColumn::Shift));
    // The second slot still held ENTER with ALT from the call before, so this proves that an
    // unused slot is reset. The pair 0, 0 also describes the plain column of key 0, so callers
    // must go by the returned count.
    EXPECT_EQ(std::make_tuple(second.Key, second.Column), std::make_tuple(0, 0));

    EXPECT_EQ(FindKeyAssignments(HostKey::ControlTab, &map, &first, &second), 0);
    EXPECT_EQ(std::make_tuple(first.Key, first.Column, second.Key, second.Column),
              std::make_tuple(0, 0, 0, 0));
}

TEST(KeyboardMap, SlotColumnsFollowTheModifierBits)
{
    KeyboardMap map{};
    struct Case {
        int column;
        int plain, shift, alt;
    } cases[] = {
        {KeyColumn::Alt, 0, 0, 7},
        {KeyColumn::Shift, 0, 7, 0},
        {KeyColumn::Plain, 7, 0, 0},
        {KeyColumn::Control, 7, 0, 0},                    // CONTROL uses the plain code
        {KeyColumn::Alt | KeyColumn::Shift, 7, 0, 0},     // any other word too
    };
    for (const Case& c : cases) {
        // Starting from an empty map keeps a code left by the previous case from hiding a write to
        // the wrong column.
        map = KeyboardMap{};
        KeySlot slot{65, c.column};
        AssignKey(7, &map, &slot);
        // All three codes are compared, so a write that reached a second column as well would
        // fail.
        EXPECT_EQ(EntryOf(map, 65), Codes(c.plain, c.shift, c.alt)) << "column " << c.column;
        EXPECT_EQ(GetKeyAssignment(&map, &slot), 7);
        ClearKeyAssignment(&map, &slot);
        EXPECT_EQ(EntryOf(map, 65), Codes(0, 0, 0));
    }
}

TEST(KeyboardMap, SlotsOutsideTheMapAreNeitherReadNorWritten)
{
    KeyboardMap map = BuiltInKeyboardMap();
    KeyboardMap before = map;
    // The map's last index is 255, so -1 and 256 are the nearest misses on either side.
    for (int key : {-1, 256, 100000}) {
        KeySlot slot{key, 0};
        AssignKey(0x1127, &map, &slot);
        EXPECT_EQ(GetKeyAssignment(&map, &slot), 0);
    }
    // Comparing the whole map shows that the refused writes did not land on some other key either.
    EXPECT_EQ(memcmp(&map, &before, sizeof map), 0);
}

TEST(KeyboardMap, KeySlotTextJoinsModifierAndKeyNames)
{
    // The modifier and the key name are looked up separately: an unknown modifier drops the
    // prefix, while an unnamed key such as 200 still keeps it and yields "ALT + ".
    struct Case {
        KeySlot slot;
        const char* text;
    } cases[] = {
        {{112, 1}, "ALT + F1"},
        {{112, 0}, "F1"},
        {{112, 4}, "SHIFT + F1"},
        {{112, 2}, "CONTROL + F1"},
        {{13, 5}, "ENTER"},  // 5 names no modifier
        {{200, 0}, ""},
        {{200, 1}, "ALT + "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeySlotText(&c.slot), c.text) << c.slot.Key << "/" << c.slot.Column;
}

TEST(HostKeyTables, NameTableRowsAndSentinel)
{
    // The table has one row more than HostKeyNameRowCount, and its Index of -1 marks the end.
    EXPECT_EQ(HostKeyNameTable[HostKeyNameRowCount].Index, -1);
    for (int i = 0; i < HostKeyNameRowCount; ++i)
        EXPECT_EQ(HostKeyNameTable[i].Index, i);
    // Rows 0 to 23 are Cmd 1 to 24; row 23 has name 6536 and code 0x1122.
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(HostKeyNameTable[i].NameId, 6513u + i);
        EXPECT_EQ(HostKeyNameTable[i].Code, 0x110B + i);
    }
    for (int i = 0; i <= 10; ++i) {
        EXPECT_EQ(HostKeyNameTable[54 + i].NameId, 6580u + i);
        EXPECT_EQ(HostKeyNameTable[54 + i].Code, 0x1100 + i);
    }
    // Between the two regular runs the name numbers still follow 6513 + index, but the codes
    // follow no such rule, so rows are checked one by one.
    struct Row {
        int index;
        unsigned nameId;
        int code;
    } rows[] = {{24, 6537, 0x1137}, {31, 6544, 0x1127}, {36, 6549, 0x1133}, {37, 6550, 0x1130},
                {38, 6551, 0x112F}, {43, 6556, 0x1140}, {50, 6563, 0x112B}, {53, 6566, 0x1125}};
    for (const Row& r : rows) {
        EXPECT_EQ(HostKeyNameTable[r.index].NameId, r.nameId) << r.index;
        EXPECT_EQ(HostKeyNameTable[r.index].Code, r.code) << r.index;
    }
}

TEST(HostKeyTables, CommandsSendTheKeysTheirNamesSay)
{
    EXPECT_EQ(HostKeyCommandTable[HostKeyCommandRowCount].Command, 0);
    EXPECT_EQ(CommandToHostKey(32787), 0x1127);  // Enter
    EXPECT_EQ(CommandToHostKey(32793), 0x1130);  // "Field Plus"
    EXPECT_EQ(CommandToHostKey(32794), 0x112F);  // "Field Minus"
    EXPECT_EQ(CommandToHostKey(32780), 0x1137);  // Attention
    EXPECT_EQ(CommandToHostKey(32809), 0x1125);  // Up
    EXPECT_EQ(CommandToHostKey(32886), 0x110A);  // Keypad Period
    for (int n = 0; n < 24; ++n)
        EXPECT_EQ(CommandToHostKey(32810 + n), 0x110B + n);
    for (int n = 0; n < 10; ++n)
        EXPECT_EQ(CommandToHostKey(32876 + n), 0x1100 + n);
    // Apart from 0, these lie next to mapped ranges: 32834 follows Cmd 24 at 32833, 32875 precedes
    // keypad 0, and 32887 follows Keypad Period.
    for (int command : {0, 32779, 32834, 32875, 32887})
        EXPECT_EQ(CommandToHostKey(command), 0) << command;
    EXPECT_EQ(HostKeyToCommand(0x1141), 0);
    EXPECT_EQ(HostKeyToCommand(0x1130), 32793);
    // Every host key of the name table has exactly one command, both ways.
    for (int i = 0; i < HostKeyNameRowCount; ++i) {
        HostKeyCode code = static_cast<HostKeyCode>(HostKeyNameTable[i].Code);
        int command = HostKeyToCommand(code);
        EXPECT_NE(command, 0) << std::hex << code;
        // If two codes shared a command, the way back could return just one of them, and this line
        // would fail for the other.
        EXPECT_EQ(CommandToHostKey(command), code);
    }
}
