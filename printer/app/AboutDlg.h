#pragma once
// The about box (dialog 100): product, company, version and legal notice.
#include "common/ProductInfo.h"
#include "platform/framework/CDialog.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg(const ProductInfo& product, CWnd* parent);

protected:
    BOOL OnInitDialog() override;

private:
    const ProductInfo& m_product;
};
