// The printer session file (.QZP): an ini file with a [Session] section for
// the window and device of the session and a [Printer] section for
// PrinterSettings, plus the stored device mode of the printer. The session
// part is the display session's record, of which a printer session uses
// only the device and window fields.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

#include "common/SessionConfig.h"
#include "common/SaveWithRetry.h"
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

// Writes the stored device mode keys into the file at path (the copy that a
// write makes); empty when there is no printer object.
using DevModeWriter = std::function<BOOL(const char* path)>;

// Every key of both sections, then the device mode. The keys go into a copy
// of the file that replaces it only when every write succeeded; FALSE with
// the system error in *error otherwise, the original left as it was.
BOOL WritePrinterSession(const char* path, const SessionConfig* session,
                         const PrinterSettings* settings, DWORD* error,
                         const DevModeWriter& writeDevMode = {});

// A new printer session file, as the display emulator's configuration
// manager makes one: the [Session] keys and the [Printer] texts, without
// Condense, Record, RecordFile, MaxRetries, Margin and the device mode, which
// a first run takes with the reader's defaults. Keys it does not write stay
// as the file had them.
BOOL WritePrinterSessionConfig(const char* path, const SessionConfig* session,
                               const PrinterSettings* printer, DWORD* error);

// "Unable to save %s.\nError: %ld": the path and the system error code.
constexpr UINT PrinterSaveFailedMessage = 6072;

// PrinterSaveFailedMessage with Retry and Cancel; the button pressed.
int ReportPrinterSaveError(const char* path, DWORD error);

// WritePrinterSession with the retry rule: write, write again at once, then
// ask while the writes keep failing; TRUE as soon as one write succeeds.
BOOL SavePrinterSession(const char* path, const SessionConfig* session,
                        const PrinterSettings* settings, const DevModeWriter& writeDevMode = {},
                        SaveErrorPrompt prompt = ReportPrinterSaveError);

// WritePrinterSessionConfig with the display emulator's retry rule and its
// save-error prompt (SaveWithRetry, ReportSaveError).
BOOL SavePrinterSessionConfig(const char* path, const SessionConfig* session,
                              const PrinterSettings* printer, SaveErrorPrompt prompt = ReportSaveError,
                              DWORD* error = nullptr);

// The [Printer] DevModeSize and DevMode keys of a stored device mode.
BOOL WriteSessionDevModeKeys(const char* path, const void* devMode, uint32_t size);
// DevModeSize, 0 when missing; negative values are returned as they are.
int32_t ReadSessionDevModeSize(const char* path);
// The DevMode structure of exactly size bytes; FALSE when missing or invalid.
BOOL ReadSessionDevModeData(const char* path, void* out, uint32_t size);
