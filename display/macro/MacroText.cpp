/*
 * Splits a macro line into its command word and name token, and maps host-key names to codes and
 * back. MacroCommandOf reports where the word ended and MacroNameToken carries on from there; the
 * token can then go to HostKeyCodeOfName.
 */
#include "display/macro/MacroText.h"

#include <cctype>
#include "common/ResourceString.h"
#include "common/ValueNameTable.h"
#include "display/keyboard/HostKeyTables.h"

namespace {

const ValueNameRow KeywordRows[] = {
    {MacroCommand::HostKey, 1500, 0}, {MacroCommand::Send, 1501, 0}, {MacroCommand::Pause, 1502, 0},
    {MacroCommand::Label, 1503, 0},   {MacroCommand::Goto, 1504, 0}, {-1, 0, 0},
};

// CONTROL+TAB has no row in the host-key name table, yet the keyboard sends
// it; the macro file names it so that a recording of it plays back.
struct ExtraName {
    UINT code;
    const char* name;
};
const ExtraName ExtraNames[] = {{HostKey::ControlTab, "Control Tab"}};

// The cast is needed because isspace is undefined for negative values other than EOF, which bytes
// above 0x7F can be as plain char.
bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::size_t SkipBlanks(const std::string& line, std::size_t i)
{
    while (i < line.size() && IsBlank(line[i]))
        ++i;
    return i;
}

}  // namespace

int MacroCommandOf(const std::string& line, std::size_t* rest)
{
    std::size_t start = SkipBlanks(line, 0);
    std::size_t end = start;
    while (end < line.size() && !IsBlank(line[end]))
        ++end;
    if (rest)
        *rest = end;
    if (end == start)
        return MacroCommand::None;
    int value = ValueNameTable(KeywordRows).ValueOf(line.substr(start, end - start));
    return value < 0 ? MacroCommand::None : value;
}

std::string MacroNameToken(const std::string& line, std::size_t position)
{
    // The position must not lie past the end of the line, or substr throws; the end itself gives
    // an empty name.
    std::size_t start = SkipBlanks(line, position);
    if (start < line.size() && line[start] == '(') {
        // In "HOSTKEY (Control Tab)" the parenthesis opens at 8 and closes at 20, so 11 characters
        // from 9 on are taken. Without a closing one the name runs to the end of the line.
        std::size_t close = line.find(')', start + 1);
        if (close == std::string::npos)
            close = line.size();
        return line.substr(start + 1, close - start - 1);
    }
    std::size_t end = start;
    while (end < line.size() && !IsBlank(line[end]))
        ++end;
    return line.substr(start, end - start);
}

UINT HostKeyCodeOfName(const std::string& name)
{
    if (name.empty())
        return 0;
    UINT code = 0;
    for (int i = 0; i < HostKeyNameRowCount; ++i) {
        if (LoadResourceString(HostKeyNameTable[i].NameId) == name)
            code = static_cast<UINT>(HostKeyNameTable[i].Code);
    }
    for (const ExtraName& extra : ExtraNames) {
        if (name == extra.name)
            code = extra.code;
    }
    return code;
}

std::string HostKeyNameOf(UINT code)
{
    for (int i = 0; i < HostKeyNameRowCount; ++i) {
        // The first row of a code gives its name, whereas HostKeyCodeOfName takes the last row of
        // a name.
        if (static_cast<UINT>(HostKeyNameTable[i].Code) == code)
            return LoadResourceString(HostKeyNameTable[i].NameId);
    }
    for (const ExtraName& extra : ExtraNames) {
        if (extra.code == code)
            return extra.name;
    }
    return std::string();
}
