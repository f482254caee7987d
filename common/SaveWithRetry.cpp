/*
 * Turns a system error code into text and puts a failed save before the user with Retry and
 * Cancel.
 */
#include "common/SaveWithRetry.h"

#include "common/ResourceMessageBox.h"

std::string SaveErrorText(DWORD error)
{
    char* text = nullptr;
    // With ALLOCATE_BUFFER the function stores a new buffer's address in text, hence the cast and
    // the LocalFree after copying.
    DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
        MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), reinterpret_cast<char*>(&text), 0, nullptr);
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
