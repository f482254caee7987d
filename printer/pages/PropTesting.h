// The Testing page: the test dumps (translated or hex) and the record mode
// with its record file.
#pragma once

#include "common/TKXPropertyPage.h"

class CPropTesting : public CTKXPropertyPage {
public:
    CPropTesting();

    BOOL OnInitDialog() override;
    void UpdateTestingControls();

    int testMode = 0;
    // -1 none, 0 translate, 1 hex.
    int testFormat = -1;
    int record = 0;
    CString recordFile;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnSwitchClicked();
    afx_msg void OnBrowse();
    DECLARE_MESSAGE_MAP()
};
