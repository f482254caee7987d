// The session server's interface. Gantrell.dll exports every function by
// ordinal only (the ordinal is noted with each one); programs link to its
// import library, so they import by ordinal. 0 = success unless noted.
#pragma once

#include <windows.h>
#include <cstdint>

#include "platform/gantrell/GantrellRecords.h"

// Driver and device handles: opaque 32-bit values, 0 = none or end.
typedef uint32_t GantrellDriver;
// Both handle types are plain uint32_t, so the compiler does not notice a device passed where a
// driver belongs. Mind the argument order in calls that take one of each, such as
// GantrellNextDevice.
typedef uint32_t GantrellDevice;

// Buffer sizes of the text results.
constexpr int kGantrellDescriptionSize = 64;   // 38
// The text functions take no length, so the caller must supply a buffer of the matching size: 16
// bytes hold a name of at most 15 characters and its NUL.
constexpr int kGantrellDllNameSize = 16;       // 39
constexpr int kGantrellVersionSize = 32;       // 40
constexpr int kGantrellPathSize = 260;         // 54, 58

extern "C" {
int32_t WINAPI GantrellSendScanCode(GantrellDevice device, uint8_t scanCode);                       // 2
int32_t WINAPI GantrellReadScreen(GantrellDevice device, uint32_t start, uint32_t count, uint8_t* buffer); // 3
int32_t WINAPI GantrellGetStatus(GantrellDevice device, SessionStatus* status);                     // 5
// Gives a shortened GantrellGetDeviceRecord: the fields up to UserName, without card and keyboard
// data. A null info gives 1.
int32_t WINAPI GantrellGetDeviceInfo(GantrellDevice device, DeviceInfo* info);                      // 6
// The result is a handle, not a result code. 0 ends the walk, and a caller cannot tell that from a
// failure.
GantrellDevice WINAPI GantrellNextDevice(GantrellDevice previous, GantrellDriver driver);           // 7
// sessionFile may be null. It and reserved appear only in the call log; the device alone decides
// what is opened.
int32_t WINAPI GantrellOpenSession(GantrellDevice device, const char* sessionFile, uint32_t reserved); // 8
int32_t WINAPI GantrellCloseSession(GantrellDevice device);                                         // 9
int32_t WINAPI GantrellSetDeviceRecord(GantrellDevice device, const DeviceRecord* record);           // 11
int32_t WINAPI GantrellGetDeviceRecord(GantrellDevice device, DeviceRecord* record);                // 12
// Only statusByte, cancelCode and printerStarted reach the server; the other values are just
// logged.
int32_t WINAPI GantrellSetPrinterState(GantrellDevice device, uint8_t statusByte, uint8_t cancelCode,
                                       uint8_t printerStarted, uint8_t reserved, uint8_t printerCommand,
                                       uint8_t printerStatus, uint8_t startStopCode);               // 13
// The buffer must hold kPrintDataBlockMax bytes; *length 0 = nothing waiting.
int32_t WINAPI GantrellReadPrintData(GantrellDevice device, uint8_t* buffer, uint16_t* length);     // 14
int32_t WINAPI GantrellCheckServer(void);                                                           // 17
int32_t WINAPI GantrellCreateCard(GantrellDriver driver, uint32_t slot, const CardRecord* card);    // 18
int32_t WINAPI GantrellGetCardRecord(GantrellDriver driver, uint32_t slot, CardRecord* card);       // 19
int32_t WINAPI GantrellSetCardRecord(GantrellDriver driver, uint32_t slot, const CardRecord* card); // 20
int32_t WINAPI GantrellDeleteCard(GantrellDriver driver, uint32_t slot);                            // 21
// Returns the new device's handle, so 0 means failure here, the opposite of the result codes
// around it.
GantrellDevice WINAPI GantrellCreateDevice(GantrellDriver driver, const DeviceRecord* record);      // 22
int32_t WINAPI GantrellGetIndicators(GantrellDevice device, uint8_t* indicators);                   // 24
int32_t WINAPI GantrellGetSystemAvailable(GantrellDevice device, uint8_t* available);               // 25
int32_t WINAPI GantrellDeleteDevice(GantrellDevice device);                                         // 26
int32_t WINAPI GantrellDisableVrx(GantrellDevice device);                                           // 28
int32_t WINAPI GantrellPollDriver(GantrellDriver driver);                                           // 29
// Answers 0 for every handle, even one that names no device.
int32_t WINAPI GantrellIsVrxBusy(GantrellDevice device);                                            // 30
// A null hostToDisplay gives 1 before the device is looked at.
int32_t WINAPI GantrellEnableVrx(GantrellDevice device, const uint8_t* hostToDisplay);              // 31
int32_t WINAPI GantrellGetHostRecord(GantrellDriver driver, uint8_t hostLinkId, HostRecord* host);  // 32
int32_t WINAPI GantrellSetHostRecord(GantrellDriver driver, uint8_t hostLinkId, const HostRecord* host); // 33
int32_t WINAPI GantrellGetDriverDescription(GantrellDriver driver, char* text);                     // 38
int32_t WINAPI GantrellGetDriverDllName(GantrellDriver driver, char* name);                         // 39
int32_t WINAPI GantrellGetVersion(GantrellDriver driver, char* text);                               // 40
// Walks the drivers like GantrellNextDevice: feed each returned handle back in until 0 comes.
GantrellDriver WINAPI GantrellNextDriver(GantrellDriver previous);                                  // 46
// Always returns 0 and changes nothing in the server.
int32_t WINAPI GantrellNotifyClose(void);                                                           // 50
GantrellDriver WINAPI GantrellGetDeviceDriver(GantrellDevice device);                               // 52
// Gives 1 instead of a shortened path when the directory and its NUL do not fit into
// kGantrellPathSize bytes.
int32_t WINAPI GantrellGetServerPath(char* path);                                                   // 54
int32_t WINAPI GantrellBeginDriverUpdate(void);                                                     // 55
int32_t WINAPI GantrellEndDriverUpdate(void);                                                       // 56
int32_t WINAPI GantrellGetDriverConfigFile(GantrellDriver driver, char* path);                      // 58
// Always returns 0 without acting on the message; data may be null.
int32_t WINAPI GantrellOnCopyData(HWND sender, const COPYDATASTRUCT* data);                         // 59
}
