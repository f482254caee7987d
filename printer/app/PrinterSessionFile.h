// The printer session file (.QZP): an ini file with a [Session] section for
// the window and device of the session and a [Printer] section for
// PrinterSettings, plus the stored device mode of the printer.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

#include "printer/app/PrinterSettings.h"

// The session fields of the display session record that a printer session
// file carries; the rest of that record is the display emulator's.
struct PrinterSessionPart {
    char HostLinkName[32];
    char ServerName[16];
    uint32_t Active;
    uint32_t Size;  // 3 when the window was closed maximised, else 1
    int32_t Left, Top, Width, Height;
};

constexpr int32_t kWindowPositionUnset = INT32_MIN;  // 0x80000000

// Where the default record file dump.qzs goes: the printer program's home
// directory when set, else the directory current when the program started.
struct RecordFileDirs {
    const char* homeDir;
    const char* startDir;
};

BOOL ReadSessionSection(const char* path, PrinterSessionPart* out);
BOOL ReadPrinterSection(const char* path, PrinterSettings* out, const RecordFileDirs& dirs);
BOOL ReadPrinterSession(const char* path, PrinterSessionPart* session, PrinterSettings* settings,
                        const RecordFileDirs& dirs);

// Writes the stored device mode keys; empty when there is no printer object.
using DevModeWriter = std::function<BOOL(const char* path)>;

BOOL WritePrinterSession(const char* path, const PrinterSessionPart* session,
                         const PrinterSettings* settings, DWORD* error,
                         const DevModeWriter& writeDevMode = {});

// Asked after the second and every later failed write: true to try again.
using SaveRetryPrompt = std::function<bool(const char* path, DWORD error)>;

BOOL SavePrinterSession(const char* path, const PrinterSessionPart* session,
                        const PrinterSettings* settings, const SaveRetryPrompt& askRetry,
                        const DevModeWriter& writeDevMode = {});

// The [Printer] DevModeSize and DevMode keys of a stored device mode.
BOOL WriteSessionDevModeKeys(const char* path, const void* devMode, uint32_t size);
// DevModeSize, 0 when missing; negative values are returned as they are.
int32_t ReadSessionDevModeSize(const char* path);
// The DevMode structure of exactly size bytes; FALSE when missing or invalid.
BOOL ReadSessionDevModeData(const char* path, void* out, uint32_t size);
