#pragma once
// A dialog from a resource template, modal (DoModal) or modeless (Create),
// with data exchange between its controls and member variables.
#include "platform/framework/CWnd.h"

class CDataExchange;

class CDialog : public CWnd {
public:
    CDialog();
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    explicit CDialog(LPCSTR templateName, CWnd* parent = nullptr);

    // IDOK, IDCANCEL or EndDialog's value; -1 when the dialog could not be made.
    virtual INT_PTR DoModal();
    virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
    virtual BOOL Create(LPCSTR templateName, CWnd* parent = nullptr);
    void EndDialog(int result);

    // Controls to members (TRUE, with validation) or members to controls.
    // FALSE when a value was refused; the user has been told and the
    // control has the focus.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    BOOL PreTranslateMessage(MSG* msg) override;

    void GotoDlgCtrl(CWnd* control);

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

    LPCSTR m_lpszTemplateName = nullptr;
    CWnd* m_pParentWnd = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    // The template and the module it is in; nullptr when there is none.
    LPCDLGTEMPLATEA LoadTemplate(HINSTANCE& module) const;
    HWND OwnerWindow() const;

    BOOL m_bModal = FALSE;
};
