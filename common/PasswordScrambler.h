// Scrambles the host passwords kept in the SNA node file: translation to
// EBCDIC (code page 500) and an XOR with a rolling one-byte key. It keeps
// the text from casual reading and is no protection.
#pragma once

#include <cstdint>

// The start key unless the settings file names another ("PasswordKey").
// Every EBCDIC code of a printable character is 0x40 or above; XOR with a
// key below 0x40 keeps those top bits. With a start key k, every scrambled
// byte of a password of up to 0x40 - k characters (63 with this default) is
// therefore 0x40 or above: no zero byte, control character, quote or blank
// that the ini file would lose.
constexpr uint8_t DefaultPasswordKey = 0x01;

uint8_t GetPasswordKey();
void SetPasswordKey(uint8_t key);

// In place, up to the terminating NUL, with the current start key.
void ScramblePassword(char* text);
// In place, up to the first NUL; "=" and "\" come back as blanks, as do
// characters outside printable ASCII.
void UnscramblePassword(char* text);

// Code page 500 code of a character; 0x40 (blank) outside 0x20-0x7E.
uint8_t AsciiToEbcdic(uint8_t c);
