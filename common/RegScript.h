#pragma once
// Table-driven registry scripts: rows of keys and values that are applied
// and undone as a whole, with placeholders for program paths and for texts
// the caller gives.
#include <windows.h>
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct RegScriptRow {
    uint32_t Root;       // predefined root key (RegRootClasses, RegRootMachine); 0 ends the script
    char SubKey[260];    // each "@" becomes the key substitute
    uint32_t Flags;      // RegScriptFlags
    char ValueName[50];  // empty: only create the key; "@": the default value; each "#" becomes the name substitute
    char Value[260];     // the text, or a whole-value placeholder
};
#pragma pack(pop)
static_assert(sizeof(RegScriptRow) == 578, "RegScriptRow is the 578-byte table row");
static_assert(offsetof(RegScriptRow, SubKey) == 4, "sub-key offset");
static_assert(offsetof(RegScriptRow, Flags) == 264, "flags offset");
static_assert(offsetof(RegScriptRow, ValueName) == 268, "value name offset");
static_assert(offsetof(RegScriptRow, Value) == 318, "value offset");

enum RegScriptFlags : uint32_t {
    RegDeleteOnUndo = 1,  // a key row whose key the undo deletes
    RegDwordValue = 2,    // the value text is a decimal number written as REG_DWORD
    RegExpandValue = 4,   // the value text is written as REG_EXPAND_SZ
};

// Applies every row in order; FALSE at the first row that fails (earlier rows stay).
BOOL ApplyRegScript(const RegScriptRow* rows);
// Deletes the flagged keys, last row first; FALSE at the first key that cannot go.
BOOL UndoRegScript(const RegScriptRow* rows);

// The static texts the placeholders stand for, set by the entry points
// before a script runs: the key substitute ("@" in sub-keys), the name
// substitute ("#" in value names) and the value substitute (the value "!").
// NULL counts as empty.
void SetRegScriptSubstitutes(const char* key, const char* name, const char* value);

// The shell's file types with the shell extension: on applies, off undoes.
// The extension lies in the session server's directory, asked of the server
// each time; when it gives none, applying stops at that row.
BOOL SetExplorerExtension(BOOL on);
// The product key's version value for one program, and the uninstall entry.
BOOL RegisterProduct(BOOL on, const char* valueName, const char* value);
// The event-log source of a driver service.
BOOL SetEventLogSource(BOOL on, const char* service, const char* messageFile);
// One extra parameter (a decimal number) of a driver service.
BOOL SetDriverParameter(BOOL on, const char* service, const char* valueName, const char* decimalText);

// The braced class identifier the shell extension registers under.
extern const char ShellExtensionClassId[];

// A name that can stand for one registry key or one service: not empty and
// without "\" or "/". Names from driver disks pass this before use.
bool IsPlainName(const char* name);
