// Which translation and scan-code tables belong to a display device, by the
// rule the display emulator uses: the device's emulator character set when
// it is a known one, else the one of the Windows country setting; the
// terminal models take the 3-variant scan-code table.
#pragma once

#include <cstdint>

struct TableNames {
    const char* Dsxl;
    const char* Kscn5;
    const char* Kscn3;
};

bool KnownHostCharSet(uint8_t hostCharSet);
// The set of a country code (and of its language where a country has two).
uint8_t HostCharSetForCountry(int country, const char* language);
// The same from WIN.INI [intl] iCountry (default 1) and sLanguage ("enu").
uint8_t HostCharSetFromCountry();
// Every value not listed takes the US tables.
TableNames ChooseTableNames(uint8_t hostCharSet);
bool UseKscn3(uint8_t modelId);

// The DSXL and KSCN resource names for a device record's fields.
struct DeviceTables {
    uint8_t hostCharSet;
    const char* dsxl;
    const char* kscn;
};
DeviceTables TablesForDevice(uint8_t emulatorCharSet, uint8_t modelId);
