/*
 * Both ways of sending end in the path's SendHostKey and return its result; a menu command is
 * first turned into its host-key code.
 */
#include "display/keyboard/ViewHostKeys.h"

#include "display/api/ApiMessages.h"

#include "display/keyboard/HostKeyTables.h"
#include "resources/kolvarin/KolvarinIds.h"

const char HostUpdateMessageName[] = "QMRStr:QuorvinHostUpdate";

bool IsHostKeyCommand(UINT id)
{
    return (id >= ID_HOSTKEY_FIRST && id <= ID_HOSTKEY_LAST) || (id >= ID_KEYPAD_FIRST && id <= ID_KEYPAD_LAST);
}

int SendViewHostKey(HostKeyPath& path, UINT code, HWND view)
{
    int result = path.SendHostKey(code);
    // Posted, not sent, so the view handles it later from its message queue, whatever the result
    // was.
    if (KeyNeedsScreenRead(code) && view)
        PostMessageA(view, ApiMessages().HostUpdate, 1, 0);
    return result;
}

int SendHostKeyCommand(HostKeyPath& path, UINT id, HWND view)
{
    // An id inside the ranges but without a table row also gives 0 and is refused.
    HostKeyCode code = IsHostKeyCommand(id) ? CommandToHostKey(static_cast<int>(id)) : 0;
    if (code == 0)
        return HostKeyPath::InvalidCode;
    return SendViewHostKey(path, code, view);
}
