// A string with a tokenizer for blank-separated lists, in which a token in
// parentheses may hold blanks.
#pragma once

#include <windows.h>

#include <string>

class CTokenString : public std::string
{
public:
    CTokenString() = default;
    CTokenString(const char* text) : std::string(text ? text : "") {}
    CTokenString(const std::string& text) : std::string(text) {}

    // The next token from *position, which moves past the token and its
    // delimiter; "" (position unchanged) when only blanks remain. With
    // groups, "(a b)" is the one token "a b".
    std::string NextToken(int* position, BOOL groups) const;
};
