// Single-value reads of the profile files.
#include "common/ProfileValues.h"
#include <cstdio>

std::string FullProfilePath(const char* path)
{
    char full[MAX_PATH];
    char* name = nullptr;
    DWORD length = GetFullPathNameA(path, sizeof full, full, &name);
    // On success the length leaves out the terminator; for a buffer that is too small it is the
    // size needed, and then the path goes back as it was given.
    if (length == 0 || length >= sizeof full)
        return path;
    return std::string(full, length);
}

std::string ReadProfileText(const char* path, const char* section, const char* key,
                            const char* def, std::size_t maxChars)
{
    // The extra element holds the terminator, which the profile function counts in the size it is
    // given.
    std::vector<char> buffer(maxChars + 1);
    DWORD length = GetPrivateProfileStringA(section, key, def, buffer.data(),
                                            static_cast<DWORD>(buffer.size()), path);
    if (length > maxChars)
        length = static_cast<DWORD>(maxChars);
    return std::string(buffer.data(), length);
}

std::int32_t ReadProfileNumber(const char* path, const char* section, const char* key,
                               std::int32_t def)
{
    // Wide enough for any sign, digits and blanks a 32-bit number needs.
    std::string text = ReadProfileText(path, section, key, "", 63);
    // An empty value counts as missing here, but text without digits such as "abc" still parses to
    // 0. "4294967295" comes back as -1.
    if (text.empty())
        return def;
    return static_cast<std::int32_t>(ParseProfileNumber(text.c_str()));
}

std::string UnsignedText(std::int32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(value));
    return text;
}

std::vector<std::string> CommaTokens(const std::string& value)
{
    std::vector<std::string> tokens;
    std::string::size_type start = 0;
    // The bound includes size() so that the last piece is handled too: "a,,b" gives "a" at 0,
    // skips the empty piece at 2, takes "b" at 3 and ends with start at 5.
    while (start <= value.size()) {
        std::string::size_type comma = value.find(',', start);
        if (comma == std::string::npos)
            comma = value.size();
        if (comma > start)
            tokens.push_back(value.substr(start, comma - start));
        start = comma + 1;
    }
    return tokens;
}
