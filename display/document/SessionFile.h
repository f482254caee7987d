// The display session file (.QZD): an ini file read and written key by key.
#pragma once
#include <windows.h>
#include <string>
#include "common/EmulatorSettings.h"
#include "common/ProfileCopy.h"
#include "common/SessionConfig.h"
#include "display/document/SessionDefaults.h"

namespace SessionWriteMode {
constexpr int Whole = 0;
constexpr int HostLinkOnly = 1;
}  // namespace SessionWriteMode

// Fills the record from the file; every key the file lacks takes its
// missing-key default. FontCharSet and FontFamily are left as they were.
// Reading the key map stores the system keyboard in the program's settings.
void ReadSessionConfig(const char* path, SessionConfig* config, const char* defaultFace,
                       EmulatorSettings* settings);


// Mode 0 writes the whole record, mode 1 only HostLinkName. The keys go into
// a copy of the file that replaces it only when every write succeeded; on
// failure the original is untouched, FALSE is returned and *error holds the
// system error code. Every call also stamps [LastWrite] Time in
// settingsFile, the program's settings file.
BOOL WriteSessionConfig(int mode, const char* path, const SessionConfig* config, DWORD* error,
                        const char* settingsFile);

// The local time in the long date and time form of the stamp.
std::string LastWriteTimeText(time_t when);
