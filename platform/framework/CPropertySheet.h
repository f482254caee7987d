#pragma once
// A property sheet over the Win32 property-sheet API. DoModal makes the
// sheet modeless under a disabled owner and runs its own loop, asking
// ContinueModal before each message, so that a derived sheet can act once
// the window exists.
#include "platform/framework/CPropertyPage.h"

#include <vector>

class CPropertySheet : public CWnd {
public:
    explicit CPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
    explicit CPropertySheet(LPCSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);
    ~CPropertySheet() override;

    void AddPage(CPropertyPage* page);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    // The page shown now (the one to show first before the sheet exists).
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    BOOL SetActivePage(int index);

    // IDOK when the sheet was closed with OK, IDCANCEL otherwise, -1 when it
    // could not be made.
    virtual INT_PTR DoModal();
    // FALSE ends the modal loop; the default goes on while the sheet shows
    // a page.
    virtual BOOL ContinueModal();

    PROPSHEETHEADERA m_psh;

protected:
    // OK, Cancel and Apply come to OnCommand first however they are
    // pressed (a button, PSM_PRESSBUTTON, the close box), so that a derived
    // sheet can act on them or refuse them before the sheet's own handling.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    friend class CPropertyPage;
    static int CALLBACK SheetCallback(HWND hwnd, UINT message, LPARAM lParam);
    void Construct(CWnd* parent, UINT selectPage);

    std::vector<CPropertyPage*> m_pages;
    std::vector<PROPSHEETPAGEA> m_pageHeaders;
    CString m_strCaption;
    CWnd* m_pParentWnd = nullptr;
    INT_PTR m_nModalResult = IDCANCEL;
    bool m_bModalRunning = false;
};
