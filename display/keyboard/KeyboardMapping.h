// The [KeyboardMapping] section of a display session file: one key per named
// key index, "plain,shift,alt" where the entry differs from the default map
// and empty where it equals it.
#pragma once
#include <windows.h>
#include "common/EmulatorSettings.h"
#include "display/keyboard/KeyboardMap.h"

extern const char KeyboardMappingSection[];  // "KeyboardMapping"

// Stores the system keyboard's type and number of function keys in the
// program's settings, then gives the default map (adapted to a short
// keyboard first, where the system reports one) with the file's entries
// laid over it. FALSE only when no memory was left for the key list; the
// map then holds the defaults.
BOOL ReadKeyboardMapping(KeyboardMap* map, const char* path, EmulatorSettings* settings);

// Stores the first three numbers of "plain,shift,alt" in entry index; a
// missing number counts as 0. FALSE, with the map unchanged, for an index
// outside the map.
BOOL ParseKeyboardEntry(KeyboardMap* map, int index, const char* value);

// Writes the section for indexes 0-255 in order. FALSE with the system
// error in *error when a write failed (the remaining keys are not written).
BOOL WriteKeyboardMapping(const KeyboardMap* map, const char* path, DWORD* error = nullptr);
