// A small host-to-ANSI print table with the EBCDIC (code page 37) positions
// of blank, letters, digits and common punctuation; every other byte has no
// graphic. Enough for readable fixture streams.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

inline const std::array<uint8_t, 256>& TestPrintTable() {
    static const std::array<uint8_t, 256> table = [] {
        std::array<uint8_t, 256> t{};
        auto range = [&](int from, int to, char first) {
            for (int b = from; b <= to; ++b) t[b] = static_cast<uint8_t>(first + (b - from));
        };
        range(0x81, 0x89, 'a');
        range(0x91, 0x99, 'j');
        range(0xA2, 0xA9, 's');
        range(0xC1, 0xC9, 'A');
        range(0xD1, 0xD9, 'J');
        range(0xE2, 0xE9, 'S');
        range(0xF0, 0xF9, '0');
        const std::pair<int, char> punct[] = {
            {0x40, ' '}, {0x4B, '.'}, {0x4C, '<'}, {0x4D, '('}, {0x4E, '+'}, {0x5B, '$'},
            {0x5C, '*'}, {0x5D, ')'}, {0x5E, ';'}, {0x60, '-'}, {0x61, '/'}, {0x6B, ','},
            {0x6C, '%'}, {0x6D, '_'}, {0x6E, '>'}, {0x6F, '?'}, {0x7A, ':'}, {0x7B, '#'},
            {0x7C, '@'}, {0x7D, '\''}, {0x7E, '='}, {0x7F, '"'}};
        for (auto [b, c] : punct) t[b] = static_cast<uint8_t>(c);
        return t;
    }();
    return table;
}

// Host bytes for an ASCII text made of the characters the table knows.
inline std::vector<uint8_t> Ebcdic(const std::string& text) {
    std::vector<uint8_t> out;
    for (char c : text) {
        int found = 0x6F;  // '?'
        for (int b = 0x40; b < 256; ++b)
            if (TestPrintTable()[b] == static_cast<uint8_t>(c)) { found = b; break; }
        out.push_back(static_cast<uint8_t>(found));
    }
    return out;
}

// A stream built from pieces: raw bytes and text.
struct Stream {
    std::vector<uint8_t> bytes;
    Stream& operator()(std::initializer_list<int> raw) {
        for (int b : raw) bytes.push_back(static_cast<uint8_t>(b));
        return *this;
    }
    Stream& operator()(const std::string& text) {
        auto e = Ebcdic(text);
        bytes.insert(bytes.end(), e.begin(), e.end());
        return *this;
    }
};
