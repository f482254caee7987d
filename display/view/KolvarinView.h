#pragma once
// The terminal view of a display session. The document tells it of
// connects, disconnects and settings changes and gives it the 50 ms tick;
// the screen planes, painting, keys and selection attach here.
#include "platform/framework/CView.h"

class CKolvarinDoc;

class CKolvarinView : public CView {
public:
    CKolvarinView();
    ~CKolvarinView() override;

    CKolvarinDoc* GetSessionDocument() const;
    // The document's tick; blink is set on the ticks that toggle blinking.
    void OnTick(BOOL blink);
    void OnUpdate(CView* sender, LPARAM hint, void* hintObject) override;
    void OnDraw(CDC* pDC) override;

    // Whether the document last reported the session connected.
    BOOL IsSessionConnected() const { return m_connected; }
    // Set while the view has the keyboard focus.
    BOOL HasFocus = FALSE;

protected:
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    afx_msg void OnSetFocus(CWnd* old);
    afx_msg void OnKillFocus(CWnd* next);

    DECLARE_MESSAGE_MAP()

private:
    BOOL m_connected = FALSE;
};
