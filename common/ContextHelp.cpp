/*
 * Shows the help IDs behind a dialog control in a message box when an ini setting asks for it, and
 * opens WinHelp with a dialog's help map through a replaceable function pointer. ShowHelpIds and
 * OpenHelp don't call each other.
 */
#include "common/ContextHelp.h"

#include "common/MessageText.h"
#include "common/ResourceMessageBox.h"

namespace {

BOOL CallSystemWinHelp(HWND window, const char* helpFile, UINT command, ULONG_PTR data)
{
    return WinHelpA(window, helpFile, command, data);
}

WinHelpCall g_winHelp = CallSystemWinHelp;

} // namespace

int ReadDisplayHelpIds()
{
    return static_cast<int>(GetPrivateProfileIntA("Main", "DisplayHelpIDs", 0, "kolvarin.ini"));
}

std::string HelpIdsText(const HelpMap& map, int controlId, UINT command)
{
    char text[kMessageTextLimit + 1];
    DWORD helpId = map.Find(controlId);
    // Zero means unlisted. Otherwise the high word is the dialog and the low word the control:
    // 0x006503E9 gives dialog 101, control 1001.
    if (helpId) {
        int dialog = HIWORD(helpId);
        int control = LOWORD(helpId);
        long data = static_cast<long>(helpId);
        FormatMessageText(text, sizeof text,
                          "Context Help IDs\nDialog = %d (%X)\nControl = %d (%X)\n"
                          "Data = %ld (%lX)\nCommand = %d (%X)",
                          dialog, dialog, control, control, data, data,
                          static_cast<int>(command), command);
    } else {
        FormatMessageText(text, sizeof text, "Context Help IDs\nUnlisted help ID for\nControl = %d",
                          controlId);
    }
    return text;
}

BOOL ShowHelpIds(const HELPINFO* info, const HelpMap& map, UINT command)
{
    int displayIds = ReadDisplayHelpIds();
    if (!info)
        return FALSE;
    // Controls without an ID of their own carry -1, which reads as 0xFFFF when kept in 16 bits.
    if (info->iCtrlId == -1 || info->iCtrlId == 0xFFFF)
        return FALSE;
    // With the display off, TRUE is returned without a box, the same result as OK.
    if (displayIds == 0)
        return TRUE;
    std::string text = HelpIdsText(map, info->iCtrlId, command);
    return ProductMessageBox(text.c_str(), MB_OKCANCEL) == IDOK;
}

void SetWinHelpCall(WinHelpCall call)
{
    // Null restores the system call, so g_winHelp is never null.
    g_winHelp = call ? call : CallSystemWinHelp;
}

BOOL OpenHelp(HWND window, const char* helpFile, UINT command, const HelpMap& map)
{
    return g_winHelp(window, helpFile, command, reinterpret_cast<ULONG_PTR>(map.Data()));
}
