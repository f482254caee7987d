// The session sheet's General page: program-wide options of the display
// emulator, not of the session: the language of menus and dialogs, the home
// directory of session files, what happens at start, and the Explorer
// extension. The language and home directory are also written to the
// printer emulator's settings file, so that both programs agree.
#pragma once

#include "common/HelpControls.h"
#include "common/TKXPropertyPage.h"
#include "platform/framework/CString.h"

class CPropGen : public CTKXPropertyPage {
public:
    CPropGen();
    ~CPropGen() override;

    // The sheet's OK; sets `languageChanged` to 1 when another language was
    // chosen (never clears it). FALSE keeps the sheet open.
    BOOL ApplyGeneral(int& languageChanged);

    int m_bInitialised = 0;
    int m_nLanguageAtOpen = 1;
    CHelpComboBox m_comboLanguage;
    int m_bOpenLast = 0;
    int m_bConnectLast = 0;
    CString m_strHomeDir;
    int m_bExplorerExtension = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnOpenLast();

    DECLARE_MESSAGE_MAP()

private:
    void EnableReconnect();
};
