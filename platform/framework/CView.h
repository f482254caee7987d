#pragma once
// A view: the child window that fills a frame's client pane and shows its
// document. Commands the view does not handle go on to its document.
#include "platform/framework/CDC.h"
#include "platform/framework/CWnd.h"

class CDocument;
class CFrameWnd;
struct CCreateContext;

class CView : public CWnd {
public:
    CView();
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }

    // After the document was opened or started anew: OnUpdate(nullptr, 0, nullptr).
    virtual void OnInitialUpdate();
    // The document changed; hint and hint object are the document's own.
    virtual void OnUpdate(CView* sender, LPARAM hint, void* hintObject);
    virtual void OnDraw(CDC* pDC) = 0;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* handlerInfo) override;

protected:
    friend class CDocument;
    friend CView* AfxCreateView(CFrameWnd* frame, CCreateContext* context);

    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    void PostNcDestroy() override;

    afx_msg int OnCreate(LPCREATESTRUCTA cs);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();

    CDocument* m_pDocument = nullptr;

    DECLARE_MESSAGE_MAP()
};

// Makes the context's view as the frame's client pane (id AFX_IDW_PANE_FIRST)
// and the frame's active view; a frame's OnCreateClient calls it.
CView* AfxCreateView(CFrameWnd* frame, CCreateContext* context);
// The document of the frame's active view, or nullptr.
CDocument* AfxGetActiveDocument(const CFrameWnd* frame);
