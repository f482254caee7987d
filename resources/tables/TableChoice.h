#pragma once
// Which translation and scan-code tables belong to a host character set, and
// the character set a PC's country settings suggest. The display emulator
// and the demo host choose alike through these, so the two sides always
// translate with the same tables.
#include <cstdint>

struct TableNames {
    const char* Dsxl;
    const char* Kscn5;
    const char* Kscn3;
};

// The three resource names of a host character set; unlisted sets get the
// U.S.A. tables.
void ChooseTableNames(TableNames& out, std::uint8_t hostCharSet);

// The host character set of a country code (and of its language where a
// country has two), and the same from WIN.INI [intl] iCountry and sLanguage.
std::uint8_t HostCharSetFromCountry(int country, const char* language);
std::uint8_t HostCharSetFromCountry();

// The host character sets the tables exist for: 1-16, 129-144 and 204.
bool IsKnownHostCharSet(int hostCharSet);
// Terminal models that take the KSCN3 scan codes.
bool UsesKscn3(std::uint8_t modelId);
