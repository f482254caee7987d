// Numbers and texts of ini files. Numbers are stored as the unsigned decimal
// form of the 32-bit value ("%u") and read back modulo 2^32.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

uint32_t ReadProfileNumber(const char* section, const char* key, uint32_t defaultValue,
                           const char* file);
BOOL WriteProfileNumber(const char* section, const char* key, uint32_t value, const char* file);

// Reads a text into a buffer of the given size, always terminated.
void ReadProfileText(const char* section, const char* key, const char* defaultText, char* buffer,
                     size_t size, const char* file);

// The number a profile text stands for, modulo 2^32: optional blanks and
// sign, then decimal digits up to the first other character (none: 0).
uint32_t ParseProfileNumber(const char* text);
