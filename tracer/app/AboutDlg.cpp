#include "tracer/app/AboutDlg.h"

#include "resources/quillmar/QuillmarIds.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    CString label;
    label.LoadString(IDS_VERSION);
    CString line;
    line.Format("%s %s", static_cast<LPCSTR>(label), "4.0.4.1");
    SetDlgItemText(IDC_ABOUT_VERSION, line);
    return TRUE;
}
