// Names and menu commands of the 5250 host keys.
#include "display/keyboard/HostKeyTables.h"

// Ends with Index -1. Row order is what the macro recorder and the paste-key
// list show, so it is kept as is.
const HostKeyNameRow HostKeyNameTable[HostKeyNameRowCount + 1] = {
    {0, 6513, 0x110B},  // "Cmd  1"
    {1, 6514, 0x110C},  // "Cmd  2"
    {2, 6515, 0x110D},  // "Cmd  3"
    {3, 6516, 0x110E},  // "Cmd  4"
    {4, 6517, 0x110F},  // "Cmd  5"
    {5, 6518, 0x1110},  // "Cmd  6"
    {6, 6519, 0x1111},  // "Cmd  7"
    {7, 6520, 0x1112},  // "Cmd  8"
    {8, 6521, 0x1113},  // "Cmd  9"
    {9, 6522, 0x1114},  // "Cmd 10"
    {10, 6523, 0x1115},  // "Cmd 11"
    {11, 6524, 0x1116},  // "Cmd 12"
    {12, 6525, 0x1117},  // "Cmd 13"
    {13, 6526, 0x1118},  // "Cmd 14"
    {14, 6527, 0x1119},  // "Cmd 15"
    {15, 6528, 0x111A},  // "Cmd 16"
    {16, 6529, 0x111B},  // "Cmd 17"
    {17, 6530, 0x111C},  // "Cmd 18"
    {18, 6531, 0x111D},  // "Cmd 19"
    {19, 6532, 0x111E},  // "Cmd 20"
    {20, 6533, 0x111F},  // "Cmd 21"
    {21, 6534, 0x1120},  // "Cmd 22"
    {22, 6535, 0x1121},  // "Cmd 23"
    {23, 6536, 0x1122},  // "Cmd 24"
    {24, 6537, 0x1137},  // "Attention"
    {25, 6538, 0x1132},  // "Backspace"
    {26, 6539, 0x113A},  // "Backtab"
    {27, 6540, 0x113F},  // "Clear"
    {28, 6541, 0x1139},  // "Delete"
    {29, 6542, 0x1131},  // "Dup"
    {30, 6543, 0x1126},  // "Down"
    {31, 6544, 0x1127},  // "Enter"
    {32, 6545, 0x1138},  // "Erase All Input"
    {33, 6546, 0x1129},  // "Error Reset"
    {34, 6547, 0x113C},  // "Fast Left"
    {35, 6548, 0x113B},  // "Fast Right"
    {36, 6549, 0x1133},  // "Field Exit"
    {37, 6550, 0x1130},  // "Field Plus"
    {38, 6551, 0x112F},  // "Field Minus"
    {39, 6552, 0x112A},  // "Help"
    {40, 6553, 0x113E},  // "Hex"
    {41, 6554, 0x112D},  // "Home"
    {42, 6555, 0x112E},  // "Insert Mode"
    {43, 6556, 0x1140},  // "Jump"
    {44, 6557, 0x1124},  // "Left"
    {45, 6558, 0x1134},  // "Newline"
    {46, 6559, 0x112C},  // "Print"
    {47, 6560, 0x1123},  // "Right"
    {48, 6561, 0x1136},  // "Roll Down"
    {49, 6562, 0x1135},  // "Roll Up"
    {50, 6563, 0x112B},  // "System Request"
    {51, 6564, 0x1128},  // "Tab"
    {52, 6565, 0x113D},  // "Test Request"
    {53, 6566, 0x1125},  // "Up"
    {54, 6580, 0x1100},  // "Keypad 0"
    {55, 6581, 0x1101},  // "Keypad 1"
    {56, 6582, 0x1102},  // "Keypad 2"
    {57, 6583, 0x1103},  // "Keypad 3"
    {58, 6584, 0x1104},  // "Keypad 4"
    {59, 6585, 0x1105},  // "Keypad 5"
    {60, 6586, 0x1106},  // "Keypad 6"
    {61, 6587, 0x1107},  // "Keypad 7"
    {62, 6588, 0x1108},  // "Keypad 8"
    {63, 6589, 0x1109},  // "Keypad 9"
    {64, 6590, 0x110A},  // "Keypad Period"
    {-1, 0, 0},
};

// Ends with Command 0. "Field Plus" (32793) and "Field Minus" (32794) send
// the keys their menu texts name.
const HostKeyCommandRow HostKeyCommandTable[HostKeyCommandRowCount + 1] = {
    {32780, 0x1137},  // Attention
    {32781, 0x1132},  // Backspace
    {32782, 0x113A},  // Backtab
    {32783, 0x113F},  // Clear
    {32784, 0x1139},  // Delete
    {32785, 0x1131},  // Dup
    {32786, 0x1126},  // Down
    {32787, 0x1127},  // Enter
    {32788, 0x1138},  // Erase All Input
    {32789, 0x1129},  // Error Reset
    {32790, 0x113C},  // Fast Left
    {32791, 0x113B},  // Fast Right
    {32792, 0x1133},  // Field Exit
    {32793, 0x1130},  // Field Plus
    {32794, 0x112F},  // Field Minus
    {32795, 0x112A},  // Help
    {32796, 0x113E},  // Hex
    {32797, 0x112D},  // Home
    {32798, 0x112E},  // Insert Mode
    {32799, 0x1140},  // Jump
    {32800, 0x1124},  // Left
    {32801, 0x1134},  // Newline
    {32802, 0x112C},  // Print
    {32803, 0x1123},  // Right
    {32804, 0x1136},  // Roll Down
    {32805, 0x1135},  // Roll Up
    {32806, 0x112B},  // System Request
    {32807, 0x1128},  // Tab
    {32808, 0x113D},  // Test Request
    {32809, 0x1125},  // Up
    {32810, 0x110B},  // Cmd 1
    {32811, 0x110C},  // Cmd 2
    {32812, 0x110D},  // Cmd 3
    {32813, 0x110E},  // Cmd 4
    {32814, 0x110F},  // Cmd 5
    {32815, 0x1110},  // Cmd 6
    {32816, 0x1111},  // Cmd 7
    {32817, 0x1112},  // Cmd 8
    {32818, 0x1113},  // Cmd 9
    {32819, 0x1114},  // Cmd 10
    {32820, 0x1115},  // Cmd 11
    {32821, 0x1116},  // Cmd 12
    {32822, 0x1117},  // Cmd 13
    {32823, 0x1118},  // Cmd 14
    {32824, 0x1119},  // Cmd 15
    {32825, 0x111A},  // Cmd 16
    {32826, 0x111B},  // Cmd 17
    {32827, 0x111C},  // Cmd 18
    {32828, 0x111D},  // Cmd 19
    {32829, 0x111E},  // Cmd 20
    {32830, 0x111F},  // Cmd 21
    {32831, 0x1120},  // Cmd 22
    {32832, 0x1121},  // Cmd 23
    {32833, 0x1122},  // Cmd 24
    {32876, 0x1100},  // Keypad 0
    {32877, 0x1101},  // Keypad 1
    {32878, 0x1102},  // Keypad 2
    {32879, 0x1103},  // Keypad 3
    {32880, 0x1104},  // Keypad 4
    {32881, 0x1105},  // Keypad 5
    {32882, 0x1106},  // Keypad 6
    {32883, 0x1107},  // Keypad 7
    {32884, 0x1108},  // Keypad 8
    {32885, 0x1109},  // Keypad 9
    {32886, 0x110A},  // Keypad Period
    {0, 0},
};

HostKeyCode CommandToHostKey(int command)
{
    for (const HostKeyCommandRow* row = HostKeyCommandTable; row->Command != 0; ++row)
        if (row->Command == command)
            return static_cast<HostKeyCode>(row->Code);
    return HostKey::None;
}

int HostKeyToCommand(HostKeyCode code)
{
    for (const HostKeyCommandRow* row = HostKeyCommandTable; row->Command != 0; ++row)
        if (row->Code == code)
            return row->Command;
    return 0;
}
