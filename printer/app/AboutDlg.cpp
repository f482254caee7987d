/*
 * Fills the about box from the ProductInfo given to the constructor, which is kept by reference
 * and so has to outlive the dialog.
 */
#include "printer/app/AboutDlg.h"

#include "common/LabelledText.h"
#include "printer/app/BrimoranApp.h"
#include "resources/brimoran/BrimoranIds.h"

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
    // The version is the program's own constant, not a field of the product information.
    SetDlgItemText(IDC_ABOUT_VERSION, LabelledText(IDS_ABOUT_VERSION, BrimoranVersion));
    SetDlgItemText(IDC_ABOUT_LEGAL, LabelledText(IDS_ABOUT_LEGAL, m_product.LegalNotice));
    return TRUE;
}
