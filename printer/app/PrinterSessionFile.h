// The printer session file (.QZP): an ini file with a [Session] section for
// the window and device of the session and a [Printer] section for
// PrinterSettings, plus the stored device mode of the printer. The session
// part is the display session's record, of which a printer session uses
// only the device and window fields.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

#include "display/document/SessionConfig.h"
#include "printer/app/PrinterSettings.h"

// Where the default record file dump.qzs goes: the printer program's home
// directory when set, else the directory current when the program started.
struct RecordFileDirs {
    const char* homeDir;
    const char* startDir;
};

BOOL ReadSessionSection(const char* path, SessionConfig* out);
BOOL ReadPrinterSection(const char* path, PrinterSettings* out, const RecordFileDirs& dirs);
BOOL ReadPrinterSession(const char* path, SessionConfig* session, PrinterSettings* settings,
                        const RecordFileDirs& dirs);

// Writes the stored device mode keys; empty when there is no printer object.
using DevModeWriter = std::function<BOOL(const char* path)>;

BOOL WritePrinterSession(const char* path, const SessionConfig* session,
                         const PrinterSettings* settings, DWORD* error,
                         const DevModeWriter& writeDevMode = {});

// Asked after the second and every later failed write: true to try again.
using SaveRetryPrompt = std::function<bool(const char* path, DWORD error)>;

BOOL SavePrinterSession(const char* path, const SessionConfig* session,
                        const PrinterSettings* settings, const SaveRetryPrompt& askRetry,
                        const DevModeWriter& writeDevMode = {});

// The [Printer] DevModeSize and DevMode keys of a stored device mode.
BOOL WriteSessionDevModeKeys(const char* path, const void* devMode, uint32_t size);
// DevModeSize, 0 when missing; negative values are returned as they are.
int32_t ReadSessionDevModeSize(const char* path);
// The DevMode structure of exactly size bytes; FALSE when missing or invalid.
BOOL ReadSessionDevModeData(const char* path, void* out, uint32_t size);
