/*
 * Builds the help map when the dialog starts, then answers WM_HELP and WM_CONTEXTMENU from it. The
 * template id doubles as the dialog's help id.
 */
#include "common/HelpDialog.h"

#include "common/ContextHelp.h"

BEGIN_MESSAGE_MAP(CHelpDialog, CDialog)
    ON_MESSAGE(WM_HELP, OnHelp)
    ON_MESSAGE(WM_CONTEXTMENU, OnContextMenu)
END_MESSAGE_MAP()

CHelpDialog::CHelpDialog(UINT templateId, CWnd* parent) : CDialog(templateId, parent), m_nHelpId(templateId) {}

CHelpDialog::~CHelpDialog() = default;

BOOL CHelpDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Needs the controls to exist already; one created later is not in the map.
    m_helpMap.Build(m_hWnd, m_nHelpId);
    SetWindowLongA(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(GetExStyle() | WS_EX_CONTEXTHELP));
    return TRUE;
}

LRESULT CHelpDialog::OnHelp(WPARAM, LPARAM lParam)
{
    RequestHelp(reinterpret_cast<const HELPINFO*>(lParam), m_helpMap);
    return 0;
}

LRESULT CHelpDialog::OnContextMenu(WPARAM wParam, LPARAM)
{
    HWND window = reinterpret_cast<HWND>(wParam);
    HELPINFO info = MakeWindowHelpInfo(window);
    // The help file opens only when ShowHelpIds returns nonzero.
    if (ShowHelpIds(&info, m_helpMap, HELP_CONTEXTMENU))
        OpenHelp(window, ApplicationHelpFile(), HELP_CONTEXTMENU, m_helpMap);
    return 0;
}
