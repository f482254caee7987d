// Who may start one Windows NT kernel-driver service of a connection
// method: administrators only, the product's local group, or everyone. The
// OK button writes the rights itself.
#pragma once

#include "common/HelpControls.h"
#include "common/HelpDialog.h"

// The two rights calls the dialog makes; tests replace them, since the
// service manager of a test system keeps no rights to read back.
struct ServiceRightsCalls {
    int (*Read)(const char* service) = nullptr;
    BOOL (*Write)(const char* service, int level) = nullptr;
};
// Returns the calls in place before; the default ones are the service
// manager's (ServiceStartRight, SetServiceStartRight).
ServiceRightsCalls SetServiceRightsCalls(const ServiceRightsCalls& calls);

class CServiceSecurityDlg : public CHelpDialog {
public:
    // level: the start level to show (StartByEveryone .. StartByNobody), or
    // -1 to read it from the service.
    CServiceSecurityDlg(const CString& service, int level, CWnd* parent = nullptr);
    ~CServiceSecurityDlg() override;

    CString m_strService;
    int m_nLevel;
    CHelpButton m_groupBox;
    int m_nChoice = -1;  // 0 Administrators, 1 Group, 2 Everyone

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};
