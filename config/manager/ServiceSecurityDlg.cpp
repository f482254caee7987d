/*
 * Shows the present start right of one driver service as a choice of three radio buttons and
 * writes the chosen right back on OK. The level comes from the caller or is read through a
 * replaceable pair of calls, is turned into a button index for the data exchange, and is turned
 * back into a level before the write.
 */
#include "config/manager/ServiceSecurityDlg.h"

#include <string>

#include "common/DriverService.h"
#include "common/LocalGroup.h"
#include "common/MessageText.h"
#include "common/NtSecurity.h"
#include "common/ResourceMessageBox.h"
#include "platform/framework/DataExchange.h"
#include "resources/kolvarin/DriverManagerIds.h"

namespace {

// Returned by reference, so SetServiceRightsCalls replaces the pair that every dialog uses.
ServiceRightsCalls& Calls()
{
    static ServiceRightsCalls calls{&ServiceStartRight, &SetServiceStartRight};
    return calls;
}

// The values are the zero-based positions that DDX_Radio stores, so they must follow the order of
// the buttons in the dialog template.
enum Choice { kAdministrators = 0, kGroup = 1, kEveryone = 2 };

std::string WindowTextOf(HWND window)
{
    char text[512] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// A control's template text used as the format of what it shows.
void ShowFormatted(HWND control, const std::string& format, const char* first, const char* second = "")
{
    char text[600] = {};
    FormatMessageText(text, sizeof text, format.c_str(), first, second);
    SetWindowTextA(control, text);
}

}  // namespace

// Both pointers of the new pair must be set, as the dialog calls them without a check.
ServiceRightsCalls SetServiceRightsCalls(const ServiceRightsCalls& calls)
{
    const ServiceRightsCalls before = Calls();
    Calls() = calls;
    return before;
}

CServiceSecurityDlg::CServiceSecurityDlg(const CString& service, int level, CWnd* parent)
    : CHelpDialog(IDD_SERVICE_SECURITY, parent), m_strService(service), m_nLevel(level)
{
}

CServiceSecurityDlg::~CServiceSecurityDlg() = default;

void CServiceSecurityDlg::DoDataExchange(CDataExchange* pDX)
{
    CHelpDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SECURITY_GROUP_BOX, m_groupBox);
    DDX_Radio(pDX, IDC_SECURITY_ADMINISTRATORS, m_nChoice);
}

BOOL CServiceSecurityDlg::OnInitDialog()
{
    // The exchange run by the base class attaches m_groupBox, whose window handle is needed next.
    CHelpDialog::OnInitDialog();
    const std::string boxFormat = WindowTextOf(m_groupBox.m_hWnd);
    ShowFormatted(m_groupBox.m_hWnd, boxFormat, m_strService);

    // Until the group is found on this computer it is shown by name only and
    // cannot be chosen.
    HWND group = ::GetDlgItem(m_hWnd, IDC_SECURITY_GROUP);
    // The template text is saved before it is overwritten, because a successful lookup formats it
    // a second time with account and domain.
    const std::string groupFormat = WindowTextOf(group);
    ShowFormatted(group, groupFormat, QV_LOCAL_GROUP_NAME);
    ::EnableWindow(group, FALSE);
    if (PSID sid = GetSID(QV_LOCAL_GROUP_NAME)) {
        char account[260] = {};
        char domain[260] = {};
        DWORD accountSize = sizeof account;
        DWORD domainSize = sizeof domain;
        SID_NAME_USE use = SidTypeUnknown;
        if (LookupAccountSidA(nullptr, sid, account, &accountSize, domain, &domainSize, &use)) {
            ShowFormatted(group, groupFormat, account, domain);
            ::EnableWindow(group, TRUE);
        }
        LocalFree(sid);
    }

    const int level = m_nLevel != -1 ? m_nLevel : Calls().Read(m_strService);
    // StartByNobody means nobody beyond the administrators, so it selects button 0; a level that
    // is neither of the two named here selects Everyone.
    m_nChoice = level == StartByGroup ? kGroup : level == StartByNobody ? kAdministrators : kEveryone;
    UpdateData(FALSE);
    return TRUE;
}

void CServiceSecurityDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // The reverse of the mapping in OnInitDialog: button 1, for example, gives StartByGroup.
    const int level = m_nChoice == kAdministrators ? StartByNobody : m_nChoice == kGroup ? StartByGroup : StartByEveryone;
    if (!Calls().Write(m_strService, level))
        ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_DRV_SECURITY_NOT_SET);
    EndDialog(IDOK);
}
