#include "display/view/ScreenPainter.h"

#include <algorithm>

#include "platform/win32/Handles.h"

using AttributeValue::IsBlink;
using AttributeValue::IsReverse;
using AttributeValue::IsUnderscore;

COLORREF ScreenPainter::TextColor(int v) const
{
    // A blinking field's text vanishes into its background every other phase.
    if (IsBlink(v) && m_blinkPhase == 0)
        return m_colors[v + 32];
    return m_colors[v];
}

void ScreenPainter::Underscore(HDC dc, int left, int right, int cellTop, int v) const
{
    if (!IsUnderscore(v))
        return;
    const int width = std::max(m_metrics.LineHeight / 32, 1);
    const int bottom = cellTop + m_metrics.LineHeight;
    const int y = bottom - (IsReverse(v) ? 3 : 1) * width;
    PenHandle pen(CreatePen(PS_SOLID, width, TextColor(v)));
    SelectedObject selected(dc, pen.Get());
    MoveToEx(dc, left, y, nullptr);
    LineTo(dc, right, y);
}

void ScreenPainter::DrawRun(CDC* dc, int x, int y, int row, int column, int length, int v)
{
    HDC hdc = dc->GetSafeHdc();
    v &= 0x1F;
    SetBkColor(hdc, m_colors[v + 32]);
    SetTextColor(hdc, TextColor(v));
    RECT r = {x, y, x + length * m_metrics.CharWidth, y + m_metrics.LineHeight};
    const char* text = reinterpret_cast<const char*>(m_planes.Text()) + row * m_planes.Columns() + column;
    ExtTextOutA(hdc, x, y + m_metrics.ExternalLeading, ETO_OPAQUE | ETO_CLIPPED, &r, text,
                static_cast<UINT>(length), nullptr);
    Underscore(hdc, r.left, r.right, y, v);
}

void ScreenPainter::PaintRows(CDC* dc, const RECT& area)
{
    const int lh = m_metrics.LineHeight;
    const int cw = m_metrics.CharWidth;
    if (lh <= 0 || cw <= 0 || !m_planes.Ready())
        return;
    const int rows = m_planes.Rows();
    const int columns = m_planes.Columns();
    const int firstRow = std::clamp((m_scroll.Y + static_cast<int>(area.top)) / lh, 0, rows);
    const int endRow = std::clamp((m_scroll.Y + static_cast<int>(area.bottom) + lh - 1) / lh, 0, rows);
    const int firstColumn = std::clamp((m_scroll.X + static_cast<int>(area.left)) / cw, 0, columns);
    const int endColumn = std::clamp((m_scroll.X + static_cast<int>(area.right) + cw - 1) / cw, 0, columns);
    if (firstRow >= endRow || firstColumn >= endColumn)
        return;

    SelectedObject font(dc->GetSafeHdc(), m_font);
    const std::uint8_t* attr = m_planes.Attributes();
    for (int row = firstRow; row < endRow; ++row) {
        const std::uint8_t* line = attr + row * columns;
        int start = firstColumn;
        while (start < endColumn) {
            int end = start + 1;
            while (end < endColumn && line[end] == line[start])
                ++end;
            DrawRun(dc, CellX(start), CellY(row), row, start, end - start, line[start]);
            start = end;
        }
    }
}

void ScreenPainter::PaintCells(CDC* dc, int first, int count)
{
    const int columns = m_planes.Columns();
    if (count <= 0 || columns <= 0 || m_metrics.LineHeight <= 0 || !m_planes.Ready())
        return;
    const int last = std::min(first + count, m_planes.Cells());
    SelectedObject font(dc->GetSafeHdc(), m_font);
    const std::uint8_t* attr = m_planes.Attributes();
    for (int cell = std::max(first, 0); cell < last; ++cell) {
        // Runs end at row ends: a cell is drawn where its row puts it.
        int end = cell + 1;
        while (end < last && attr[end] == attr[cell] && end % columns != 0)
            ++end;
        DrawRun(dc, CellX(cell % columns), CellY(cell / columns), cell / columns, cell % columns, end - cell,
                attr[cell]);
        cell = end - 1;
    }
}

bool ScreenPainter::BlinkCells(CDC* dc)
{
    m_blinkPhase = 1 - m_blinkPhase;
    const std::uint8_t* attr = m_planes.Attributes();
    const int cells = m_planes.Cells();
    bool found = false;
    for (int cell = 0; cell < cells; ++cell) {
        if (!IsBlink(attr[cell]))
            continue;
        int end = cell + 1;
        while (end < cells && IsBlink(attr[end]))
            ++end;
        PaintCells(dc, cell, end - cell);
        found = true;
        cell = end - 1;
    }
    return found;
}
