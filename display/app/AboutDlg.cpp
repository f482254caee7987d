/*
 * Fills the about box from the product data given to the constructor, with the version and the
 * legal notice set into labelled resource texts.
 */
#include "display/app/AboutDlg.h"

#include "common/LabelledText.h"
#include "display/app/KolvarinApp.h"
#include "resources/kolvarin/KolvarinIds.h"

CAboutDlg::CAboutDlg(const ProductInfo& product) : CDialog(IDD_ABOUTBOX), m_product(product) {}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    SetWindowText(m_product.ProductName);
    SetDlgItemText(IDC_ABOUT_PRODUCT, m_product.ProductName);
    SetDlgItemText(IDC_ABOUT_COMPANY, m_product.Company);
    SetDlgItemText(IDC_ABOUT_VERSION, LabelledText(IDS_ABOUT_VERSION, KolvarinVersion));
    SetDlgItemText(IDC_ABOUT_LEGAL, LabelledText(IDS_ABOUT_LEGAL, m_product.LegalNotice));
    // TRUE leaves the first focus to Windows, as no control is given it here.
    return TRUE;
}
