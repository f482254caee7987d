#include "display/app/AboutDlg.h"

#include "display/app/KolvarinApp.h"
#include "resources/kolvarin/KolvarinIds.h"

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

CAboutDlg::CAboutDlg(const ProductInfo& product) : CDialog(IDD_ABOUTBOX), m_product(product) {}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    SetWindowText(m_product.ProductName);
    SetDlgItemText(IDC_ABOUT_PRODUCT, m_product.ProductName);
    SetDlgItemText(IDC_ABOUT_COMPANY, m_product.Company);
    SetDlgItemText(IDC_ABOUT_VERSION, Labelled(IDS_ABOUT_VERSION, KolvarinVersion));
    SetDlgItemText(IDC_ABOUT_LEGAL, Labelled(IDS_ABOUT_LEGAL, m_product.LegalNotice));
    return TRUE;
}
