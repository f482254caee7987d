// The session sheet's Display page: cursor shape, field-separator character
// with its example, the host alarm (beep, sound file, flashing caption) and
// the hot spots. It only holds values; the sheet copies them in and out.
#pragma once

#include "common/HelpControls.h"
#include "common/TKXPropertyPage.h"
#include "platform/framework/CString.h"

class CPropDisp : public CTKXPropertyPage {
public:
    CPropDisp();
    ~CPropDisp() override;

    // "User  ID . . . . " and the character six times, into the example.
    void ShowSeparatorExample(char separator);

    CHelpStatic m_staticExample;
    int m_bAudibleBeep = 0;
    int m_nCursorShape = -1;  // 0 block, 1 underline
    int m_bBlinking = 0;
    int m_bFlashCaption = 0;
    int m_nSeparator = -1;  // 0 '|', 1 '.', 2 blank
    int m_bShowHotSpots = 0;
    CString m_strWavFile;
    int m_bEnableHotSpots = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnSeparatorVertical();
    afx_msg void OnSeparatorPeriod();
    afx_msg void OnSeparatorSpace();
    afx_msg void OnChanged();
    afx_msg void OnAudibleBeep();
    afx_msg void OnBrowse();

    DECLARE_MESSAGE_MAP()

private:
    void OnSeparator(char separator);
    void EnableWav();
};
