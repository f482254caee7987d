// Chooses a driver of a driver disk and installs it: its files copied (and
// expanded) into the session server's directory, its virtual device drivers
// registered in system.ini, its kernel-driver services in the service
// manager, and what was registered recorded in the [Uninstall] list.
#pragma once

#include <string>

#include "common/HelpControls.h"
#include "common/HelpDialog.h"
#include "common/PathName.h"

class CInstallFilesDlg;
class DriverListFile;

// The passes over a driver section's entries.
enum DriverFileKind { kDriverFilePlain = 1, kDriverFileVxD = 2, kDriverFileService = 3 };

class CInstallDriverDlg : public CHelpDialog {
public:
    explicit CInstallDriverDlg(CWnd* parent = nullptr);
    ~CInstallDriverDlg() override;

    // One pass over <prefix>1 .. <prefix>20 of the driver section; FALSE
    // when it stopped at an error (already reported).
    BOOL CopyDriverFiles(const CString& section, const char* prefix, int kind, CInstallFilesDlg* progress);

    CString m_strListFile;        // the .QZI path, set by the caller
    int m_nOptions = 0;           // Options of the driver chosen
    CPathName m_installedConfig;  // the driver's configuration file once installed
    BOOL m_bCompleted = FALSE;    // every pass of the installation completed
    CHelpListBox m_list;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnDblClkDrivers();

    DECLARE_MESSAGE_MAP()

private:
    // The steps of a Service entry once its file is copied.
    BOOL RegisterService(const std::string& entry, const std::string& image, std::string* service);
};
