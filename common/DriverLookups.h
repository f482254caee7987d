// Small lookups over the session server's drivers, cards and devices. Every
// server failure counts as a non-match; nothing is cached.
#pragma once

#include <windows.h>
#include <tlhelp32.h>

#include <cstdint>
#include <string>

#include "platform/gantrell/DriverKinds.h"
#include "platform/gantrell/GantrellRecords.h"

// The three display texts of a device and its connection; " " where nothing
// better is known.
struct DeviceDescription {
    std::string Method = " ";
    std::string Device = " ";
    std::string Host = " ";
    int Reserved = 0;
};

// 1 when GetVersionEx fails; 2 Win32s, 3 Windows 95, 4 Windows NT, 0 other.
int PlatformId();
int DeviceTypeOfDriver(uint32_t driver);
int DeviceFamily(uint32_t driver);
BOOL UsesRegistryConfig(int kind);
uint32_t FindDriverOfDevice(const char* deviceName);
int FindCardSlot(uint32_t driver, const char* cardName, CardRecord& out);
BOOL AnyDeviceInUse();
BOOL CountDriversAndDevices(int* drivers, int* devices);
CardRecord& FindCardByName(CardRecord& out, const char* cardName, int kind, int* slot);
DeviceRecord& FindDeviceByName(DeviceRecord& out, const char* deviceName, HostRecord* host, int* kind);
DeviceDescription DescribeDevice(const char* deviceName);
BOOL NextProcessModule(HANDLE* walk, MODULEENTRY32* entry);
int FileDelete(const char* path);
int FileRename(const char* oldPath, const char* newPath);
