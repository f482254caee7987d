/*
 * Turns cells of the text and attribute planes into GDI output. PaintRows, for a rectangle, and
 * PaintCells, for a range of cells, split their cells into runs of equal attribute and pass each
 * to DrawRun, which adds the underscore line. BlinkCells flips the phase and repaints through
 * PaintCells, while PaintHotSpots writes its own text over what is already drawn. They share the
 * font, metrics and scroll offset, so SetFont must have supplied usable metrics before anything
 * appears. DrawRun selects no font itself; its caller must have done so.
 */
#include "display/view/ScreenPainter.h"

#include <algorithm>

#include "common/TraceClient.h"
#include "display/view/HotSpots.h"
#include "platform/win32/Handles.h"

using AttributeValue::IsBlink;
using AttributeValue::IsReverse;
using AttributeValue::IsUnderscore;

// The colour table holds the text colour of value v at v and its background at v + 32, so v must
// already be reduced to 0..31, as DrawRun does.
COLORREF ScreenPainter::TextColor(int v) const
{
    // A blinking field's text vanishes into its background every other phase.
    if (IsBlink(v) && m_blinkPhase == 0)
        return m_colors[v + 32];
    return m_colors[v];
}

// Uses TextColor, so the line of a blinking field vanishes and returns together with its text.
void ScreenPainter::Underscore(HDC dc, int left, int right, int cellTop, int v) const
{
    if (!IsUnderscore(v))
        return;
    // The pen thickens with the font but never falls below one pixel: a line height of 16 gives 1,
    // a height of 64 gives 2.
    const int width = std::max(m_metrics.LineHeight / 32, 1);
    const int bottom = cellTop + m_metrics.LineHeight;
    // Reverse fields get the line two pen widths higher. With a line height of 64, it lies 2
    // pixels above the cell bottom normally and 6 in reverse.
    const int y = bottom - (IsReverse(v) ? 3 : 1) * width;
    PenHandle pen(CreatePen(PS_SOLID, width, TextColor(v)));
    // Declared after the pen so that it is destroyed first; GDI objects must not be deleted while
    // selected into a DC.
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
    // The opaque rectangle covers the full cell height, leading included, so old pixels above the
    // glyphs go too and no separate erase is needed.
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
    // The first row rounds down and the end row rounds up, so partly covered rows are drawn whole.
    // With 16-pixel lines and no scroll, an area from 20 to 40 gives firstRow 1 and endRow 3, that
    // is rows 1 and 2. The clamps keep areas beyond the screen from indexing outside the planes.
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

// Works directly on the given DC, not on an update region, so the marks over the cells have to be
// restored here as well.
void ScreenPainter::PaintCells(CDC* dc, int first, int count)
{
    const int columns = m_planes.Columns();
    if (count <= 0 || columns <= 0 || m_metrics.LineHeight <= 0 || !m_planes.Ready())
        return;
    first = std::max(first, 0);
    const int last = std::min(first + count, m_planes.Cells());
    HDC hdc = dc->GetSafeHdc();
    // The frame is XOR-drawn: taken away before the cells and drawn again
    // after them, it survives on the new pixels.
    const bool frame = m_marks && m_marks->FrameCrosses(first, last - first);
    if (frame)
        m_marks->ToggleFrame(hdc);
    SelectedObject font(hdc, m_font);
    const std::uint8_t* attr = m_planes.Attributes();
    for (int cell = first; cell < last; ++cell) {
        // Runs end at row ends: a cell is drawn where its row puts it.
        int end = cell + 1;
        // With 80 columns, equal cells 78 to 82 become two runs, 78 to 79 and 80 to 82.
        while (end < last && attr[end] == attr[cell] && end % columns != 0)
            ++end;
        DrawRun(dc, CellX(cell % columns), CellY(cell / columns), cell / columns, cell % columns, end - cell,
                attr[cell]);
        cell = end - 1;
    }
    if (m_marks) {
        // DrawRun has just painted these cells in their plain colours, which wiped out the
        // inversion, so each marked cell is inverted afresh.
        for (int cell = first; cell < last; ++cell) {
            if (!m_marks->Inverted(cell))
                continue;
            const int x = CellX(cell % columns);
            const int y = CellY(cell / columns);
            RECT r = {x, y, x + m_metrics.CharWidth, y + m_metrics.LineHeight};
            InvertRect(hdc, &r);
        }
    }
    if (frame)
        m_marks->ToggleFrame(hdc);
}

// Walks the text plane as one long string, trying for a hot spot at the start of each word and
// right after a hot spot that a non-blank follows.
void ScreenPainter::PaintHotSpots(CDC* dc, const RECT* clip, const ColorPair& command, const ColorPair& menu)
{
    if (!m_planes.Ready() || m_metrics.CharWidth <= 0 || m_metrics.LineHeight <= 0)
        return;
    HotSpotScreen screen;
    screen.text = m_planes.Text();
    screen.columns = m_planes.Columns();
    screen.cells = m_planes.Cells();
    const std::uint8_t* text = screen.text;
    const int cells = screen.cells;
    auto blank = [&](int p) { return text[p] == ' ' || (text[p] >= '\t' && text[p] <= '\r'); };
    int p = 0;
    while (p < cells && blank(p))
        ++p;
    if (p >= cells)
        return;

    HDC hdc = dc->GetSafeHdc();
    SelectedObject font(hdc, m_font);
    TracePrintf("Start Search for Hotspots\n");
    // On each pass p stands on a non-blank cell, so either branch moves it forward by at least one
    // and the loop ends. The last cell of the screen is not tried as a start.
    while (p < cells - 1) {
        const HotSpotRun run = FindHotSpotAt(screen, p, true);
        if (run.length > 0) {
            const ColorPair& pair = run.colourPair == MenuHotSpotPair ? menu : command;
            SetTextColor(hdc, pair.Foreground);
            SetBkColor(hdc, pair.Background);
            TracePrintf("Found hotspot at %d, length %d - ", p, run.length);
            const int x = CellX(p % screen.columns);
            const int y = CellY(p / screen.columns);
            RECT r = {x, y, x + run.length * m_metrics.CharWidth, y + m_metrics.LineHeight};
            bool draw = true;
            // Only the rectangle shrinks to the clip; x and y stay at the run's first cell, so the
            // glyphs keep their places and are merely cut off.
            if (!clip) {
                TracePrintf("No Clip Area\n");
            } else if (IntersectRect(&r, &r, clip)) {
                TracePrintf(" with Clip Area\n");
            } else {
                TracePrintf(" OUTSIDE Clip Area!!!\n");
                draw = false;
            }
            if (draw)
                ExtTextOutA(hdc, x, y + m_metrics.ExternalLeading, ETO_OPAQUE | ETO_CLIPPED, &r,
                            reinterpret_cast<const char*>(text) + p, static_cast<UINT>(run.length), nullptr);
            p += run.length;
        } else {
            // No hot spot begins here, so the rest of the word is skipped rather than searched
            // from its middle.
            while (p < cells && !blank(p))
                ++p;
        }
        while (p < cells && blank(p))
            ++p;
    }
    TracePrintf("End Search for Hotspots\n");
}

bool ScreenPainter::BlinkCells(CDC* dc)
{
    // The phase flips before any painting because TextColor reads it, and it flips even when no
    // blinking cell is found.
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
        // The run may mix different blinking attributes and span several rows; PaintCells splits
        // it again by value and by row.
        PaintCells(dc, cell, end - cell);
        found = true;
        cell = end - 1;
    }
    return found;
}
