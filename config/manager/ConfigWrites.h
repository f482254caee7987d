// The writes that turn an edited card, device or host record into calls of
// the session server, alike on every page. A failed server call is shown
// here (6125, or 6126 while in use); an object that is not found gives FALSE
// without a message, and the caller decides what to show.
#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/gantrell/GantrellRecords.h"

BOOL WriteConnectionMethod(const char* methodName, const CardRecord* card, int deviceType);
BOOL WriteDevice(uint32_t driver, const char* deviceName, const DeviceRecord* record, const HostRecord* host);
// The new device with its host link, or 0. A device whose host link cannot
// be written is deleted again: no device is left without its host address.
uint32_t CreateDeviceWithHost(const DeviceRecord* record, const HostRecord* host, uint32_t driver);
BOOL CreateDeviceOnMethod(const char* methodName, int deviceType, const DeviceRecord* record,
                          const HostRecord* host);
BOOL DeleteDeviceByName(const char* deviceName);
