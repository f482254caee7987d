// Saving a file with the retry rule of the session files: write, write
// again at once, then ask the user while the writes keep failing.
#pragma once
#include <windows.h>

#include <string>

// "Unable to save %s.\nError: (%ld) %s": the path, the code and its text.
constexpr UINT SaveFailedMessage = 6167;

// Shows that a save failed and asks what to do; IDRETRY writes again, any
// other answer gives up.
using SaveErrorPrompt = int (*)(const char* path, DWORD error);

// The system's US English text for the code, "Unknown error" without one.
std::string SaveErrorText(DWORD error);

// SaveFailedMessage with Retry and Cancel; the button pressed.
int ReportSaveError(const char* path, DWORD error);

// TRUE as soon as one write succeeds. Without a prompt nobody is asked:
// FALSE after the second failure, with the code in *error.
template <class Write>
BOOL SaveWithRetry(Write write, const char* path, SaveErrorPrompt prompt, DWORD* error)
{
    DWORD code = ERROR_SUCCESS;
    BOOL saved = write(&code) || write(&code);
    while (!saved && prompt && prompt(path, code) == IDRETRY)
        saved = write(&code);
    if (!saved && error)
        *error = code;
    return saved;
}
