// The words of a macro file (.QZM): one command per line, the command word
// first, a name token that may be written in parentheses, and the host keys
// by their names. Both the recorder and the player go through these, so a
// recorded line always reads back as the key that made it.
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>

namespace MacroCommand {
constexpr int None = -1;
constexpr int HostKey = 1;
constexpr int Send = 2;
constexpr int Pause = 3;
constexpr int Label = 4;
constexpr int Goto = 5;
}  // namespace MacroCommand

// The command word of a line (leading white space skipped, the token ends at
// white space), looked up exactly; MacroCommand::None when it is no keyword.
// `rest` (optional) receives the position just after the command word.
int MacroCommandOf(const std::string& line, std::size_t* rest = nullptr);

// The name token from `position` on: white space skipped; in parentheses it
// runs to the closing one and may hold blanks, else it ends at white space.
std::string MacroNameToken(const std::string& line, std::size_t position);

// The code of a host-key name (the last row of that name wins); 0 when none.
UINT HostKeyCodeOfName(const std::string& name);
// The name a host key is written with; "" when it has none.
std::string HostKeyNameOf(UINT code);
