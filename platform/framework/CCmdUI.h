#pragma once
// The state of one user-interface item for a command (a menu item here; a
// toolbar button or status pane through the classes of those bars), handed
// to ON_UPDATE_COMMAND_UI handlers.
#include <windows.h>

class CCmdTarget;
class CWnd;

class CCmdUI {
public:
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL on = TRUE);
    virtual void SetCheck(int check = 1);  // 0 clear, 1 checked, 2 indeterminate
    virtual void SetRadio(BOOL on = TRUE);
    virtual void SetText(LPCSTR text);
    // Lets the next command target see the update too.

    // Asks target to update this item; when nothing handles the update and
    // disableIfNoHandler is set, enables the item only if a command handler
    // exists. TRUE when an update handler ran.
    BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    UINT m_nIndexMax = 0;
    HMENU m_hMenu = nullptr;   // the popup holding the item, for menu items
    CWnd* m_pOther = nullptr;  // the bar or control, for other items
    BOOL m_bEnableChanged = FALSE;
};
