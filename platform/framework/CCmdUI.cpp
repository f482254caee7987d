/*
 * Applies an update handler's choices to a menu item, found by position, or else to the window in
 * m_pOther. DoUpdate starts the exchange: it passes this object through the target's OnCmdMsg, and
 * the handler calls back into Enable, SetCheck, SetRadio or SetText.
 */
#include "platform/framework/CCmdUI.h"

#include "platform/framework/CCmdTarget.h"
#include "platform/framework/CWnd.h"

void CCmdUI::Enable(BOOL on)
{
    if (m_hMenu)
        EnableMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
    else if (m_pOther && m_pOther->m_hWnd)
        m_pOther->EnableWindow(on);
    // Set for disabling too: it records that a decision was made, which DoUpdate then leaves
    // alone.
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int check)
{
    // A menu item has no third state, so 2 shows as checked.
    if (m_hMenu)
        CheckMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
    else if (m_pOther && m_pOther->m_hWnd)
        m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(check));
}

void CCmdUI::SetRadio(BOOL on)
{
    if (!m_hMenu) {
        SetCheck(on ? 1 : 0);
        return;
    }
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    // Type and state are written back whole, so they are read first to keep the item's other
    // flags.
    info.fMask = MIIM_FTYPE | MIIM_STATE;
    if (!GetMenuItemInfoA(m_hMenu, m_nIndex, TRUE, &info))
        return;
    info.fType = on ? (info.fType | MFT_RADIOCHECK) : (info.fType & ~MFT_RADIOCHECK);
    info.fState = on ? (info.fState | MFS_CHECKED) : (info.fState & ~MFS_CHECKED);
    SetMenuItemInfoA(m_hMenu, m_nIndex, TRUE, &info);
}

void CCmdUI::SetText(LPCSTR text)
{
    if (m_hMenu) {
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_STRING;
        info.dwTypeData = const_cast<LPSTR>(text ? text : "");
        SetMenuItemInfoA(m_hMenu, m_nIndex, TRUE, &info);
    } else if (m_pOther && m_pOther->m_hWnd) {
        m_pOther->SetWindowText(text);
    }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler)
{
    m_bEnableChanged = FALSE;
    const BOOL handled = target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    if (!handled && disableIfNoHandler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info = {nullptr};
        // Passing info makes this a query, so the command itself does not run.
        Enable(target->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
    }
    return handled;
}
