/*
 * Fills the colour list of the options dialog and exchanges its fields with the controls, checking
 * lengths and ranges.
 */
#include "tests/framework/demo/DemoOptionsDlg.h"

#include "platform/framework/DataExchange.h"
#include "tests/framework/demo/DemoIds.h"

DemoOptionsDlg::DemoOptionsDlg(CWnd* parent) : CDialog(IDD_OPTIONS, parent) {}

BOOL DemoOptionsDlg::OnInitDialog()
{
    // The entries go in before the base call, because an initial data exchange can select m_color
    // only in a list that is already filled.
    for (const char* color : {"Red", "Green", "Blue"})
        SendDlgItemMessageA(m_hWnd, IDC_OPT_COLOR, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(color));
    return CDialog::OnInitDialog();
}

void DemoOptionsDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_OPT_NAME, m_name);
    DDV_MaxChars(pDX, m_name, 20);
    DDX_Text(pDX, IDC_OPT_COUNT, m_count);
    DDV_MinMaxInt(pDX, m_count, 0, 999);
    DDX_Check(pDX, IDC_OPT_ENABLED, m_enabled);
    DDX_Radio(pDX, IDC_OPT_FAST, m_mode);
    DDX_CBIndex(pDX, IDC_OPT_COLOR, m_color);
}
