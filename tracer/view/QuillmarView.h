#pragma once
// The trace view: one owner-drawn list of the document's lines filling the
// window, optionally scrolled to each new line as it arrives.
#include "platform/framework/CView.h"
#include "platform/win32/Handles.h"
#include "tracer/view/TraceListBox.h"

class CQuillmarDoc;

class CQuillmarView : public CView {
public:
    CQuillmarView();
    ~CQuillmarView() override;

    CQuillmarDoc* GetDocument() const;
    void OnUpdate(CView* sender, LPARAM hint, void* hintObject) override;
    void OnDraw(CDC* pDC) override;
    // Printing puts the document's lines on paper as the trace file has
    // them: the source's tag, then the line.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

    CTraceListBox& GetList() { return m_list; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCTA cs);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnAutoscroll();
    afx_msg void OnUpdateAutoscroll(CCmdUI* cmdUI);

    DECLARE_MESSAGE_MAP()

private:
    // Lines arriving in a burst are drawn together, not one repaint each.
    void HoldRedraw();
    void ShowHeldLines();

    CTraceListBox m_list;
    BOOL m_fAutoscroll = TRUE;
    bool m_redrawHeld = false;
    DWORD m_heldSince = 0;
    int m_lastAdded = -1;
    FontHandle m_printFont;
    int m_printLineHeight = 0;
    int m_printLinesPerPage = 1;
};
