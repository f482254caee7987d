#pragma once
// The [386Enh] "device=" lines of system.ini that load a connection
// method's virtual device driver on Windows 95.
#include <windows.h>

#include <string>

// Adds (add TRUE) or removes the device line of the driver in the Windows
// directory's system.ini; the previous file stays as system.000, system.001,
// ... FALSE when system.ini could not be read or rewritten; it is never
// left missing or half written.
BOOL EditSystemIniDevice(const std::string& driverPath, BOOL add);

// The same for the system.ini in the given directory (ending in a backslash).
BOOL EditSystemIniDeviceIn(const std::string& directory, const std::string& driverPath, BOOL add);
