// The session-server calls of the printer session, for the native sanitizer
// build (answered by NativeStubs.cpp).
#pragma once

#include <cstdint>

#include "platform/gantrell/GantrellRecords.h"

typedef uint32_t GantrellDevice;

int32_t GantrellGetStatus(GantrellDevice, SessionStatus*);
int32_t GantrellGetDeviceInfo(GantrellDevice, DeviceInfo*);
int32_t GantrellSetPrinterState(GantrellDevice, uint8_t, uint8_t, uint8_t, uint8_t, uint8_t, uint8_t, uint8_t);
int32_t GantrellReadPrintData(GantrellDevice, uint8_t*, uint16_t*);
