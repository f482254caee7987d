/*
 * Shows task-modal message boxes, driven by one settings object that the whole program shares. The
 * resource calls end in ResourceMessageBoxV, which runs the hook, loads and formats the string,
 * shows the box and, for a stop icon, asks whether to exit. ProductMessageBox takes the same path
 * without the string table or the question.
 */
#include "common/ResourceMessageBox.h"

#include "common/MessageText.h"

namespace {

MessageBoxSettings g_settings;

// The string buffer of the resource text and the formatted message: the
// string table's texts are at most 254 characters, the formatted text at
// most kMessageTextLimit.
constexpr int kStringBufferSize = 255;
constexpr std::size_t kTextBufferSize = kMessageTextLimit + 1;

// Asked anew for each box, so a changed language library takes effect at once; a null callback or
// a null result falls back to the program's module.
HINSTANCE ResourceModule()
{
    if (g_settings.resourceModule) {
        if (HINSTANCE module = g_settings.resourceModule())
            return module;
    }
    return GetModuleHandleA(nullptr);
}

const char* Caption()
{
    return g_settings.productName ? g_settings.productName : "";
}

void BeforeBox()
{
    if (g_settings.beforeBox)
        g_settings.beforeBox();
}

} // namespace

void SetMessageBoxSettings(const MessageBoxSettings& settings)
{
    g_settings = settings;
}

const MessageBoxSettings& GetMessageBoxSettings()
{
    return g_settings;
}

int ResourceMessageBoxV(UINT style, UINT stringId, va_list args)
{
    BeforeBox();
    // Taken after the hook, so a window that the hook closes does not become the owner.
    HWND owner = GetActiveWindow();

    char format[kStringBufferSize];
    if (LoadStringA(ResourceModule(), stringId, format, kStringBufferSize) <= 0) {
        char text[64];
        FormatMessageText(text, sizeof text, "------->  LoadString() failed.  #%u", stringId);
        return MessageBoxA(owner, text, Caption(), MB_TASKMODAL | MB_ICONSTOP);
    }

    char text[kTextBufferSize];
    FormatMessageTextV(text, sizeof text, format, args);
    int result = MessageBoxA(owner, text, Caption(), style | MB_TASKMODAL);

    // The icon is a number within the mask, not a single flag: MB_ICONEXCLAMATION (0x30) also
    // contains the bit of MB_ICONSTOP (0x10). The nested box has the question icon, so the
    // recursion ends after one level.
    if ((style & MB_ICONMASK) == MB_ICONSTOP) {
        if (ResourceMessageBox(MB_YESNO | MB_ICONQUESTION, g_settings.fatalQuestionId, Caption())
            == IDYES)
            PostQuitMessage(static_cast<int>(stringId));
    }
    // The owner may have been destroyed while the box was dispatching messages.
    if (owner && IsWindow(owner))
        SetFocus(owner);
    return result;
}

int ResourceMessageBox(UINT style, UINT stringId, ...)
{
    va_list args;
    va_start(args, stringId);
    int result = ResourceMessageBoxV(style, stringId, args);
    va_end(args);
    return result;
}

int ProductMessageBox(const char* text, UINT style)
{
    BeforeBox();
    HWND owner = GetActiveWindow();
    int result = MessageBoxA(owner, text ? text : "", Caption(), style | MB_TASKMODAL);
    if (owner && IsWindow(owner))
        SetFocus(owner);
    return result;
}

int ReportFileError(const char* path, int cause)
{
    return ResourceMessageBox(0, g_settings.fileErrorId, path ? path : "", FileErrorCauseText(cause));
}
