// The static tables that tie host keys to their names (macro files, the
// paste-key list) and to the host-key menu commands and toolbar buttons.
#pragma once
#include <cstdint>
#include "common/HostKeyCode.h"

struct HostKeyNameRow {
    std::int32_t Index;
    std::uint32_t NameId;  // string-table id of the key's name
    std::int32_t Code;     // HostKeyCode
};

struct HostKeyCommandRow {
    std::int32_t Command;  // menu command id
    std::int32_t Code;     // HostKeyCode
};

constexpr int HostKeyNameRowCount = 65;
constexpr int HostKeyCommandRowCount = 65;

// Both tables carry one sentinel row after their rows.
extern const HostKeyNameRow HostKeyNameTable[HostKeyNameRowCount + 1];
extern const HostKeyCommandRow HostKeyCommandTable[HostKeyCommandRowCount + 1];

// 0 when no row has the command.
HostKeyCode CommandToHostKey(int command);
// The first command that sends the code; 0 when none.
int HostKeyToCommand(HostKeyCode code);
