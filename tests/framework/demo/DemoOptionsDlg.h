#pragma once
#include "platform/framework/CDialog.h"

// The options dialog: every kind of data exchange the framework offers.
class DemoOptionsDlg : public CDialog {
public:
    explicit DemoOptionsDlg(CWnd* parent);

    CString m_name;
    int m_count = 0;
    int m_enabled = 0;
    int m_mode = 0;
    int m_color = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
