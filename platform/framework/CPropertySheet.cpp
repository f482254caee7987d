/*
 * Runs a set of pages as a modal dialog on top of a modeless Win32 property sheet. DoModal builds
 * the page headers, makes the sheet, attaches this object to its window and pumps messages until
 * ContinueModal returns FALSE or the program quits. Meanwhile OnWndMsg turns button presses into
 * WM_COMMAND, and the pages write m_nModalResult as they are applied or reset. DoModal returns
 * that value once the window is destroyed.
 */
#include "platform/framework/CPropertySheet.h"

#include "platform/framework/AfxGlobals.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/FrameworkIds.h"

#include <commctrl.h>

namespace {

// The sheet that PropertySheet is making on this thread, for its callback.
thread_local CPropertySheet* t_sheetInit = nullptr;

}  // namespace

CPropertySheet::CPropertySheet(UINT captionId, CWnd* parent, UINT selectPage)
{
    m_strCaption.LoadString(captionId);
    Construct(parent, selectPage);
}

CPropertySheet::CPropertySheet(LPCSTR caption, CWnd* parent, UINT selectPage)
{
    m_strCaption = caption ? caption : "";
    Construct(parent, selectPage);
}

CPropertySheet::~CPropertySheet()
{
    if (m_hWnd)
        DestroyWindow();
}

void CPropertySheet::Construct(CWnd* parent, UINT selectPage)
{
    m_pParentWnd = parent;
    m_psh = PROPSHEETHEADERA{};
    m_psh.dwSize = sizeof m_psh;
    // Sheets offer the Help button unless they say otherwise.
    m_psh.dwFlags = PSH_PROPSHEETPAGE | PSH_USECALLBACK | PSH_HASHELP;
    m_psh.nStartPage = selectPage;
}

void CPropertySheet::AddPage(CPropertyPage* page)
{
    // Only the pointer is kept: the page stays the caller's and must outlive DoModal. A null page
    // is left out because DoModal dereferences each entry.
    if (page)
        m_pages.push_back(page);
}

CPropertyPage* CPropertySheet::GetPage(int index) const
{
    return index >= 0 && index < GetPageCount() ? m_pages[static_cast<size_t>(index)] : nullptr;
}

int CPropertySheet::GetActiveIndex() const
{
    if (!m_hWnd)
        return static_cast<int>(m_psh.nStartPage);
    // The sheet names its current page by window, so the index is found by comparing that with the
    // windows attached in PageDlgProc.
    HWND current = PropSheet_GetCurrentPageHwnd(m_hWnd);
    for (int i = 0; i < GetPageCount(); ++i) {
        if (m_pages[static_cast<size_t>(i)]->m_hWnd == current)
            return i;
    }
    return -1;
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    return GetPage(GetActiveIndex());
}

BOOL CPropertySheet::SetActivePage(int index)
{
    if (index < 0 || index >= GetPageCount())
        return FALSE;
    if (!m_hWnd) {
        m_psh.nStartPage = static_cast<UINT>(index);
        return TRUE;
    }
    return PropSheet_SetCurSel(m_hWnd, nullptr, index) ? TRUE : FALSE;
}

int CALLBACK CPropertySheet::SheetCallback(HWND hwnd, UINT message, LPARAM)
{
    // This message arrives while PropertySheetA is still running and brings no pointer to the
    // object, hence the thread's variable. It is cleared first so that it serves one sheet only.
    if (message == PSCB_INITIALIZED && t_sheetInit) {
        CPropertySheet* sheet = t_sheetInit;
        t_sheetInit = nullptr;
        sheet->SubclassWindow(hwnd);
    }
    return 0;
}

BOOL CPropertySheet::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    int command = 0;
    if (message == PSM_PRESSBUTTON) {
        switch (wParam) {
        case PSBTN_OK: command = IDOK; break;
        case PSBTN_CANCEL: command = IDCANCEL; break;
        case PSBTN_APPLYNOW: command = ID_APPLY_NOW; break;
        default: break;
        }
    } else if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE) {
        // Windows uses the low four bits of the system command itself, so they are masked off
        // above: 0xF063 still counts as SC_CLOSE, 0xF060.
        command = IDCANCEL;
    }
    if (command) {
        // A hidden or disabled button cannot be pressed by any road.
        HWND button = ::GetDlgItem(m_hWnd, command);
        // Cancel goes through whatever the state of its button, so the sheet can still be closed.
        // OK and Apply need a visible, enabled button.
        if (command == IDCANCEL || (button && ::IsWindowVisible(button) && ::IsWindowEnabled(button)))
            ::SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), reinterpret_cast<LPARAM>(button));
        *result = 0;
        return TRUE;
    }
    return CWnd::OnWndMsg(message, wParam, lParam, result);
}

BOOL CPropertySheet::ContinueModal()
{
    // A modeless sheet does not destroy itself on OK or Cancel. It reports a null current page
    // instead, and that is the sign for DoModal to end the loop and destroy it.
    return m_bModalRunning && m_hWnd && PropSheet_GetCurrentPageHwnd(m_hWnd) != nullptr;
}

INT_PTR CPropertySheet::DoModal()
{
    if (m_hWnd || m_pages.empty())
        return -1;

    HWND owner = m_pParentWnd ? m_pParentWnd->m_hWnd : GetActiveWindow();
    if (!owner) {
        CWinApp* app = AfxGetApp();
        if (app && app->m_pMainWnd)
            owner = app->m_pMainWnd->m_hWnd;
    }

    m_pageHeaders.clear();
    for (CPropertyPage* page : m_pages) {
        // Set before the sheet is made, because page notifications can arrive during
        // PropertySheetA and use it.
        page->m_pSheet = this;
        // The copy is made on each run, so changes to the page's public m_psp count, while the
        // template's module, dialog procedure and object pointer are always filled in here.
        PROPSHEETPAGEA header = page->m_psp;
        header.hInstance = AfxFindResourceHandle(header.pszTemplate, reinterpret_cast<LPCSTR>(RT_DIALOG));
        header.pfnDlgProc = &CPropertyPage::PageDlgProc;
        header.lParam = reinterpret_cast<LPARAM>(page);
        m_pageHeaders.push_back(header);
    }
    // m_psh is public, so the flags this function depends on are set again. PSH_MODELESS makes
    // PropertySheetA return the window instead of running a loop of its own.
    m_psh.dwFlags |= PSH_PROPSHEETPAGE | PSH_USECALLBACK | PSH_MODELESS;
    m_psh.hwndParent = owner;
    m_psh.hInstance = AfxGetResourceHandle();
    m_psh.pszCaption = m_strCaption;
    m_psh.nPages = static_cast<UINT>(m_pageHeaders.size());
    m_psh.ppsp = m_pageHeaders.data();
    m_psh.pfnCallback = &CPropertySheet::SheetCallback;
    if (m_psh.nStartPage >= m_psh.nPages)
        m_psh.nStartPage = 0;

    // Closing the sheet without a successful OK leaves this value as the result.
    m_nModalResult = IDCANCEL;
    t_sheetInit = this;
    HWND sheet = reinterpret_cast<HWND>(PropertySheetA(&m_psh));
    t_sheetInit = nullptr;
    if (!sheet || sheet == reinterpret_cast<HWND>(-1)) {
        for (CPropertyPage* page : m_pages)
            page->m_pSheet = nullptr;
        return -1;
    }
    // Attaches the window here if the callback has not already done so.
    if (!m_hWnd)
        SubclassWindow(sheet);

    // The owner is enabled afterwards only if it was enabled before, so a window that something
    // else had disabled stays disabled.
    const bool ownerEnabled = owner && ::IsWindowEnabled(owner);
    if (ownerEnabled)
        ::EnableWindow(owner, FALSE);
    m_bModalRunning = true;
    MSG msg;
    while (ContinueModal()) {
        BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got <= 0) {
            // WM_QUIT belongs to the program's own loop.
            PostQuitMessage(got == 0 ? static_cast<int>(msg.wParam) : 0);
            break;
        }
        // A message the sheet has taken as dialog input, such as a Tab key, must not be dispatched
        // a second time.
        if (!PropSheet_IsDialogMessage(sheet, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    m_bModalRunning = false;
    // The owner is enabled before the sheet is destroyed, so that activation returns to it and not
    // to another program's window.
    if (ownerEnabled) {
        ::EnableWindow(owner, TRUE);
        ::SetActiveWindow(owner);
    }
    DestroyWindow();
    for (CPropertyPage* page : m_pages)
        page->m_pSheet = nullptr;
    return m_nModalResult;
}
