// Asks where the driver disk is: the path of its driver list file (.QZI),
// offered from the last disk used, with a browse for the file.
#pragma once

#include "common/HelpDialog.h"

class CFindDriverDiskDlg : public CHelpDialog {
public:
    explicit CFindDriverDiskDlg(CWnd* parent = nullptr);
    ~CFindDriverDiskDlg() override;

    // IDOK only with the path of an existing file.
    CString m_strPath;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnBrowse();

    DECLARE_MESSAGE_MAP()
};
