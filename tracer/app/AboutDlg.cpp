#include "tracer/app/AboutDlg.h"

#include "resources/quillmar/QuillmarIds.h"
#include "tracer/trace/ViewerVersion.h"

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
    SetDlgItemText(IDC_ABOUT_PRODUCT, m_product.ProductName);
    SetDlgItemText(IDC_ABOUT_COMPANY, m_product.Company);
    SetDlgItemText(IDC_ABOUT_VERSION, Labelled(IDS_VERSION, kViewerVersion));
    SetDlgItemText(IDC_ABOUT_LEGAL, Labelled(IDS_LEGAL_NOTICE, m_product.LegalNotice));
    return TRUE;
}
