#pragma once
// The about box: product, company, version and legal notice.
#include "platform/framework/CDialog.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();
    BOOL OnInitDialog() override;
};
