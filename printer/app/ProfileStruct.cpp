/*
 * Reads a structure stored as hexadecimal text in an ini file. The reader fetches the text and the
 * decoder checks length, digits and checksum before it copies, so a bad value leaves the caller's
 * buffer as it was.
 */
#include "printer/app/ProfileStruct.h"

#include <windows.h>

#include <cstring>
#include <vector>

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

bool DecodeProfileStruct(const char* text, void* out, uint32_t size) {
    if (std::strlen(text) != size_t(size) * 2 + 2) return false;
    std::vector<uint8_t> bytes(size + 1);
    for (uint32_t i = 0; i <= size; ++i) {
        int high = HexDigit(text[2 * i]), low = HexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0) return false;
        bytes[i] = static_cast<uint8_t>(high * 16 + low);
    }
    // Data bytes FF and 02 add up to 101 hexadecimal, so their checksum byte must be 01.
    uint8_t sum = 0;
    for (uint32_t i = 0; i < size; ++i) sum = static_cast<uint8_t>(sum + bytes[i]);
    if (sum != bytes[size]) return false;
    std::memcpy(out, bytes.data(), size);
    return true;
}

bool ReadProfileStruct(const char* section, const char* key, void* out, uint32_t size,
                       const char* path) {
    // Room for one character more than a valid value, so a longer one shows.
    std::vector<char> text(size_t(size) * 2 + 4, '\0');
    // A missing key gives an empty text, which fails the decoder's length test.
    GetPrivateProfileStringA(section, key, "", text.data(), static_cast<DWORD>(text.size()), path);
    return DecodeProfileStruct(text.data(), out, size);
}
