/*
 * Fills the four text controls of the about box from the product data given at construction and
 * the viewer's own version, after the base class call that has to come first.
 */
#include "tracer/app/AboutDlg.h"

#include "common/LabelledText.h"
#include "resources/quillmar/QuillmarIds.h"
#include "tracer/trace/ViewerVersion.h"

CAboutDlg::CAboutDlg(const ProductInfo& product) : CDialog(IDD_ABOUTBOX), m_product(product) {}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    SetDlgItemText(IDC_ABOUT_PRODUCT, m_product.ProductName);
    SetDlgItemText(IDC_ABOUT_COMPANY, m_product.Company);
    SetDlgItemText(IDC_ABOUT_VERSION, LabelledText(IDS_VERSION, kViewerVersion));
    SetDlgItemText(IDC_ABOUT_LEGAL, LabelledText(IDS_LEGAL_NOTICE, m_product.LegalNotice));
    return TRUE;
}
