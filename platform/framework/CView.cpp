/*
 * Carries a view from creation to deletion. AfxCreateView makes the object and its window,
 * OnCreate joins it to the context's document, and PostNcDestroy leaves the document and deletes
 * the object, so a view is allocated with new. In between, painting runs OnPrepareDC and then
 * OnDraw, and commands the view does not handle pass to the document.
 */
#include "platform/framework/CView.h"

#include "platform/framework/AfxGlobals.h"
#include "platform/framework/CDocTemplate.h"
#include "platform/framework/CDocument.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/FrameworkIds.h"

namespace {

// The view AfxCreateView is making; cleared when its window is destroyed,
// so a failed creation knows whether the object deleted itself.
CView* g_viewBeingCreated = nullptr;

}  // namespace

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_MESSAGE(WM_MOUSEACTIVATE, OnMouseActivate)
END_MESSAGE_MAP()

CView::CView() = default;

CView::~CView()
{
    // Also serves a view deleted directly, whose PostNcDestroy never ran.
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, LPARAM, void*)
{
    Invalidate();
}

DROPEFFECT CView::OnDragEnter(COleDataObject*, DWORD, POINT)
{
    return DROPEFFECT_NONE;
}

DROPEFFECT CView::OnDragOver(COleDataObject*, DWORD, POINT)
{
    return DROPEFFECT_NONE;
}

void CView::OnDragLeave() {}

BOOL CView::OnDrop(COleDataObject*, DROPEFFECT, POINT)
{
    return FALSE;
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, handlerInfo))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, handlerInfo);
}

BOOL CView::PreCreateWindow(CREATESTRUCTA& cs)
{
    // A class already set by a derived view is kept. The brush is a system colour index plus one,
    // as window classes expect.
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, LoadCursorA(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    return cs.lpszClass != nullptr;
}

int CView::OnCreate(LPCREATESTRUCTA cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    auto* context = static_cast<CCreateContext*>(cs->lpCreateParams);
    if (context && context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy()
{
    // The frame must let go of the view here, since PostNcDestroy deletes the object soon after
    // and the frame's pointer would dangle.
    CFrameWnd* frame = GetParentFrame();
    if (frame && frame->GetActiveViewWnd() == this)
        frame->SetActiveViewWnd(nullptr);
    CWnd::OnDestroy();
}

LRESULT CView::OnMouseActivate(WPARAM, LPARAM)
{
    // The default answer comes first: if the click is to be eaten, the view is neither activated
    // nor given the focus.
    const LRESULT result = Default();
    if (result == MA_NOACTIVATEANDEAT || result == MA_ACTIVATEANDEAT)
        return result;
    if (CFrameWnd* frame = GetParentFrame())
        frame->SetActiveViewWnd(this);
    if (::GetFocus() != m_hWnd)
        ::SetFocus(m_hWnd);
    return result;
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

void CView::PostNcDestroy()
{
    // Cleared before the delete, so AfxCreateView can compare pointers without touching a dead
    // object.
    if (g_viewBeingCreated == this)
        g_viewBeingCreated = nullptr;
    if (m_pDocument)
        m_pDocument->RemoveView(this);
    delete this;
}

CView* AfxCreateView(CFrameWnd* frame, CCreateContext* context)
{
    if (!frame || !context || !context->m_pNewViewClass)
        return nullptr;
    CView* view = context->m_pNewViewClass();
    RECT none = {0, 0, 0, 0};
    // Set before Create, because a window that fails during creation is destroyed inside that
    // call.
    g_viewBeingCreated = view;
    const BOOL created =
        view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, none, frame, AFX_IDW_PANE_FIRST, context);
    // A window that was made and then failed has deleted its object already.
    const bool stillOurs = g_viewBeingCreated == view;
    g_viewBeingCreated = nullptr;
    if (!created) {
        if (stillOurs)
            delete view;
        return nullptr;
    }
    // Only the first view becomes active by itself; a later one does not displace it.
    if (!frame->GetActiveViewWnd())
        frame->SetActiveViewWnd(view);
    return view;
}

CDocument* AfxGetActiveDocument(const CFrameWnd* frame)
{
    if (!frame)
        return nullptr;
    // The cast gives null for no active view and for an active window that is not a CView.
    auto* view = dynamic_cast<CView*>(frame->GetActiveViewWnd());
    return view ? view->GetDocument() : nullptr;
}
