// Reading single values of the session files through the Windows profile
// functions, with the number rule those files use: numbers are stored as
// the unsigned decimal form of the 32-bit value and read back modulo 2^32.
#pragma once
#include <windows.h>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>
#include "common/ProfileValue.h"  // ParseProfileNumber, the number rule itself

// The path the profile functions are handed: a name without a folder would
// otherwise be looked up in the Windows directory, while a replacement copy
// is made beside the named file.
std::string FullProfilePath(const char* path);

// At most maxChars characters of the value; def when the key is missing.
std::string ReadProfileText(const char* path, const char* section, const char* key,
                            const char* def, std::size_t maxChars);

// Copies a value into a fixed char field, cut to fit with its terminator.
template <std::size_t N>
void CopyToField(char (&field)[N], const std::string& value)
{
    std::size_t length = value.size() < N - 1 ? value.size() : N - 1;
    value.copy(field, length);
    for (std::size_t i = length; i < N; ++i)
        field[i] = '\0';
}

// A field's text up to its terminator, never past the field's end.
template <std::size_t N>
std::string FieldText(const char (&field)[N])
{
    std::size_t length = 0;
    while (length < N && field[length] != '\0')
        ++length;
    return std::string(field, length);
}


// The key's number, or def when the key is missing or empty.
std::int32_t ReadProfileNumber(const char* path, const char* section, const char* key,
                               std::int32_t def);

// "%u" of the 32-bit pattern, the form every number of the files takes.
std::string UnsignedText(std::int32_t value);

// The value split at commas; empty pieces are skipped, as strtok does.
std::vector<std::string> CommaTokens(const std::string& value);
