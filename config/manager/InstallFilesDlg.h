// The progress window of a driver installation: the file being copied and
// where it goes. It runs modeless while the copy runs inside a button
// handler, so it is repainted by hand after every change.
#pragma once

#include "common/HelpDialog.h"

class CInstallFilesDlg : public CHelpDialog {
public:
    explicit CInstallFilesDlg(CWnd* parent = nullptr);
    ~CInstallFilesDlg() override;

    BOOL Create(CWnd* parent = nullptr);
    // Shows both paths at once.
    void ShowCopy(const CString& from, const CString& to);

    CString m_strTo;
    CString m_strFrom;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
