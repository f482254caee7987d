// Reads of the session server's records, each zeroed before the call as the
// server expects; true when the call succeeded.
#pragma once

#include <cstring>

#include "platform/gantrell/Gantrell.h"

inline bool ReadCardRecord(GantrellDriver driver, int slot, CardRecord& card)
{
    std::memset(&card, 0, sizeof card);
    return GantrellGetCardRecord(driver, static_cast<uint32_t>(slot), &card) == 0;
}

inline bool ReadDeviceRecord(GantrellDevice device, DeviceRecord& record)
{
    std::memset(&record, 0, sizeof record);
    return GantrellGetDeviceRecord(device, &record) == 0;
}

inline bool ReadHostRecord(GantrellDriver driver, uint8_t hostLinkId, HostRecord& host)
{
    std::memset(&host, 0, sizeof host);
    return GantrellGetHostRecord(driver, hostLinkId, &host) == 0;
}
