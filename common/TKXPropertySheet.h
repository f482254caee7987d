// The property-sheet base with context help: the caption's question-mark
// button once the sheet's window exists, no Help button, and help requests
// passed on to the page shown.
#pragma once

#include "platform/framework/CPropertySheet.h"

class CTKXPropertySheet : public CPropertySheet {
public:
    explicit CTKXPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT firstPage = 0);
    ~CTKXPropertySheet() override;

    // Adds WS_EX_CONTEXTHELP once, when the window exists.
    void EnsureContextHelp();
    BOOL ContinueModal() override;

protected:
    afx_msg LRESULT OnHelp(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnContextMenu(WPARAM wParam, LPARAM lParam);

    BOOL m_bContextHelpAdded = FALSE;

    DECLARE_MESSAGE_MAP()
};
