// Saving session files with the retry rule: write, write again at once, then
// ask the user while the writes keep failing.
#pragma once
#include <windows.h>
#include "common/SaveWithRetry.h"
#include "common/SessionConfig.h"

// settingsFile is the program's settings file that every write stamps.
BOOL SaveSessionConfig(const char* path, const SessionConfig* config, const char* settingsFile,
                       SaveErrorPrompt prompt = ReportSaveError, DWORD* error = nullptr);
BOOL SaveSessionHostLink(const char* path, const SessionConfig* config, const char* settingsFile,
                         SaveErrorPrompt prompt = ReportSaveError, DWORD* error = nullptr);
