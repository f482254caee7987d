/*
 * Moves the question text and the check boxes of two removal confirmations between members and
 * controls; the caller fills the members before DoModal and reads the answers from them
 * afterwards.
 */
#include "config/manager/RemoveDialogs.h"

#include "platform/framework/DataExchange.h"
#include "resources/kolvarin/ConfigManagerIds.h"

CRemoveMethodDlg::CRemoveMethodDlg(CWnd* parent) : CHelpDialog(IDD_REMOVE_METHOD, parent) {}

CRemoveMethodDlg::~CRemoveMethodDlg() = default;

void CRemoveMethodDlg::DoDataExchange(CDataExchange* pDX)
{
    CHelpDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_REMOVE_TEXT, m_strText);
    DDX_Check(pDX, IDC_REMOVE_CUSTOMIZATIONS, m_bRemoveCustomizations);
    // This choice exists for a whole method only; it starts at 0, while removing the
    // customizations starts at 1.
    DDX_Check(pDX, IDC_REMOVE_DRIVER, m_bRemoveDriver);
}

CRemoveDeviceDlg::CRemoveDeviceDlg(CWnd* parent) : CHelpDialog(IDD_REMOVE_DEVICE, parent) {}

CRemoveDeviceDlg::~CRemoveDeviceDlg() = default;

void CRemoveDeviceDlg::DoDataExchange(CDataExchange* pDX)
{
    CHelpDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_REMOVE_TEXT, m_strText);
    DDX_Check(pDX, IDC_REMOVE_CUSTOMIZATIONS, m_bRemoveCustomizations);
}
