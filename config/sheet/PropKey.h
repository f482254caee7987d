// The session sheet's Keyboard page: for each 5250 host key, the first two
// PC key combinations that send it, each set by pressing it in the
// key-capture dialog. The page edits its own copy of the session's map,
// which the sheet copies in before it opens and out after OK or Apply.
#pragma once

#include "common/HelpControls.h"
#include "common/TKXPropertyPage.h"
#include "display/keyboard/KeyboardMap.h"

class CPropKey : public CTKXPropertyPage {
public:
    CPropKey();
    ~CPropKey() override;

    BOOL OnInitDialog() override;

    // The index of the host-key table row the selected line names; -1 without
    // a selection.
    int GetSelectedHostKey();
    void RefreshAssignments();

    KeyboardMap m_keyMap{};
    CHelpEdit m_editSecond;
    CHelpEdit m_editFirst;
    CHelpListBox m_listHostKeys;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnSetFirst();
    afx_msg void OnSetSecond();
    afx_msg void OnCopyFrom();
    afx_msg void OnDefault();

    DECLARE_MESSAGE_MAP()

private:
    void OnSet(UINT buttonId);
    // The code of the selected host key; 0 without a selection.
    HostKeyCode SelectedCode();
    void SelectFirstAndRefresh();
};
