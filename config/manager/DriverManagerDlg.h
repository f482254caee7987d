// "New Connection Method": the connection-method drivers installed in the
// session server, with the commands that add a driver from a driver disk,
// remove one, add a connection method (card) to one and set who may start
// its Windows NT services.
#pragma once

#include <cstdint>

#include "common/HelpControls.h"
#include "common/HelpDialog.h"

class CDriverManagerDlg : public CHelpDialog {
public:
    static constexpr int kMaxDrivers = 20;

    explicit CDriverManagerDlg(CWnd* parent = nullptr);
    ~CDriverManagerDlg() override;

    BOOL m_bSecurity = FALSE;
    uint32_t m_drivers[kMaxDrivers] = {};
    // The session file written for a new driver's first device; the
    // start-up opens it.
    CString m_strOpenFile;
    CHelpListBox m_list;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnAddDriver();
    afx_msg void OnRemoveDriver();
    afx_msg void OnAddCard();
    afx_msg void OnSecurity();
    afx_msg void OnSelChangeDrivers();

    DECLARE_MESSAGE_MAP()

private:
    void FillDriverList();
    // The driver of the selected line, 0 when none is selected.
    uint32_t SelectedDriver() const;
    // Tells the parent (an open configuration manager) to rebuild its tree.
    void SendRefresh();
};
