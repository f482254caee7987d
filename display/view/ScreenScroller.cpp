/*
 * Keeps the scroll offset, the scroll bars and the pixels of a window in step. SetRanges computes
 * a fresh state and sets both bars, while ScrollToCursor and OnScroll work out a distance and
 * leave the change to Move. The scroll state and caret are held by reference, so they must outlive
 * the scroller, and other holders of the state see each new offset at once.
 */
#include "display/view/ScreenScroller.h"

#include <algorithm>

namespace {

void SetBar(HWND window, int bar, int max, int pos)
{
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    // Leaves the page size of the bar alone. Windows hides a bar whose range is 0 to 0, so a
    // screen that fits shows none.
    si.fMask = SIF_RANGE | SIF_POS;
    si.nMin = 0;
    si.nMax = max;
    si.nPos = pos;
    SetScrollInfo(window, bar, &si, TRUE);
}

}  // namespace

int ScrollBarDelta(int code, int thumb, int pos, int unit, int clientExtent, int max, int lineMultiplier)
{
    if (unit <= 0)
        return 0;
    int delta = 0;
    // With a unit of 16, an extent of 100 gives a page of 5 units, or 80 pixels; an extent of 20
    // still gives one unit.
    const int page = std::max((clientExtent - unit) / unit, 1) * unit;
    switch (code) {
    case SB_LINEUP:
        delta = -unit * lineMultiplier;
        break;
    case SB_LINEDOWN:
        delta = unit * lineMultiplier;
        break;
    case SB_PAGEUP:
        delta = -page;
        break;
    case SB_PAGEDOWN:
        delta = page;
        break;
    case SB_THUMBPOSITION:
        // Rounds down to a whole unit: thumb 50 with unit 16 means 48, so from position 16 the
        // move is 32.
        delta = thumb / unit * unit - pos;
        break;
    default:
        return 0;
    }
    // Limits the target, then returns the distance really left: from 70, a page of 80 with max 100
    // moves only 30. A negative max counts as 0, since clamp needs ordered bounds.
    return std::clamp(pos + delta, 0, std::max(max, 0)) - pos;
}

// Sets state and bars but does not shift the window's contents; these need a repaint when the
// offset changes.
void ScreenScroller::SetRanges(HWND window, int rows, int columns, const CellMetrics& m, CaretCell cursor)
{
    if (m.CharWidth <= 0 || m.LineHeight <= 0)
        return;
    RECT client;
    GetClientRect(window, &client);
    m_scroll = CentredScroll(rows, columns, m, client.right, client.bottom, cursor);
    m_caret.Hide();
    SetBar(window, SB_VERT, m_scroll.MaxY, m_scroll.Y);
    SetBar(window, SB_HORZ, m_scroll.MaxX, m_scroll.X);
    m_caret.Show();
}

void ScreenScroller::ScrollToCursor(HWND window, POINT cell, const CellMetrics& m)
{
    RECT client;
    GetClientRect(window, &client);
    const ScrollDelta d = ScrollToCursorDelta(client, cell, m, m_scroll);
    if (d.dx || d.dy)
        Move(window, d.dx, d.dy);
}

void ScreenScroller::OnScroll(HWND window, int bar, int code, int thumb, const CellMetrics& m)
{
    RECT client;
    GetClientRect(window, &client);
    if (bar == SB_VERT) {
        const int dy = ScrollBarDelta(code, thumb, m_scroll.Y, m.LineHeight, client.bottom, m_scroll.MaxY);
        if (dy)
            Move(window, 0, dy);
    } else {
        // SHIFT or the right button held: three columns a line.
        const bool fast = GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_RBUTTON) < 0;
        const int dx =
            ScrollBarDelta(code, thumb, m_scroll.X, m.CharWidth, client.right, m_scroll.MaxX, fast ? 3 : 1);
        if (dx)
            Move(window, dx, 0);
    }
}

// Does not check limits; dx and dy must already keep the offset within range.
void ScreenScroller::Move(HWND window, int dx, int dy)
{
    m_caret.Hide();
    // Paints pending areas while the offset still matches the pixels on screen; later they would
    // be drawn at the new offset.
    UpdateWindow(window);
    m_scroll.X += dx;
    m_scroll.Y += dy;
    if (dy)
        SetScrollPos(window, SB_VERT, m_scroll.Y, TRUE);
    if (dx)
        SetScrollPos(window, SB_HORZ, m_scroll.X, TRUE);
    // Scrolling down moves the pixels up, hence the minus signs. The strip uncovered is
    // invalidated and drawn by the next paint.
    ScrollWindow(window, -dx, -dy, nullptr, nullptr);
    m_caret.Show();
}
