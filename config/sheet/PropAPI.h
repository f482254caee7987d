// The session sheet's API page: the VRX file-transfer switch, Windows
// HLLAPI with the session's one-letter short name, and the paste and drop
// options. It only holds values; the sheet copies them in and out.
#pragma once

#include "common/HelpControls.h"
#include "common/TKXPropertyPage.h"
#include "platform/framework/CString.h"

class CPropAPI : public CTKXPropertyPage {
public:
    CPropAPI();
    ~CPropAPI() override;

    CHelpComboBox m_comboPasteKey;
    CHelpComboBox m_comboShortName;
    int m_bVrx = 0;
    int m_bHllapi = 0;
    int m_bNoPasteBlank = 0;
    int m_nDropTarget = -1;  // 0 at the pointer, 1 at the cursor
    CString m_strShortName;  // one letter or empty
    int m_nPasteEOLKey = 0;  // HostKeyCode

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnSelchangeShortName();
    afx_msg void OnHllapi();
    afx_msg void OnSelchangePasteKey();

    DECLARE_MESSAGE_MAP()

private:
    void SelectShortName();
};
