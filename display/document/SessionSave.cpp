// The retry wrappers of the session writers.
#include "display/document/SessionSave.h"
#include "display/document/SessionFile.h"

BOOL SaveSessionConfig(const char* path, const SessionConfig* config, const char* settingsFile,
                       SaveErrorPrompt prompt, DWORD* error)
{
    // Each attempt runs the whole write again, including the stamp in the settings file. The
    // lambda holds references to this call's parameters, so it must not be kept after
    // SaveWithRetry returns.
    return SaveWithRetry(
        [&](DWORD* code) { return WriteSessionConfig(SessionWriteMode::Whole, path, config, code, settingsFile); },
        path, prompt, error);
}

BOOL SaveSessionHostLink(const char* path, const SessionConfig* config, const char* settingsFile,
                         SaveErrorPrompt prompt, DWORD* error)
{
    return SaveWithRetry(
        [&](DWORD* code) {
            // Retries work as above, but only HostLinkName changes.
            return WriteSessionConfig(SessionWriteMode::HostLinkOnly, path, config, code, settingsFile);
        },
        path, prompt, error);
}
