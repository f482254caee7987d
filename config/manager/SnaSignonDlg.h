// The sign-on data of one SNA Server system: its name, user id, password
// and whether to prompt when connecting. The caller sets the members, runs
// DoModal and reads them back after IDOK.
#pragma once

#include "common/HelpDialog.h"

class CSnaSignonDlg : public CHelpDialog {
public:
    explicit CSnaSignonDlg(CWnd* parent = nullptr);
    ~CSnaSignonDlg() override;

    CString m_Password;
    CString m_SystemName;
    CString m_UserID;
    int m_Prompt = 1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnChangeSystemName();

    DECLARE_MESSAGE_MAP()
};
