/*
 * Stores numbers in ini files as decimal text and reads them back through one shared parser, so a
 * value written here returns with the same 32 bits; texts go straight to the profile functions.
 */
#include "common/ProfileValue.h"

#include <cstdio>

uint32_t ParseProfileNumber(const char* text)
{
    const char* p = text;
    while (*p == ' ' || *p == '\t')
        ++p;
    bool negative = false;
    if (*p == '-' || *p == '+')
        negative = *p++ == '-';
    uint32_t value = 0;
    // Unsigned arithmetic wraps instead of overflowing: "4294967296" ends as 0, and "-1" becomes
    // 0u - 1 = 4294967295.
    for (; *p >= '0' && *p <= '9'; ++p)
        value = value * 10u + static_cast<uint32_t>(*p - '0');
    return negative ? 0u - value : value;
}

uint32_t ReadProfileNumber(const char* section, const char* key, uint32_t defaultValue,
                           const char* file)
{
    // A key that is absent yields the default; one that is present but not
    // a number yields 0, as GetPrivateProfileInt does.
    char text[32];
    // The default "\x01" marks an absent key. A key present with empty text gives n == 0 instead,
    // so it parses to 0 and not to defaultValue.
    DWORD n = GetPrivateProfileStringA(section, key, "\x01", text, sizeof(text), file);
    if (n == 1 && text[0] == '\x01')
        return defaultValue;
    return ParseProfileNumber(text);
}

BOOL WriteProfileNumber(const char* section, const char* key, uint32_t value, const char* file)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%u", static_cast<unsigned>(value));
    return WritePrivateProfileStringA(section, key, text, file);
}

void ReadProfileText(const char* section, const char* key, const char* defaultText, char* buffer,
                     size_t size, const char* file)
{
    if (size == 0)
        return;
    buffer[0] = '\0';
    GetPrivateProfileStringA(section, key, defaultText, buffer, static_cast<DWORD>(size), file);
    buffer[size - 1] = '\0';
}
