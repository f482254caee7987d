#pragma once
// One page of a property sheet, from a dialog template, over the Win32
// property-sheet API. Its PROPSHEETPAGE (m_psp) is public so that a derived
// page can change its flags before the sheet is made.
#include "platform/framework/CDialog.h"

#include <prsht.h>

class CPropertySheet;

class CPropertyPage : public CDialog {
public:
    CPropertyPage();
    explicit CPropertyPage(UINT templateId, UINT captionId = 0);

    // The page notifications. OnSetActive and OnKillActive return FALSE to
    // keep the page from being shown or left; OnApply FALSE keeps the sheet
    // open. The defaults exchange the data (OnKillActive) and call OnOK
    // (OnApply) and OnCancel (OnReset).
    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();
    virtual BOOL OnApply();
    virtual void OnReset();
    // Nothing by default: a page has no dialog to end.
    void OnOK() override;
    void OnCancel() override;

    void SetModified(BOOL changed = TRUE);
    // The sheet the page is in while its window exists, else nullptr.
    CPropertySheet* GetParentSheet() const;

    PROPSHEETPAGEA m_psp;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    friend class CPropertySheet;
    static INT_PTR CALLBACK PageDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void Construct(UINT templateId, UINT captionId);

    CString m_strCaption;
    CPropertySheet* m_pSheet = nullptr;
};
