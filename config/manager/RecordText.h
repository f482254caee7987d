// Texts of the session server's fixed-width record fields, read without
// ever passing the field's end (a full field has no terminator).
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

template <std::size_t N>
std::string FieldText(const char (&field)[N])
{
    const void* end = std::memchr(field, 0, N);
    return std::string(field, end ? static_cast<const char*>(end) - field : N);
}

// The text put into a field, cut to leave room for the terminator.
template <std::size_t N>
void SetFieldText(char (&field)[N], const char* text)
{
    std::memset(field, 0, N);
    if (text)
        std::strncpy(field, text, N - 1);
}
