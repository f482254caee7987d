// "Connection Problem": Close and Reuse end the dialog with their own ids,
// Cancel with IDCANCEL.
#pragma once

#include "common/HelpDialog.h"

class CConnectionProblemDlg : public CHelpDialog {
public:
    explicit CConnectionProblemDlg(CWnd* parent = nullptr);
    ~CConnectionProblemDlg() override;

protected:
    afx_msg void OnClose();
    afx_msg void OnReuse();

    DECLARE_MESSAGE_MAP()
};
