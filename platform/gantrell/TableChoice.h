// Which translation and scan-code tables belong to a display device, by the
// rule the display emulator uses: the device's emulator character set when
// it is a known one, else the one of the Windows country setting; the
// terminal models take the 3-variant scan-code table.
#pragma once

#include <cstdint>

#include "resources/tables/TableChoice.h"

// The DSXL and KSCN resource names for a device record's fields.
struct DeviceTables {
    uint8_t hostCharSet;
    const char* dsxl;
    const char* kscn;
};
DeviceTables TablesForDevice(uint8_t emulatorCharSet, uint8_t modelId);
