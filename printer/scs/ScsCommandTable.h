// The SCS commands the printer recognises, how the command at the
// interpreter's cursor is found, and how many bytes it takes.
#pragma once

#include <cstdint>

class IBMPRINT;

struct ScsCommand {
    int32_t nameId;           // string id of the command's name
    const char* name;         // the name as the command dump prints it
    const uint8_t* pattern;   // identifying bytes ended by 0; 0xFF is a wildcard
    int32_t lengthRule;       // n > 0: n bytes; 0: 1; n < 0: byte -n, plus -n
    int (*handler)(IBMPRINT*);
};

constexpr int32_t kCmdNull = 4000;
constexpr int32_t kCmdTransparent = 4058;
constexpr int32_t kCmdSubstitute = 4063;
constexpr int32_t kCmdText = 4064;
constexpr int32_t kCmdUnknownFormat = 4065;
constexpr int kScsCommandCount = 67;

// Never null. held is the number of bytes from cursor that exist; nothing
// past them is read.
const ScsCommand* LookupCmd(const uint8_t* cursor, uint32_t held, int32_t transparentCount);

// 0 when the pattern matches data from offset start on, non-zero otherwise.
int ScsCommandMatch(const ScsCommand* cmd, const uint8_t* data, uint32_t held, int start);

// The length by the record's rule; a length byte past held counts as 0.
uint32_t ScsCommandLength(const ScsCommand* cmd, const uint8_t* data, uint32_t held);

// The text, transparent and substitute handlers decide how much they take.
bool HandlerDecidesLength(const ScsCommand* cmd);

// Every record, for the command dump and its tests.
const ScsCommand* ScsCommandById(int32_t nameId);
