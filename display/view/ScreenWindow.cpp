/*
 * Turns a changed range of cells into either a queued repaint or an immediate one, and keeps the
 * caret clear of the drawing. The painter supplies cell metrics and scroll position and the planes
 * supply the screen size, so both paths work in the same coordinates.
 */
#include "display/view/ScreenWindow.h"

#include <algorithm>

#include "platform/framework/CDC.h"

void ScreenWindow::InvalidateAll()
{
    if (m_window)
        InvalidateRect(m_window, nullptr, TRUE);
}

void ScreenWindow::InvalidateBelowScreen()
{
    if (!m_window)
        return;
    RECT r;
    GetClientRect(m_window, &r);
    // The first client pixel below the last row: 24 rows of 16 pixels scrolled by 100 give 284.
    // Scrolled past the end it would be negative, hence the 0.
    r.top = std::max<LONG>(m_planes.Rows() * m_painter.Metrics().LineHeight - m_painter.Scroll().Y, 0);
    if (r.top < r.bottom)
        InvalidateRect(m_window, &r, TRUE);
}

void ScreenWindow::InvalidateCells(int first, int count)
{
    if (!m_window || count <= 0)
        return;
    RECT r = CellsRect(first, count, m_planes.Columns(), m_painter.Metrics(), m_painter.Scroll());
    InvalidateRect(m_window, &r, TRUE);
}

void ScreenWindow::PaintCells(int first, int count, bool moveCaret)
{
    if (!m_window || count <= 0)
        return;
    // Painting over a shown caret would leave its image behind.
    const bool caret = m_caret.Exists();
    if (caret)
        m_caret.Hide();
    {
        CClientDC dc(m_window);
        m_painter.PaintCells(&dc, first, count);
    }
    if (caret) {
        // Without moveCaret the caret reappears where it was.
        if (moveCaret)
            m_caret.Place(CaretAt());
        m_caret.Show();
    }
}

void ScreenWindow::MoveCaret()
{
    if (!m_caret.Exists())
        return;
    m_caret.Hide();
    m_caret.Place(CaretAt());
    m_caret.Show();
}

void ScreenWindow::GeometryChanged()
{
    if (m_geometry)
        m_geometry(m_owner);
}
