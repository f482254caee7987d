// A session's assignment of PC keys to characters, menu commands and 5250
// host keys: one entry per key index, three codes (plain, SHIFT, ALT).
#pragma once
#include <windows.h>
#include <cstddef>
#include <cstdint>
#include <string>
#include "common/HostKeyCode.h"
#include "common/KeyboardMapRecord.h"

// Key indexes are virtual-key codes, except three codes no key produces,
// which the key translation reuses.
namespace KeyIndex {
constexpr int LeftControl = 1;
constexpr int RightControl = 2;
constexpr int NumpadEnter = 4;
}  // namespace KeyIndex

// The column numbers are the modifier bits of the key translation, so a
// modifier word of exactly ALT or exactly SHIFT picks that column and any
// other word the plain one.
namespace KeyColumn {
constexpr int Plain = 0;
constexpr int Alt = 1;
constexpr int Control = 2;
constexpr int Shift = 4;
}  // namespace KeyColumn

// String-table ids of the key names (base + key index) and modifier names.
constexpr UINT KeyNameStringBase = 1024;
constexpr UINT ShiftNameString = 1040;
constexpr UINT ControlNameString = 1041;
constexpr UINT AltNameString = 1042;

struct KeySlot {
    std::int32_t Key;     // key index 0-255
    std::int32_t Column;  // KeyColumn::Alt, KeyColumn::Shift, else plain
};

// The program's default map, including the change for keyboards with at
// most ten function keys once that has been made.
const KeyboardMap& DefaultKeyboardMap();
void LoadDefaultKeyboardMap(KeyboardMap* out);

// The built-in map, as it is before any change for short keyboards.
KeyboardMap BuiltInKeyboardMap();
// Moves Cmd 11-24 onto SHIFT+F1-F10 and ALT+F7-F10 for keyboards whose
// F11 and F12 are missing.
void AdaptMapToShortKeyboard(KeyboardMap* map);
// Changes the program's default map once when the keyboard has ten function
// keys or fewer; the change stays for the life of the process.
void AdaptDefaultKeyboardMap(int functionKeys);

// TRUE for the 121 key indexes that have a display name; only those are
// stored in a session file.
bool IsNamedKey(int index);

int FindKeyAssignments(HostKeyCode code, const KeyboardMap* map, KeySlot* first, KeySlot* second);
void AssignKey(HostKeyCode code, KeyboardMap* map, const KeySlot* slot);
void ClearKeyAssignment(KeyboardMap* map, const KeySlot* slot);
HostKeyCode GetKeyAssignment(const KeyboardMap* map, const KeySlot* slot);

// "ALT + F1": the modifier name, " + " and the key name, both taken from the
// string table of the current resource module.
std::string KeySlotText(const KeySlot* slot);
