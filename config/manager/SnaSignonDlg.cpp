/*
 * Edits one system's sign-on data and lets OK through only with usable input. The OK button
 * follows the system name as it is typed, while the rule that links user id and prompt is checked
 * when OK is pressed.
 */
#include "config/manager/SnaSignonDlg.h"

#include "common/ResourceMessageBox.h"
#include "config/manager/RemoteNodeList.h"
#include "platform/framework/DataExchange.h"
#include "resources/kolvarin/ConfigModelIds.h"

BEGIN_MESSAGE_MAP(CSnaSignonDlg, CHelpDialog)
    ON_EN_CHANGE(IDC_SIGNON_SYSTEM_NAME, OnChangeSystemName)
END_MESSAGE_MAP()

CSnaSignonDlg::CSnaSignonDlg(CWnd* parent) : CHelpDialog(IDD_SNA_SIGNON, parent) {}

CSnaSignonDlg::~CSnaSignonDlg() = default;

void CSnaSignonDlg::DoDataExchange(CDataExchange* pDX)
{
    CHelpDialog::DoDataExchange(pDX);
    // The limits are what the node file's reader keeps, so a name entered
    // here comes back whole.
    DDX_Text(pDX, IDC_SIGNON_PASSWORD, m_Password);
    // Each length check directly follows its field's exchange, since a failed check puts the focus
    // on the control exchanged last.
    DDV_MaxChars(pDX, m_Password, kPasswordMax);
    DDX_Text(pDX, IDC_SIGNON_SYSTEM_NAME, m_SystemName);
    DDV_MaxChars(pDX, m_SystemName, kRemoteLuMax);
    DDX_Text(pDX, IDC_SIGNON_USER_ID, m_UserID);
    DDV_MaxChars(pDX, m_UserID, kUserIdMax);
    DDX_Check(pDX, IDC_SIGNON_PROMPT, m_Prompt);
}

BOOL CSnaSignonDlg::OnInitDialog()
{
    CHelpDialog::OnInitDialog();
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(!m_SystemName.IsEmpty());
    return TRUE;
}

void CSnaSignonDlg::OnChangeSystemName()
{
    // The control is asked, not m_SystemName, which stays at its old value until UpdateData(TRUE)
    // runs.
    CWnd* name = GetDlgItem(IDC_SIGNON_SYSTEM_NAME);
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(name && name->GetWindowTextLength() > 0);
}

void CSnaSignonDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Without a prompt the stored user id is all there is to sign on with, so it may not be empty;
    // an empty password is accepted.
    if (!m_Prompt && m_UserID.IsEmpty()) {
        ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_CFG_SIGNON_NEEDS_USER);
        return;
    }
    EndDialog(IDOK);
}
