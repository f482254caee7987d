// Reading and writing the key assignments of a session file.
#include "display/keyboard/KeyboardMapping.h"
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>
#include "common/ProfileValues.h"

const char KeyboardMappingSection[] = "KeyboardMapping";

namespace {

// Key names of the section in the system's list form (names separated by
// zero bytes). The buffer grows until the whole list fits, so no entry of a
// long section is dropped.
std::vector<char> ReadKeyNames(const char* path)
{
    std::vector<char> names(1024);
    for (;;) {
        DWORD length = GetPrivateProfileStringA(KeyboardMappingSection, nullptr, "",
                                                names.data(),
                                                static_cast<DWORD>(names.size()), path);
        if (length + 2 < names.size() || names.size() >= (1u << 24)) {
            names.resize(length + 2);
            names[length] = names[length + 1] = '\0';
            return names;
        }
        names.resize(names.size() * 2);
    }
}

// The decimal value of a key name; a name without digits is 0 and one too
// large for any entry stays too large.
long KeyNameIndex(const char* name)
{
    errno = 0;
    long index = std::strtol(name, nullptr, 10);
    return errno == ERANGE ? -1 : index;
}

}  // namespace

BOOL ParseKeyboardEntry(KeyboardMap* map, int index, const char* value)
{
    if (index < 0 || index >= KeyIndexCount)
        return FALSE;
    HostKeyCode codes[3] = {0, 0, 0};
    std::vector<std::string> tokens = CommaTokens(value);
    for (size_t i = 0; i < tokens.size() && i < 3; ++i)
        codes[i] = static_cast<HostKeyCode>(ParseProfileNumber(tokens[i].c_str()));
    map->Keys[index] = {codes[0], codes[1], codes[2]};
    return TRUE;
}

BOOL ReadKeyboardMapping(KeyboardMap* map, const char* path, EmulatorSettings* settings)
{
    settings->KeyboardType = GetKeyboardType(0);
    settings->FunctionKeys = GetKeyboardType(2);
    AdaptDefaultKeyboardMap(settings->FunctionKeys);
    LoadDefaultKeyboardMap(map);
    std::string file = FullProfilePath(path);
    try {
        std::vector<char> names = ReadKeyNames(file.c_str());
        for (const char* name = names.data(); *name != '\0'; name += std::strlen(name) + 1) {
            std::string value = ReadProfileText(file.c_str(), KeyboardMappingSection, name, "", 19);
            if (value.empty())
                continue;
            long index = KeyNameIndex(name);
            if (index >= 0 && index < KeyIndexCount)
                ParseKeyboardEntry(map, static_cast<int>(index), value.c_str());
        }
    } catch (const std::bad_alloc&) {
        LoadDefaultKeyboardMap(map);
        return FALSE;
    }
    return TRUE;
}

BOOL WriteKeyboardMapping(const KeyboardMap* map, const char* path, DWORD* error)
{
    const KeyboardMap& defaults = DefaultKeyboardMap();
    for (int index = 0; index < KeyIndexCount; ++index) {
        if (!IsNamedKey(index))
            continue;
        const KeyAssignment& entry = map->Keys[index];
        const KeyAssignment& standard = defaults.Keys[index];
        char key[8];
        char value[24] = "";
        std::snprintf(key, sizeof key, "%d", index);
        if (entry.Plain != standard.Plain || entry.Shift != standard.Shift ||
            entry.Alt != standard.Alt)
            std::snprintf(value, sizeof value, "%d,%d,%d", entry.Plain, entry.Shift, entry.Alt);
        if (!WritePrivateProfileStringA(KeyboardMappingSection, key, value, path)) {
            if (error)
                *error = GetLastError();
            return FALSE;
        }
    }
    return TRUE;
}
