/*
 * Answers help requests on a property page from one help map. OnInitDialog builds the map once the
 * controls exist, and OnHelp and OnContextMenu then use it, so a derived page that overrides
 * OnInitDialog must call this one.
 */
#include "common/TKXPropertyPage.h"

#include "common/ContextHelp.h"
#include "common/TKXPropertySheet.h"

BEGIN_MESSAGE_MAP(CTKXPropertyPage, CPropertyPage)
    ON_MESSAGE(WM_HELP, OnHelp)
    ON_MESSAGE(WM_CONTEXTMENU, OnContextMenu)
END_MESSAGE_MAP()

CTKXPropertyPage::CTKXPropertyPage() = default;

// The dialog template id serves as the help id too.
CTKXPropertyPage::CTKXPropertyPage(UINT templateId, UINT captionId)
    : CPropertyPage(templateId, captionId), m_nHelpId(templateId)
{
    m_psp.dwFlags &= ~static_cast<DWORD>(PSP_HASHELP);
}

CTKXPropertyPage::~CTKXPropertyPage() = default;

BOOL CTKXPropertyPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_helpMap.Build(m_hWnd, m_nHelpId);
    // The cast gives null for a sheet of another class, which then keeps its caption as it is.
    if (auto* sheet = dynamic_cast<CTKXPropertySheet*>(GetParentSheet()))
        sheet->EnsureContextHelp();
    return TRUE;
}

LRESULT CTKXPropertyPage::OnHelp(WPARAM, LPARAM lParam)
{
    RequestHelp(reinterpret_cast<const HELPINFO*>(lParam), m_helpMap);
    return 0;
}

LRESULT CTKXPropertyPage::OnContextMenu(WPARAM wParam, LPARAM)
{
    // A page's context menu opens help at once, without the ids box.
    OpenHelp(reinterpret_cast<HWND>(wParam), ApplicationHelpFile(), HELP_CONTEXTMENU, m_helpMap);
    return 0;
}
