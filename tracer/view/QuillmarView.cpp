/*
 * Shows the document's trace lines in a list box and prints them. Update hints drive the list: an
 * added line goes in while drawing is switched off, and the timer, or a later line that finds the
 * hold old enough, switches it on again. A replaced list ends the hold and is refilled whole.
 * Printing reads the document and not the box, using the font and page measures that
 * OnBeginPrinting sets for OnPrint.
 */
#include "tracer/view/QuillmarView.h"

#include "platform/framework/CCmdUI.h"
#include "platform/framework/CPrintInfo.h"
#include "platform/framework/FrameworkIds.h"
#include "resources/quillmar/QuillmarIds.h"
#include "tracer/document/QuillmarDoc.h"
#include "tracer/trace/TraceSourceImages.h"
#include "common/TraceClient.h"

#include <algorithm>
#include <string>

namespace {

// New lines are shown together, at most this long after the first of them
// arrived: each drawing of the list costs the waiting senders, and so does
// each tick of the timer, after which the toolbar's commands are updated.
constexpr UINT_PTR kRedrawTimer = 1;
constexpr DWORD kMostHeldMs = 100;

// The printed trace: a fixed font of this size; the print dialog counts
// pages in 16 bits.
constexpr int kPrintPoints = 9;
constexpr size_t kMostPrintedPages = 0xFFFE;

}  // namespace

BEGIN_MESSAGE_MAP(CQuillmarView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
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
    // The extent is counted in widths of the box's current font, so the font has to be set before
    // this.
    m_list.SetHorizontalExtent(256);
    // Loads the lines the document already has, because OnUpdate ignores hints as long as the list
    // has no window.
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
        // Timer messages come only when the queue holds nothing else, so a steady stream could
        // delay them; the age of the hold is therefore checked here too. The unsigned difference
        // survives the wrap of the tick count: from 0xFFFFFFF0 to 0x54 is 100.
        if (GetTickCount() - m_heldSince >= kMostHeldMs)
            ShowHeldLines();
    } else if (hint == kHintListReplaced) {
        // The hold ends first, since FillList turns drawing on by itself; a hold left open would
        // keep its timer and an index into the old items.
        ShowHeldLines();
        if (CQuillmarDoc* doc = GetDocument())
            m_list.FillList(doc->GetLines());
    }
}

// The list covers the client area and draws itself, and OnPrint writes its lines without coming
// through here.
void CQuillmarView::OnDraw(CDC*) {}

BOOL CQuillmarView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

void CQuillmarView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    HDC dc = pDC->GetSafeHdc();
    LOGFONTA spec = {};
    // A negative height asks for the character height without internal leading. At 600 dots per
    // inch, 9 points give 9 * 600 / 72 = 75 dots.
    spec.lfHeight = -MulDiv(kPrintPoints, GetDeviceCaps(dc, LOGPIXELSY), 72);
    spec.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    lstrcpynA(spec.lfFaceName, "Courier New", LF_FACESIZE);
    m_printFont.Reset(CreateFontIndirectA(&spec));
    SelectedObject font(dc, m_printFont.Get());
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    // At least 1, because the page height is divided by it next.
    m_printLineHeight = std::max<int>(metrics.tmHeight + metrics.tmExternalLeading, 1);
    // A line's height is left free above and below the lines.
    m_printLinesPerPage = std::max(GetDeviceCaps(dc, VERTRES) / m_printLineHeight - 2, 1);
    const CQuillmarDoc* doc = GetDocument();
    const size_t lines = doc ? doc->GetLines().GetCount() : 0;
    // Rounds up, so 121 lines at 60 a page make 3 pages; an empty trace gives 0 here and is raised
    // to one page below.
    const size_t pages = (lines + m_printLinesPerPage - 1) / m_printLinesPerPage;
    pInfo->SetMaxPage(static_cast<UINT>(std::clamp<size_t>(pages, 1, kMostPrintedPages)));
}

void CQuillmarView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    const CQuillmarDoc* doc = GetDocument();
    if (!doc)
        return;
    HDC dc = pDC->GetSafeHdc();
    SelectedObject font(dc, m_printFont.Get());
    SetBkMode(dc, TRANSPARENT);
    const CTraceLineArray& lines = doc->GetLines();
    // Pages count from 1: with 60 lines a page, page 3 starts at index 120.
    const size_t first = static_cast<size_t>(pInfo->m_nCurPage - 1) * m_printLinesPerPage;
    for (size_t i = first; i < lines.GetCount() && i < first + m_printLinesPerPage; ++i) {
        const TraceLine* line = lines.GetAt(i);
        const std::string text = std::string(TraceSourceTag(line->source)) + ", " + line->text;
        // The added 1 puts the first line of a page one line height below the top edge.
        const int y = pInfo->m_rectDraw.top + static_cast<int>(i - first + 1) * m_printLineHeight;
        TextOutA(dc, pInfo->m_rectDraw.left, y, text.data(), static_cast<int>(text.size()));
    }
}

void CQuillmarView::OnEndPrinting(CDC*, CPrintInfo*)
{
    m_printFont.Reset();
}

// Opens a hold at the first line of a burst. Later lines join it without moving m_heldSince or
// restarting the timer, so steady arrivals cannot keep putting off the drawing.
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
    // m_lastAdded is still -1 when no line of this hold could be added, and then the list keeps
    // its position.
    if (m_fAutoscroll && m_lastAdded >= 0)
        m_list.SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(m_lastAdded));
    // Switching drawing on does not repaint what changed in the meantime, so the whole list is
    // marked for painting.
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
