/*
 * Ties the product data and the document manager to the application object: InitInstance sets both
 * up, after which the about command reads the one and the file commands are handed on to the
 * other.
 */
#pragma once
// The trace viewer's application: one copy per desktop, one trace document.
#include "common/ProductInfo.h"
#include "platform/framework/CDocManager.h"
#include "platform/framework/CWinApp.h"

class CQuillmarApp : public CWinApp {
public:
    CQuillmarApp();
    ~CQuillmarApp() override;

    BOOL InitInstance() override;

    const ProductInfo& GetProductInfo() const { return m_productInfo; }

protected:
    afx_msg void OnAppAbout();
    afx_msg void OnFileNew();
    afx_msg void OnFileOpen();
    afx_msg void OnOpenRecentFile(UINT id);
    afx_msg void OnUpdateRecentFileMenu(CCmdUI* cmdUI);

    DECLARE_MESSAGE_MAP()

private:
    CString m_strTitle;
    ProductInfo m_productInfo = {};
    CDocManager m_docManager;
};
