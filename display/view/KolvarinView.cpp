#include "display/view/KolvarinView.h"

#include "display/document/KolvarinDoc.h"
#include "platform/framework/AfxGlobals.h"

BEGIN_MESSAGE_MAP(CKolvarinView, CView)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CKolvarinView::CKolvarinView() = default;

CKolvarinView::~CKolvarinView() = default;

CKolvarinDoc* CKolvarinView::GetSessionDocument() const
{
    return dynamic_cast<CKolvarinDoc*>(GetDocument());
}

BOOL CKolvarinView::PreCreateWindow(CREATESTRUCTA& cs)
{
    // The screen is laid out on the whole window: every change of its size,
    // as when the bars beside it come and go, repaints all of it.
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, LoadCursorA(nullptr, IDC_ARROW),
                                       reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    return CView::PreCreateWindow(cs);
}

void CKolvarinView::OnTick(BOOL)
{
    // The host screen's refresh, indicators, alarm, blinking and the queued
    // keys run from here once the screen exists.
}

void CKolvarinView::OnUpdate(CView* sender, LPARAM hint, void* hintObject)
{
    switch (hint) {
    case SessionHint::Connected:
        m_connected = TRUE;
        break;
    case SessionHint::ConnectFailed:
    case SessionHint::Disconnected:
        m_connected = FALSE;
        break;
    default:
        break;
    }
    CView::OnUpdate(sender, hint, hintObject);
}

void CKolvarinView::OnDraw(CDC*)
{
    // The window's own background is the empty screen until painting exists.
}

void CKolvarinView::OnSetFocus(CWnd*)
{
    HasFocus = TRUE;
}

void CKolvarinView::OnKillFocus(CWnd*)
{
    HasFocus = FALSE;
}
