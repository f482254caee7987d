// The retry wrappers of the session writers.
#include "display/document/SessionSave.h"
#include "common/ResourceMessageBox.h"
#include "display/document/SessionFile.h"

std::string SaveErrorText(DWORD error)
{
    char* text = nullptr;
    DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                      FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, error, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                                  reinterpret_cast<char*>(&text), 0, nullptr);
    if (length == 0 || !text)
        return "Unknown error";
    std::string result(text, length);
    LocalFree(text);
    return result;
}

int ReportSaveError(const char* path, DWORD error)
{
    std::string text = SaveErrorText(error);
    return ResourceMessageBox(MB_RETRYCANCEL, SaveFailedMessage, path, static_cast<long>(error), text.c_str());
}

BOOL SaveSessionConfig(const char* path, const SessionConfig* config, const char* settingsFile,
                       SaveErrorPrompt prompt, DWORD* error)
{
    return SaveWithRetry(
        [&](DWORD* code) { return WriteSessionConfig(SessionWriteMode::Whole, path, config, code, settingsFile); },
        path, prompt, error);
}

BOOL SaveSessionHostLink(const char* path, const SessionConfig* config, const char* settingsFile,
                         SaveErrorPrompt prompt, DWORD* error)
{
    return SaveWithRetry(
        [&](DWORD* code) {
            return WriteSessionConfig(SessionWriteMode::HostLinkOnly, path, config, code, settingsFile);
        },
        path, prompt, error);
}
