#include "printer/app/AboutDlg.h"

#include "printer/app/BrimoranApp.h"
#include "resources/brimoran/BrimoranIds.h"

namespace {

// A labelled line: the label string, a blank and the value.
CString Labelled(UINT labelId, LPCSTR value)
{
    CString label;
    label.LoadString(labelId);
    CString line;
    line.Format("%s %s", static_cast<LPCSTR>(label), value);
    return line;
}

}  // namespace

CAboutDlg::CAboutDlg(const ProductInfo& product, CWnd* parent)
    : CDialog(IDD_ABOUTBOX, parent), m_product(product)
{
}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    SetDlgItemText(IDC_ABOUT_PRODUCT, m_product.ProductName);
    SetDlgItemText(IDC_ABOUT_COMPANY, m_product.Company);
    SetDlgItemText(IDC_ABOUT_VERSION, Labelled(IDS_ABOUT_VERSION, BrimoranVersion));
    SetDlgItemText(IDC_ABOUT_LEGAL, Labelled(IDS_ABOUT_LEGAL, m_product.LegalNotice));
    return TRUE;
}
