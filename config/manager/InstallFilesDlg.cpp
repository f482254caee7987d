/*
 * Keeps the two paths of the current copy in members and has the data exchange write them into the
 * window.
 */
#include "config/manager/InstallFilesDlg.h"

#include "platform/framework/DataExchange.h"
#include "resources/kolvarin/DriverManagerIds.h"

CInstallFilesDlg::CInstallFilesDlg(CWnd* parent) : CHelpDialog(IDD_INSTALL_FILES, parent) {}

CInstallFilesDlg::~CInstallFilesDlg()
{
    if (m_hWnd)
        DestroyWindow();
}

BOOL CInstallFilesDlg::Create(CWnd* parent)
{
    return CHelpDialog::Create(IDD_INSTALL_FILES, parent);
}

void CInstallFilesDlg::DoDataExchange(CDataExchange* pDX)
{
    CHelpDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_INSTALL_TO, m_strTo);
    DDX_Text(pDX, IDC_INSTALL_FROM, m_strFrom);
}

void CInstallFilesDlg::ShowCopy(const CString& from, const CString& to)
{
    m_strFrom = from;
    m_strTo = to;
    // Without a window the paths are still kept, so a failed Create does not stop the
    // installation.
    if (!m_hWnd)
        return;
    UpdateData(FALSE);
    // No message loop runs during the copy.
    ::UpdateWindow(m_hWnd);
}
