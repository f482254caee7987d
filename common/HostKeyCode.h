// The 16-bit key codes a keyboard map holds: 0 none, 1-255 a character,
// 256-4096 a menu command, above 4096 a 5250 host key.
#pragma once
#include <cstdint>

using HostKeyCode = std::uint16_t;

namespace HostKey {
// Being zero, it lets a zero-filled keyboard map stand for one with no keys assigned.
constexpr HostKeyCode None = 0;
constexpr HostKeyCode FirstCommand = 0x100;
// Still a command itself: host keys start above this value, not at it.
constexpr HostKeyCode LastCommand = 0x1000;

// The ten digits must stay consecutive and in order, because Keypad() adds the digit to this code:
// Keypad(7) is 0x1107.
constexpr HostKeyCode Keypad0 = 0x1100;  // Keypad 0-9 are 0x1100-0x1109
constexpr HostKeyCode KeypadPeriod = 0x110A;
// The 24 codes must stay consecutive for Cmd(). Cmd13 is 0x110B + 12 = 0x1117.
constexpr HostKeyCode Cmd1 = 0x110B;     // Cmd 1-24 are 0x110B-0x1122
constexpr HostKeyCode Cmd13 = 0x1117;
constexpr HostKeyCode Cmd24 = 0x1122;
// Session records hold these numbers in their keyboard maps, so changing a value changes what the
// keys of an existing map do.
constexpr HostKeyCode Right = 0x1123;
constexpr HostKeyCode Left = 0x1124;
constexpr HostKeyCode Up = 0x1125;
constexpr HostKeyCode Down = 0x1126;
constexpr HostKeyCode Enter = 0x1127;
constexpr HostKeyCode Tab = 0x1128;
constexpr HostKeyCode ErrorReset = 0x1129;
constexpr HostKeyCode Help = 0x112A;
constexpr HostKeyCode SystemRequest = 0x112B;
constexpr HostKeyCode Print = 0x112C;
constexpr HostKeyCode Home = 0x112D;
constexpr HostKeyCode InsertMode = 0x112E;
constexpr HostKeyCode FieldMinus = 0x112F;
constexpr HostKeyCode FieldPlus = 0x1130;
constexpr HostKeyCode Dup = 0x1131;
constexpr HostKeyCode Backspace = 0x1132;
constexpr HostKeyCode FieldExit = 0x1133;
constexpr HostKeyCode Newline = 0x1134;
constexpr HostKeyCode RollUp = 0x1135;
constexpr HostKeyCode RollDown = 0x1136;
constexpr HostKeyCode Attention = 0x1137;
constexpr HostKeyCode EraseAllInput = 0x1138;
constexpr HostKeyCode Delete = 0x1139;
constexpr HostKeyCode Backtab = 0x113A;
constexpr HostKeyCode FastRight = 0x113B;
constexpr HostKeyCode FastLeft = 0x113C;
constexpr HostKeyCode TestRequest = 0x113D;
constexpr HostKeyCode Hex = 0x113E;
constexpr HostKeyCode Clear = 0x113F;
constexpr HostKeyCode Jump = 0x1140;
constexpr HostKeyCode ControlTab = 0x1141;

// Counts from 1 and does not check its range: Cmd(25) would give 0x1123, which is Right.
constexpr HostKeyCode Cmd(int n) { return static_cast<HostKeyCode>(Cmd1 + n - 1); }
// Takes 0 to 9; Keypad(10) would already be KeypadPeriod.
constexpr HostKeyCode Keypad(int digit) { return static_cast<HostKeyCode>(Keypad0 + digit); }
}  // namespace HostKey
