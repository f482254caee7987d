// The default keyboard map and the look-up and assignment helpers.
#include "display/keyboard/KeyboardMap.h"
#include "common/ResourceString.h"

namespace {

// Replaces the whole entry: a column left out becomes 0, even if it was set before.
void SetKey(KeyboardMap& map, int index, HostKeyCode plain, HostKeyCode shift = 0,
            HostKeyCode alt = 0)
{
    map.Keys[index] = {plain, shift, alt};
}

// The program's one default map; a short keyboard changes it once.
KeyboardMap& ProgramDefaultMap()
{
    // Built on first use and then shared by reference, so a reference from DefaultKeyboardMap also
    // shows a later adaptation, while a copy from LoadDefaultKeyboardMap does not.
    static KeyboardMap map = BuiltInKeyboardMap();
    return map;
}

// Guards the array access in SlotCode. The column needs no check, since an unknown one means
// plain.
bool ValidSlot(const KeySlot* slot)
{
    return slot && slot->Key >= 0 && slot->Key < KeyIndexCount;
}

// The code the slot's column names, in a map or a const map.
template <class Map>
auto SlotCode(Map* map, const KeySlot* slot) -> decltype(&map->Keys[0].Plain)
{
    // The pointer returned is const for a const map, so reading and assigning share one choice of
    // column. The key must have passed ValidSlot first.
    auto& entry = map->Keys[slot->Key];
    switch (slot->Column) {
    case KeyColumn::Alt:
        return &entry.Alt;
    case KeyColumn::Shift:
        return &entry.Shift;
    default:
        return &entry.Plain;
    }
}

}  // namespace

KeyboardMap BuiltInKeyboardMap()
{
    using namespace HostKey;
    // Zeroed first, so keys not set below hold code 0, which the key translation treats as
    // unassigned.
    KeyboardMap map{};
    SetKey(map, KeyIndex::LeftControl, ErrorReset);
    SetKey(map, KeyIndex::RightControl, Enter);
    SetKey(map, KeyIndex::NumpadEnter, FieldExit);
    SetKey(map, VK_BACK, Backspace, Backspace, TestRequest);
    SetKey(map, VK_TAB, Tab, Backtab);
    SetKey(map, VK_RETURN, FieldExit, Newline, Enter);
    SetKey(map, VK_ESCAPE, Attention, SystemRequest);
    SetKey(map, VK_PRIOR, RollDown);
    SetKey(map, VK_NEXT, RollUp);
    SetKey(map, VK_END, EraseAllInput);
    SetKey(map, VK_HOME, Home);
    SetKey(map, VK_LEFT, Left, FastLeft);
    SetKey(map, VK_UP, Up);
    SetKey(map, VK_RIGHT, Right, FastRight);
    SetKey(map, VK_DOWN, Down);
    SetKey(map, VK_SNAPSHOT, Print, 0, SystemRequest);
    SetKey(map, VK_INSERT, InsertMode);
    SetKey(map, VK_DELETE, Delete);
    for (int digit = 0; digit <= 9; ++digit)
        SetKey(map, VK_NUMPAD0 + digit, Keypad(digit));
    SetKey(map, VK_MULTIPLY, Dup);
    SetKey(map, VK_ADD, FieldPlus);
    SetKey(map, VK_SUBTRACT, FieldMinus);
    SetKey(map, VK_DECIMAL, KeypadPeriod);
    SetKey(map, VK_DIVIDE, Jump);
    // F1 gets Cmd 1 and, with SHIFT, Cmd 13; F12 gets Cmd 12 and Cmd 24.
    for (int n = 1; n <= 12; ++n)
        SetKey(map, VK_F1 + n - 1, Cmd(n), Cmd(n + 12));
    // Has to follow the loop, because SetKey would set these ALT codes back to 0.
    map.Keys[VK_F1].Alt = Help;
    map.Keys[VK_F2].Alt = Print;
    for (int n = 13; n <= 24; ++n)
        SetKey(map, VK_F1 + n - 1, Cmd(n));
    SetKey(map, VK_SCROLL, Help);
    return map;
}

void AdaptMapToShortKeyboard(KeyboardMap* map)
{
    // SHIFT+F1 changes from Cmd 13 to Cmd 11 and SHIFT+F10 from Cmd 22 to Cmd 20. The plain codes
    // stay.
    for (int n = 1; n <= 10; ++n)
        map->Keys[VK_F1 + n - 1].Shift = HostKey::Cmd(n + 10);
    // Continues with Cmd 21 on ALT+F7 up to Cmd 24 on ALT+F10, leaving Help on ALT+F1 and Print on
    // ALT+F2.
    for (int n = 7; n <= 10; ++n)
        map->Keys[VK_F1 + n - 1].Alt = HostKey::Cmd(n + 14);
}

// Call it before copying the default map, as ReadKeyboardMapping does. A copy made earlier keeps
// Cmd 13 on SHIFT+F1, and WriteKeyboardMapping would then store that as a difference from the
// default.
void AdaptDefaultKeyboardMap(int functionKeys)
{
    static bool adapted = false;
    // A keyboard with more than ten function keys leaves the flag unset, so a later call with ten
    // can still adapt the map.
    if (adapted || functionKeys > 10)
        return;
    AdaptMapToShortKeyboard(&ProgramDefaultMap());
    adapted = true;
}

const KeyboardMap& DefaultKeyboardMap()
{
    return ProgramDefaultMap();
}

void LoadDefaultKeyboardMap(KeyboardMap* out)
{
    *out = ProgramDefaultMap();
}

// The 24 single indexes and the ranges of 26, 26, 10, 24, 6 and 5 add up to 121. An index outside
// them, such as 108, is skipped by WriteKeyboardMapping, so its assignment is not saved.
bool IsNamedKey(int index)
{
    if (index < 0 || index >= KeyIndexCount)
        return false;
    switch (index) {
    case 1: case 2: case 3: case 4: case 8: case 9: case 12: case 13:
    case 16: case 17: case 18: case 19: case 20: case 27:
    case 91: case 92: case 93:
    case 106: case 107: case 109: case 110: case 111:
    case 144: case 145:
        return true;
    default:
        break;
    }
    return (index >= 32 && index <= 57)      // SPACE to HELP, digits 0-9
           || (index >= 65 && index <= 90)   // letters
           || (index >= 96 && index <= 105)  // NUMPAD0-NUMPAD9
           || (index >= 112 && index <= 135) // F1-F24
           || (index >= 187 && index <= 192) // + , - . / `
           || (index >= 219 && index <= 223);// { \ } ' =
}

// Returns 0, 1 or 2, and stops at the second match, so further ones go unnoticed. Go by the count,
// since an unused slot reads {0, 0}, which is also a valid slot. In the built-in map FieldExit
// gives {4, 0} and {13, 0}.
int FindKeyAssignments(HostKeyCode code, const KeyboardMap* map, KeySlot* first, KeySlot* second)
{
    *first = {0, 0};
    *second = {0, 0};
    int found = 0;
    // Sets the order within one key: plain, then SHIFT, then ALT.
    static const int columns[] = {KeyColumn::Plain, KeyColumn::Shift, KeyColumn::Alt};
    for (int key = 0; key < KeyIndexCount; ++key) {
        for (int column : columns) {
            KeySlot slot{key, column};
            if (GetKeyAssignment(map, &slot) != code)
                continue;
            *(found == 0 ? first : second) = slot;
            if (++found == 2)
                return found;
        }
    }
    return found;
}

// An invalid slot is ignored silently. Other slots holding the same code keep it.
void AssignKey(HostKeyCode code, KeyboardMap* map, const KeySlot* slot)
{
    if (ValidSlot(slot))
        *SlotCode(map, slot) = code;
}

void ClearKeyAssignment(KeyboardMap* map, const KeySlot* slot)
{
    AssignKey(HostKey::None, map, slot);
}

HostKeyCode GetKeyAssignment(const KeyboardMap* map, const KeySlot* slot)
{
    if (!ValidSlot(slot))
        return HostKey::None;
    return *SlotCode(map, slot);
}

// The slot must not be null. A key outside the map adds no name, leaving just the modifier part.
std::string KeySlotText(const KeySlot* slot)
{
    std::string text;
    UINT modifier = 0;
    switch (slot->Column) {
    case KeyColumn::Alt:
        // This id, 1042, equals the key-name base 1024 plus 18, so ALT shares its string with the
        // key VK_MENU.
        modifier = AltNameString;
        break;
    case KeyColumn::Control:
        modifier = ControlNameString;
        break;
    case KeyColumn::Shift:
        modifier = ShiftNameString;
        break;
    default:
        break;
    }
    if (modifier != 0) {
        text = LoadResourceString(modifier);
        if (!text.empty())
            text += " + ";
    }
    if (slot->Key >= 0 && slot->Key < KeyIndexCount)
        text += LoadResourceString(KeyNameStringBase + static_cast<UINT>(slot->Key));
    return text;
}
