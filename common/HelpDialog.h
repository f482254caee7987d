// The dialog base with context help: the question-mark button, F1 and the
// context menu open the help file at the topic of the control concerned,
// through the help map built from the dialog's own controls.
#pragma once

#include "common/HelpMap.h"

#include "platform/framework/CDialog.h"

class CHelpDialog : public CDialog {
public:
    explicit CHelpDialog(UINT templateId, CWnd* parent = nullptr);
    ~CHelpDialog() override;

    BOOL OnInitDialog() override;

    const HelpMap& GetHelpMap() const { return m_helpMap; }

protected:
    afx_msg LRESULT OnHelp(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnContextMenu(WPARAM wParam, LPARAM lParam);

    HelpMap m_helpMap;
    UINT m_nHelpId;

    DECLARE_MESSAGE_MAP()
};
