#pragma once
// A view: the child window that fills a frame's client pane and shows its
// document. Commands the view does not handle go on to its document.
#include "platform/framework/CDC.h"
#include "platform/framework/CWnd.h"

#include "platform/framework/OleTypes.h"

class CDocument;
class COleDataObject;
class CFrameWnd;
class CPrintInfo;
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

    // Printing, in the order the print loop (OnFilePrint) calls them.
    // Before the print dialog: FALSE cancels. The default shows the dialog.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    // With the printer's DC, before the first page: fonts, the page count.
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    // Before each page (pInfo null when painting the screen); the default
    // ends a job of unknown length after its first page.
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    // One page, pInfo->m_nCurPage; the default draws it with OnDraw.
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    // After the last page, also when the job failed or was cancelled.
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);

    // Drag and drop onto the view, through a COleDropTarget registered for
    // it; the point is in client coordinates. The defaults refuse the drop.
    virtual DROPEFFECT OnDragEnter(COleDataObject* dataObject, DWORD keyState, POINT point);
    virtual DROPEFFECT OnDragOver(COleDataObject* dataObject, DWORD keyState, POINT point);
    virtual void OnDragLeave();
    virtual BOOL OnDrop(COleDataObject* dataObject, DROPEFFECT effect, POINT point);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* handlerInfo) override;

protected:
    friend class CDocument;
    friend CView* AfxCreateView(CFrameWnd* frame, CCreateContext* context);

    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    void PostNcDestroy() override;

    afx_msg int OnCreate(LPCREATESTRUCTA cs);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    // A click makes the view the frame's active one and gives it the focus.
    afx_msg LRESULT OnMouseActivate(WPARAM wParam, LPARAM lParam);
    // The print command: dialog, then the print loop.
    afx_msg void OnFilePrint();
    // Print preview: the pages in a window of their own (CPreviewWnd).
    afx_msg void OnFilePrintPreview();
    // The print dialog of the application's printer; FALSE when cancelled.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);

    CDocument* m_pDocument = nullptr;

    DECLARE_MESSAGE_MAP()
};

// The abort procedure of the print loop's jobs: while the spooler takes a
// page, the program's windows still paint and its timers still run; a
// WM_CLOSE or WM_QUIT waits in the queue until the job is over.
BOOL CALLBACK AfxPrintAbortProc(HDC dc, int error);
// Makes the context's view as the frame's client pane (id AFX_IDW_PANE_FIRST)
// and the frame's active view; a frame's OnCreateClient calls it.
CView* AfxCreateView(CFrameWnd* frame, CCreateContext* context);
// The document of the frame's active view, or nullptr.
CDocument* AfxGetActiveDocument(const CFrameWnd* frame);
