/*
 * Sets up one page of a property sheet and turns the sheet's notifications into virtual calls on
 * the page object. PageDlgProc ties the object to its window at WM_INITDIALOG, through the pointer
 * that the sheet's DoModal stored in the page header. From then on OnNotify calls the handlers and
 * passes their answers back, and applying or resetting also sets the sheet's modal result.
 */
#include "platform/framework/CPropertyPage.h"

#include "platform/framework/AfxGlobals.h"
#include "platform/framework/CPropertySheet.h"

#include <commctrl.h>

CPropertyPage::CPropertyPage()
{
    Construct(0, 0);
}

CPropertyPage::CPropertyPage(UINT templateId, UINT captionId)
{
    Construct(templateId, captionId);
}

void CPropertyPage::Construct(UINT templateId, UINT captionId)
{
    m_lpszTemplateName = templateId ? MAKEINTRESOURCEA(templateId) : nullptr;
    m_psp = PROPSHEETPAGEA{};
    m_psp.dwSize = sizeof m_psp;
    // Pages offer the Help button unless they say otherwise.
    m_psp.dwFlags = PSP_HASHELP;
    m_psp.pszTemplate = m_lpszTemplateName;
    if (captionId && m_strCaption.LoadString(captionId)) {
        // The title points into m_strCaption, so it holds only as long as that string is left
        // unchanged.
        m_psp.pszTitle = m_strCaption;
        m_psp.dwFlags |= PSP_USETITLE;
    }
}

INT_PTR CALLBACK CPropertyPage::PageDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    // The sheet made the page's window; from here on its messages go
    // through the page object, WM_INITDIALOG first.
    auto* sheetPage = reinterpret_cast<const PROPSHEETPAGEA*>(lParam);
    auto* page = reinterpret_cast<CPropertyPage*>(sheetPage->lParam);
    if (!page || !page->SubclassWindow(hwnd))
        return TRUE;
    return AfxCallWndProc(page, hwnd, message, wParam, lParam);
}

BOOL CPropertyPage::OnSetActive()
{
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    return UpdateData(TRUE);
}

BOOL CPropertyPage::OnApply()
{
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset()
{
    OnCancel();
}

void CPropertyPage::OnOK() {}
void CPropertyPage::OnCancel() {}

void CPropertyPage::SetModified(BOOL changed)
{
    HWND sheet = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
    if (sheet)
        ::SendMessageA(sheet, changed ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

CPropertySheet* CPropertyPage::GetParentSheet() const
{
    // m_pSheet is set for all pages when DoModal starts, but a page's window is made only when the
    // page is first needed, so the window is what counts here.
    return m_hWnd ? m_pSheet : nullptr;
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    switch (header->code) {
    case PSN_SETACTIVE:
        *result = OnSetActive() ? 0 : -1;
        break;
    // The sheet reads TRUE as a refusal to leave the page, so the handler's answer is inverted.
    // For PSN_SETACTIVE, 0 accepts and -1 sends the sheet to another page.
    case PSN_KILLACTIVE:
        *result = OnKillActive() ? FALSE : TRUE;
        break;
    case PSN_APPLY: {
        const BOOL ok = OnApply();
        *result = ok ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
        // The notification's own lParam is TRUE for OK and FALSE for Apply, so Apply leaves the
        // modal result as it was.
        if (ok && m_pSheet && reinterpret_cast<PSHNOTIFY*>(lParam)->lParam)
            m_pSheet->m_nModalResult = IDOK;
        break;
    }
    case PSN_RESET:
        OnReset();
        if (m_pSheet)
            m_pSheet->m_nModalResult = IDCANCEL;
        *result = 0;
        break;
    default:
        return CDialog::OnNotify(wParam, lParam, result);
    }
    // A dialog answers notifications through its message result as well.
    SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, *result);
    return TRUE;
}
