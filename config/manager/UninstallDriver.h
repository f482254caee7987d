// Takes an installed connection-method driver out of the system: its
// configuration and companion files, and the services and system.ini device
// lines its [Uninstall] list records. A service SNA Server also uses stays.
// The callers have already refused while a device is in use and confirmed
// the removal with the user.
#pragma once

#include <windows.h>

#include <string>

#include "common/PathName.h"

// Whether another emulator window exists; the display emulator supplies it.
// Without one, none counts as running.
using AnotherEmulatorQuery = BOOL (*)();
void SetAnotherEmulatorQuery(AnotherEmulatorQuery query);
// The answer of the installed query; FALSE without one.
BOOL AnotherEmulatorRuns();

// configFile: the driver's configuration file in the session server's
// directory; companionFile: the Windows directory's ini file of the same
// name; settingsFile: the display emulator's settings file holding the
// [Uninstall] list. A companion file that Windows or these programs own
// (system.ini, win.ini, kolvarin.ini, ...) is never deleted.
void UninstallDriver(CPathName configFile, CPathName companionFile, const std::string& settingsFile);

// Whether an ini file name (name and extension) belongs to Windows or to
// these programs rather than to a driver.
BOOL IsProgramOwnedIniFile(const std::string& nameExt);
