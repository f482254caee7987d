/*
 * Walks a toolbar's buttons by index and sets or clears TBSTATE_WRAP so that rows break where
 * WrapsAfter says.
 */
#include "common/ToolbarWrap.h"

#include <commctrl.h>

void ApplyToolbarWrap(HWND toolbar, int columns)
{
    if (!toolbar)
        return;
    if (columns < 1)
        columns = 1;
    int count = static_cast<int>(SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        TBBUTTONINFOA info{};
        info.cbSize = sizeof info;
        info.dwMask = TBIF_BYINDEX | TBIF_STATE;
        if (SendMessageA(toolbar, TB_GETBUTTONINFOA, i, reinterpret_cast<LPARAM>(&info)) < 0)
            continue;
        // Starting from the button's own state keeps its other bits, such as enabled or checked.
        // With 3 columns, indexes 2 and 5 get the wrap bit.
        BYTE state = info.fsState;
        if (WrapsAfter(i, columns))
            state |= TBSTATE_WRAP;
        else
            state &= static_cast<BYTE>(~TBSTATE_WRAP);
        if (state != info.fsState) {
            info.fsState = state;
            SendMessageA(toolbar, TB_SETBUTTONINFOA, i, reinterpret_cast<LPARAM>(&info));
        }
    }
}
