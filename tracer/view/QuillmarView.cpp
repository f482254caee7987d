#include "tracer/view/QuillmarView.h"

#include "platform/framework/CCmdUI.h"
#include "resources/quillmar/QuillmarIds.h"
#include "tracer/document/QuillmarDoc.h"
#include "tracer/trace/TraceSourceImages.h"

BEGIN_MESSAGE_MAP(CQuillmarView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_MESSAGE(WM_DRAWITEM, OnDrawItem)
    ON_MESSAGE(WM_MEASUREITEM, OnMeasureItem)
    ON_MESSAGE(WM_COMPAREITEM, OnCompareItem)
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
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | LBS_OWNERDRAWVARIABLE | LBS_NOTIFY |
                        LBS_NOINTEGRALHEIGHT | LBS_EXTENDEDSEL;
    if (!m_list.Create("LISTBOX", nullptr, style, all, this, IDC_TRACE_LIST))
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
        const int index = m_list.AddItem(static_cast<const TraceLine*>(hintObject));
        if (index >= 0 && m_fAutoscroll)
            m_list.SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(index));
    } else if (hint == kHintListReplaced) {
        if (CQuillmarDoc* doc = GetDocument())
            m_list.FillList(doc->GetLines());
    }
}

void CQuillmarView::OnDraw(HDC) {}

void CQuillmarView::OnAutoscroll()
{
    m_fAutoscroll = !m_fAutoscroll;
}

void CQuillmarView::OnUpdateAutoscroll(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(m_fAutoscroll ? 1 : 0);
}

LRESULT CQuillmarView::OwnerDraw(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    CTraceListBox* boxes[] = {&m_list};
    if (ForwardOwnerDraw(message, lParam, &result, boxes, 1))
        return result;
    return DefWindowProc(message, wParam, lParam);
}

LRESULT CQuillmarView::OnDrawItem(WPARAM wParam, LPARAM lParam)
{
    return OwnerDraw(WM_DRAWITEM, wParam, lParam);
}

LRESULT CQuillmarView::OnMeasureItem(WPARAM wParam, LPARAM lParam)
{
    return OwnerDraw(WM_MEASUREITEM, wParam, lParam);
}

LRESULT CQuillmarView::OnCompareItem(WPARAM wParam, LPARAM lParam)
{
    return OwnerDraw(WM_COMPAREITEM, wParam, lParam);
}
