#include "tracer/view/QuillmarView.h"

#include "platform/framework/CCmdUI.h"
#include "resources/quillmar/QuillmarIds.h"
#include "tracer/document/QuillmarDoc.h"
#include "tracer/trace/TraceSourceImages.h"

namespace {

// New lines are shown together, at most this long after the first of them
// arrived: each drawing of the list costs the waiting senders, and so does
// each tick of the timer, after which the toolbar's commands are updated.
constexpr UINT_PTR kRedrawTimer = 1;
constexpr DWORD kMostHeldMs = 100;

}  // namespace

BEGIN_MESSAGE_MAP(CQuillmarView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_COMMAND(ID_VIEW_AUTOSCROLL, OnAutoscroll)
    ON_UPDATE_COMMAND_UI(ID_VIEW_AUTOSCROLL, OnUpdateAutoscroll)
END_MESSAGE_MAP()

CQuillmarView::CQuillmarView() = default;

CQuillmarView::~CQuillmarView() = default;

CQuillmarDoc* CQuillmarView::GetDocument() const
{
    return static_cast<CQuillmarDoc*>(CView::GetDocument());
}

int CQuillmarView::OnCreate(LPCREATESTRUCTA cs)
{
    if (CView::OnCreate(cs) == -1)
        return -1;
    RECT all = {0, 0, cs->cx, cs->cy};
    const DWORD style =
        WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | LBS_OWNERDRAWVARIABLE | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
    if (!m_list.Create(style, all, this, IDC_TRACE_LIST))
        return -1;
    m_list.LoadImages(IDB_SOURCE_IMAGES, kSourceImageWidth);
    m_list.SendMessage(LB_RESETCONTENT);
    m_list.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FIXED_FONT)), TRUE);
    m_list.SetHorizontalExtent(256);
    if (CQuillmarDoc* doc = GetDocument())
        m_list.FillList(doc->GetLines());
    return 0;
}

void CQuillmarView::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    if (m_list.m_hWnd)
        m_list.MoveWindow(0, 0, cx, cy);
}

void CQuillmarView::OnUpdate(CView*, LPARAM hint, void* hintObject)
{
    if (!m_list.m_hWnd)
        return;
    if (hint == kHintLineAdded) {
        // Each line would otherwise cost the sender a repaint of the list
        // and its scroll bars while it waits.
        HoldRedraw();
        const int index = m_list.AddItem(static_cast<const TraceLine*>(hintObject));
        if (index >= 0)
            m_lastAdded = index;
        if (GetTickCount() - m_heldSince >= kMostHeldMs)
            ShowHeldLines();
    } else if (hint == kHintListReplaced) {
        ShowHeldLines();
        if (CQuillmarDoc* doc = GetDocument())
            m_list.FillList(doc->GetLines());
    }
}

void CQuillmarView::OnDraw(CDC*) {}

void CQuillmarView::HoldRedraw()
{
    if (m_redrawHeld)
        return;
    m_list.SendMessage(WM_SETREDRAW, FALSE);
    m_redrawHeld = true;
    m_heldSince = GetTickCount();
    m_lastAdded = -1;
    SetTimer(kRedrawTimer, kMostHeldMs);
}

void CQuillmarView::ShowHeldLines()
{
    if (!m_redrawHeld)
        return;
    KillTimer(kRedrawTimer);
    m_redrawHeld = false;
    m_list.SendMessage(WM_SETREDRAW, TRUE);
    if (m_fAutoscroll && m_lastAdded >= 0)
        m_list.SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(m_lastAdded));
    m_list.Invalidate();
}

void CQuillmarView::OnTimer(UINT_PTR id)
{
    if (id == kRedrawTimer)
        ShowHeldLines();
    else
        CView::OnTimer(id);
}

void CQuillmarView::OnAutoscroll()
{
    m_fAutoscroll = !m_fAutoscroll;
}

void CQuillmarView::OnUpdateAutoscroll(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(m_fAutoscroll ? 1 : 0);
}
