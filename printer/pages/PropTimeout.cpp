/*
 * Edits the print time-out in whole seconds. The spin control and the check on the typed value
 * both use 1 to 999, so the two ranges must be changed together.
 */
#include "printer/pages/PropTimeout.h"

#include <commctrl.h>

#include "platform/framework/DataExchange.h"
#include "resources/brimoran/BrimoranIds.h"

CPropTimeout::CPropTimeout() : CTKXPropertyPage(IDD_PROP_TIMEOUT, 0) {}

BOOL CPropTimeout::OnInitDialog()
{
    CTKXPropertyPage::OnInitDialog();
    ::SendDlgItemMessageA(m_hWnd, IDC_TIMEOUT_SPIN, UDM_SETBASE, 10, 0);
    ::SendDlgItemMessageA(m_hWnd, IDC_TIMEOUT_SPIN, UDM_SETRANGE32, 1, 999);
    return TRUE;
}

void CPropTimeout::DoDataExchange(CDataExchange* pDX)
{
    CTKXPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TIMEOUT_VALUE, seconds);
    DDV_MinMaxInt(pDX, seconds, 1, 999);
}
