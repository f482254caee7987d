// New records for the session server, filled as the configuration pages
// start them.
#pragma once
#include <cstdint>

#include "platform/gantrell/GantrellRecords.h"

// A new connection method: all zero, then IoBase 0x340 and HostCharSet 1.
void InitCardRecord(CardRecord& out);
// The lowest free host link id of the driver for the card slot, or -1.
int FreeHostLinkId(uint32_t driver, int slot);
// A new device on the driver's card slot with the given host character set.
void InitDeviceRecord(DeviceRecord& out, uint32_t driver, int slot, uint8_t hostCharSet);
// A new host link; a TN5250 driver's new link starts with its first device's host.
void InitHostRecord(HostRecord& out, uint32_t driver);
