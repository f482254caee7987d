#include "common/RegScript.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/gantrell/Gantrell.h"
#include "common/PathName.h"
#include "common/RegKey.h"
#include "common/TraceClient.h"

namespace {

std::string g_keySubstitute;
std::string g_nameSubstitute;
std::string g_valueSubstitute;

// A fixed-width table field as text, never reading past its width.
std::string FieldText(const char* field, size_t width)
{
    return std::string(field, strnlen(field, width));
}

std::string ReplaceAll(const std::string& text, char placeholder, const std::string& substitute)
{
    std::string out;
    for (char c : text) {
        if (c == placeholder)
            out += substitute;
        else
            out += c;
    }
    return out;
}

// The running program's directory, lower case, ending in a backslash.
std::string ProgramDirectory()
{
    CPathName module;
    module.SetFromModule(GetModuleHandleA(nullptr));
    return module.GetDriveDir(TRUE, TRUE);
}

std::string OpenCommand(const char* program)
{
    return "\"" + ProgramDirectory() + program + "\" \"%1\"";
}

bool ShellExtensionPath(std::string& path)
{
    char server[kGantrellPathSize] = {};
    if (GantrellGetServerPath(server) != 0)
        return false;
    server[sizeof server - 1] = '\0';
    // The server path names its directory: its file name and extension give
    // way to the shell extension's.
    CPathName dll(server);
    dll.m_strName = "tolvane";
    dll.m_strExt = "dll";
    dll.MakePath();
    path = dll.GetPath();
    return true;
}

// The value a row writes; false when its placeholder cannot be filled.
bool ResolveValue(const std::string& value, std::string& out)
{
    if (value == "#")
        out = OpenCommand("kolvarin.exe");
    else if (value == "$")
        out = OpenCommand("brimoran.exe");
    else if (value == "&")
        out = OpenCommand("quillmar.exe");
    else if (value == "+")
        out = "\"" + ProgramDirectory() + "uninstal.exe\"";
    else if (value == "@")
        return ShellExtensionPath(out);
    else if (value == "!") {
        if (g_valueSubstitute.empty())
            return false;
        out = g_valueSubstitute;
    } else {
        out = value;
    }
    return true;
}

// The row's sub-key with "@" filled in. A key substitute goes into the path
// only as one plain key name: an empty or nested one would aim the row at a
// parent key (and an undo would delete the wrong key).
bool ResolveSubKey(const RegScriptRow& row, std::string& out)
{
    std::string subKey = FieldText(row.SubKey, sizeof row.SubKey);
    if (subKey.find('@') != std::string::npos && !IsPlainName(g_keySubstitute.c_str())) {
        TracePrintf("Registry script: key name \"%s\" refused\n", g_keySubstitute.c_str());
        return false;
    }
    out = ReplaceAll(subKey, '@', g_keySubstitute);
    return true;
}

bool ApplyRow(const RegScriptRow& row)
{
    HKEY root = RegRootKey(row.Root);
    std::string subKey;
    if (!ResolveSubKey(row, subKey))
        return false;
    std::string valueName = FieldText(row.ValueName, sizeof row.ValueName);
    RegKey key;
    if (valueName.empty())
        return RegCreateKeyA(root, subKey.c_str(), key.Receive()) == ERROR_SUCCESS;

    valueName = ReplaceAll(valueName, '#', g_nameSubstitute);
    std::string text;
    if (!ResolveValue(FieldText(row.Value, sizeof row.Value), text))
        return false;
    if (RegOpenKeyExA(root, subKey.c_str(), 0, KEY_SET_VALUE, key.Receive()) != ERROR_SUCCESS)
        return false;

    LONG result;
    if (valueName != "@" && (row.Flags & RegDwordValue)) {
        // Out-of-range text wraps modulo 2^32 instead of overflowing.
        DWORD number = static_cast<DWORD>(std::strtoll(text.c_str(), nullptr, 10));
        result = RegSetValueExA(key.Get(), valueName.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                                sizeof number);
    } else {
        // Strings are stored with their terminator, as readers expect.
        DWORD type = (row.Flags & RegExpandValue) ? REG_EXPAND_SZ : REG_SZ;
        result = RegSetValueExA(key.Get(), valueName == "@" ? nullptr : valueName.c_str(), 0, type,
                                reinterpret_cast<const BYTE*>(text.c_str()), static_cast<DWORD>(text.size() + 1));
    }
    return result == ERROR_SUCCESS;
}

}  // namespace

bool IsPlainName(const char* name)
{
    return name && *name && !std::strpbrk(name, "\\/");
}

void SetRegScriptSubstitutes(const char* key, const char* name, const char* value)
{
    g_keySubstitute = key ? key : "";
    g_nameSubstitute = name ? name : "";
    g_valueSubstitute = value ? value : "";
}

BOOL ApplyRegScript(const RegScriptRow* rows)
{
    for (const RegScriptRow* row = rows; row && row->Root != 0; ++row) {
        if (!ApplyRow(*row))
            return FALSE;
    }
    return TRUE;
}

BOOL UndoRegScript(const RegScriptRow* rows)
{
    size_t count = 0;
    while (rows && rows[count].Root != 0)
        ++count;
    while (count-- > 0) {
        const RegScriptRow& row = rows[count];
        if (row.ValueName[0] != '\0' || !(row.Flags & RegDeleteOnUndo))
            continue;
        std::string subKey;
        if (!ResolveSubKey(row, subKey))
            return FALSE;
        LONG result = RegDeleteKeyA(RegRootKey(row.Root), subKey.c_str());
        if (result != ERROR_SUCCESS && result != ERROR_FILE_NOT_FOUND && result != ERROR_BADKEY)
            return FALSE;
    }
    return TRUE;
}
