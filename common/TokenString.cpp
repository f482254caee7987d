/*
 * Cuts a string into tokens, one for each NextToken call, with the caller's position as the only
 * state between calls.
 */
#include "common/TokenString.h"

#include <cctype>

namespace {
bool IsBlank(char c)
{
    // isspace is undefined for most negative values, which a plain char above 127 can have.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}
} // namespace

std::string CTokenString::NextToken(int* position, BOOL groups) const
{
    if (!position || *position < 0)
        return std::string();
    size_t len = size();
    size_t i = static_cast<size_t>(*position);
    if (i >= len)
        return std::string();
    while (i < len && IsBlank((*this)[i]))
        ++i;
    if (i >= len)
        return std::string();

    bool bracketed = (*this)[i] == '(';
    size_t start = bracketed && groups ? i + 1 : i;
    size_t j = start;
    // With groups, "x (a b)" gives "x" and moves the position to 2, then "a b" and 7, where the
    // next call returns empty.
    for (; j < len; ++j) {
        char c = (*this)[j];
        if ((!groups || !bracketed) && IsBlank(c))
            break;
        if (bracketed && c == ')')
            break;
    }
    *position = static_cast<int>(j + 1);
    return substr(start, j - start);
}
