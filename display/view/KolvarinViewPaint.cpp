// The view's painting, screen font, scroll bars and caret.
#include "display/app/KolvarinApp.h"
#include "display/document/KolvarinDoc.h"
#include "display/view/KolvarinView.h"

// Paints the host screen and keeps font, scroll ranges and caret in step with the window's size
// and the focus. OnDraw works from the cell planes through m_painter, then lays the selection
// frame over the rows. A size change leads through FitScreen either to a newly fitted font or just
// to new scroll ranges. A new font must reach the character table, the planes and the painter
// together, because text, cell size and caret position all depend on it. The caret exists only
// between gaining and losing the focus.
void CKolvarinView::OnDraw(CDC* pDC)
{
    if (!m_connected)
        return;
    RECT area;
    // If the clip box cannot be read, the whole client area is painted.
    if (GetClipBox(pDC->GetSafeHdc(), &area) == ERROR)
        ::GetClientRect(m_hWnd, &area);
    m_painter.PaintRows(pDC, area);
    const SessionConfig* config = Config();
    if (config && config->ShowHotSpots)
        m_painter.PaintHotSpots(pDC, &area, config->Colors[CommandHotSpotPair], config->Colors[MenuHotSpotPair]);
    // The selection's XOR frame over the fresh pixels.
    if (!IsRectEmpty(&Selection))
        DrawCellFrame(pDC->GetSafeHdc(), Selection);
    if (HasFocus)
        m_caret.Place(CaretPosition());
}

LRESULT CKolvarinView::OnEraseBkgnd(WPARAM wParam, LPARAM)
{
    HDC dc = reinterpret_cast<HDC>(wParam);
    if (!m_connected)
        return Default();
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    BrushHandle brush(CreateSolidBrush(GetNearestColor(dc, m_painter.EraseColor())));
    FillRect(dc, &client, brush.Get());
    // Nonzero tells Windows that the background is done.
    return TRUE;
}

void CKolvarinView::StorePlacement()
{
    SessionConfig* config = Config();
    // Minimized or maximized bounds would overwrite the normal placement in the configuration, so
    // they are not stored.
    if (!config || IsIconic(m_hWnd) || IsZoomed(m_hWnd))
        return;
    RECT r;
    ::GetWindowRect(m_hWnd, &r);
    config->Left = r.left;
    config->Top = r.top;
    config->Width = r.right - r.left;
    config->Height = r.bottom - r.top;
}

void CKolvarinView::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    if (!Device())
        return;
    StorePlacement();
    // A minimized or empty client area has no room to fit a screen into; the font and ranges stay
    // as they are.
    if (type != SIZE_MINIMIZED && cx > 0 && cy > 0)
        FitScreen();
}

LRESULT CKolvarinView::OnMove(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = Default();
    if (Device())
        StorePlacement();
    return result;
}

LRESULT CKolvarinView::OnVScroll(WPARAM wParam, LPARAM lParam)
{
    // The low word is the scroll request, the high word the thumb position, which is therefore
    // limited to 16 bits.
    m_scroller.OnScroll(m_hWnd, SB_VERT, LOWORD(wParam), HIWORD(wParam), m_painter.Metrics());
    return Default();
}

LRESULT CKolvarinView::OnHScroll(WPARAM wParam, LPARAM lParam)
{
    m_scroller.OnScroll(m_hWnd, SB_HORZ, LOWORD(wParam), HIWORD(wParam), m_painter.Metrics());
    return Default();
}

void CKolvarinView::CreateScreenFont()
{
    SessionConfig* config = Config();
    if (!m_connected || !config)
        return;
    // On failure the table, planes and painter keep their previous state, which still fits
    // together.
    if (!m_font.Create(m_hWnd, *config, m_planes.Rows(), m_planes.Columns()))
        return;
    // The table depends on the font's character set, so it is built only after the font exists,
    // and the planes get it before the painter draws with the new font.
    m_tables.BuildDisplayTable(m_font.OemCharSet());
    m_planes.SetDisplayTable(m_tables.Display());
    m_painter.SetFont(m_font.Get(), m_font.Metrics());
}

void CKolvarinView::AutoSizeFont()
{
    SessionConfig* config = Config();
    if (!config || !m_font.AutoSize(m_hWnd, *config, m_planes.Rows(), m_planes.Columns()))
        return;
    m_tables.BuildDisplayTable(m_font.OemCharSet());
    m_planes.SetDisplayTable(m_tables.Display());
    m_painter.SetFont(m_font.Get(), m_font.Metrics());
    // The text plane holds the old table's characters: translate it again.
    if (m_planes.Ready())
        m_planes.TranslateCells(0, m_planes.Cells(), false);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    const bool focused = HasFocus != FALSE;
    // The caret was created for the old cell size, so it is removed before the ranges change and
    // made anew after the repaint.
    if (focused)
        DestroyScreenCaret();
    SetScrollRanges();
    ::UpdateWindow(m_hWnd);
    if (focused)
        CreateScreenCaret();
}

void CKolvarinView::SetScrollRanges()
{
    // Before a font is set the character width is not positive, and no range can be worked out
    // from it.
    if (!m_connected || m_painter.Metrics().CharWidth <= 0)
        return;
    m_scroller.SetRanges(m_hWnd, m_planes.Rows(), m_planes.Columns(), m_painter.Metrics(), CursorCell());
    // Changed ranges can shift the visible part, so the caret is placed again.
    m_caret.Place(CaretPosition());
}

void CKolvarinView::FitScreen()
{
    SessionConfig* config = Config();
    if (config && config->Autosize)
        AutoSizeFont();
    else
        SetScrollRanges();
}

void CKolvarinView::ScrollToCursor()
{
    // The two false arguments ask for the plain cell position, without the adjustment for an
    // underline caret or insert mode.
    const POINT cellTop = CaretPoint(CursorCell(), m_painter.Metrics(), m_painter.Scroll(), false, false);
    m_scroller.ScrollToCursor(m_hWnd, cellTop, m_painter.Metrics());
}

void CKolvarinView::BlinkCells()
{
    m_caret.Hide();
    {
        CClientDC dc(m_hWnd);
        // Keeps what the painter reports about blinking cells in the planes. The caret is hidden
        // around this so that it does not mix with the redrawn cells.
        m_planes.SetBlinkCellsPresent(m_painter.BlinkCells(&dc));
    }
    m_caret.Show();
}

CaretCell CKolvarinView::CursorCell() const
{
    return CaretCellOf(m_indicators.State().SA, m_refresh.Status().CursorOffset, m_planes.Columns());
}

POINT CKolvarinView::CaretPosition() const
{
    SessionConfig* config = Config();
    // Without a configuration the position is that of a block caret.
    const bool underline = config && !config->Block;
    return CaretPoint(CursorCell(), m_painter.Metrics(), m_painter.Scroll(), underline, m_indicators.State().IM);
}

void CKolvarinView::CreateScreenCaret()
{
    SessionConfig* config = Config();
    // Each condition is needed for a caret: the focus, a connection with its configuration, a
    // window that is not minimized, and a measured font.
    if (!HasFocus || !m_connected || !config || IsIconic(m_hWnd) || m_painter.Metrics().LineHeight <= 0)
        return;
    CaretShape shape;
    shape.block = config->Block != 0;
    shape.blinking = config->Blinking != 0;
    // The shape is fixed at creation, which is why UpdateIndicators destroys and recreates the
    // caret when insert mode changes.
    shape.insertMode = m_indicators.State().IM;
    shape.insertBitmap = m_insertCaret.Get();
    m_caret.Create(m_hWnd, m_painter.Metrics(), shape, CaretPosition());
    if (CKolvarinDoc* doc = GetSessionDocument())
        doc->BlinkTime = static_cast<std::int32_t>(CaretBlinkTime::Process().Saved());
}

void CKolvarinView::DestroyScreenCaret()
{
    m_caret.Destroy();
    if (CKolvarinDoc* doc = GetSessionDocument())
        doc->BlinkTime = 0;
}

void CKolvarinView::OnSetFocus(CWnd* old)
{
    CView::OnSetFocus(old);
    // A modifier let go of while another window had the focus must not
    // change this view's next keys.
    KolvarinApp()->ViewGainedFocus();
    if (SessionConfig* config = Config())
        m_alarm.OnFocus(*config);
    // Must be set before CreateScreenCaret, which returns at once without it.
    HasFocus = TRUE;
    CreateScreenCaret();
    // The click that brought the focus here is not to act on the host; OnLButtonDown, a key or a
    // character clears this flag.
    m_focusClickPending = true;
}

void CKolvarinView::OnKillFocus(CWnd* next)
{
    // Cleared before the caret goes, so that nothing called in between creates it again.
    HasFocus = FALSE;
    CView::OnKillFocus(next);
    DestroyScreenCaret();
}
