/*
 * Adds the question-mark button to a property sheet and hands help messages to the page in front,
 * which owns the help map. The button needs an existing window, so EnsureContextHelp is called
 * from both ContinueModal and CTKXPropertyPage's OnInitDialog, and a flag lets the first call that
 * finds a window do the work.
 */
#include "common/TKXPropertySheet.h"

#include <commctrl.h>

BEGIN_MESSAGE_MAP(CTKXPropertySheet, CPropertySheet)
    ON_MESSAGE(WM_HELP, OnHelp)
    ON_MESSAGE(WM_CONTEXTMENU, OnContextMenu)
END_MESSAGE_MAP()

CTKXPropertySheet::CTKXPropertySheet(UINT captionId, CWnd* parent, UINT firstPage)
    : CPropertySheet(captionId, parent, firstPage)
{
    m_psh.dwFlags &= ~static_cast<DWORD>(PSH_HASHELP);
}

CTKXPropertySheet::~CTKXPropertySheet() = default;

void CTKXPropertySheet::EnsureContextHelp()
{
    // Without a window the flag stays unset, so a later call can still add the style.
    if (m_bContextHelpAdded || !m_hWnd)
        return;
    SetWindowLongA(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(GetExStyle() | WS_EX_CONTEXTHELP));
    // The caption's buttons change with the style.
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    m_bContextHelpAdded = TRUE;
}

BOOL CTKXPropertySheet::ContinueModal()
{
    EnsureContextHelp();
    return CPropertySheet::ContinueModal();
}

LRESULT CTKXPropertySheet::OnHelp(WPARAM wParam, LPARAM lParam)
{
    // With no current page the request is dropped.
    if (HWND page = PropSheet_GetCurrentPageHwnd(m_hWnd))
        ::SendMessageA(page, WM_HELP, wParam, lParam);
    return 0;
}

LRESULT CTKXPropertySheet::OnContextMenu(WPARAM wParam, LPARAM lParam)
{
    if (HWND page = PropSheet_GetCurrentPageHwnd(m_hWnd))
        ::SendMessageA(page, WM_CONTEXTMENU, wParam, lParam);
    return 0;
}
