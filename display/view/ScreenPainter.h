// Paints the planes: full repaints by runs of equal attribute, single cells
// after host changes and for blinking, with underscores and column
// separators, in the colours of the attribute table.
#pragma once
#include <windows.h>

#include "common/SessionConfig.h"
#include "display/view/AttributeValue.h"
#include "display/view/ScreenGeometry.h"
#include "display/view/ScreenPlanes.h"
#include "platform/framework/CDC.h"

// What single-cell repaints must keep of the view's own marks over the
// screen: the XOR selection frame and the inverted hot spots.
class CellMarks {
public:
    virtual ~CellMarks() = default;
    // Some of cells first .. first + count - 1 lie under the frame.
    virtual bool FrameCrosses(int first, int count) const = 0;
    // Draws the frame (a second call takes it away).
    virtual void ToggleFrame(HDC dc) = 0;
    virtual bool Inverted(int cell) const = 0;
};

class ScreenPainter {
public:
    ScreenPainter(const ScreenPlanes& planes, const COLORREF (&colors)[AttributeColorCount])
        : m_planes(planes), m_colors(colors)
    {
    }

    void SetFont(HFONT font, const CellMetrics& metrics)
    {
        m_font = font;
        m_metrics = metrics;
    }
    const CellMetrics& Metrics() const { return m_metrics; }
    ScrollState& Scroll() { return m_scroll; }
    const ScrollState& Scroll() const { return m_scroll; }

    // The rows and columns `area` touches.
    void PaintRows(CDC* dc, const RECT& area);
    // One run of `length` cells of attribute value v from (row, column).
    void DrawRun(CDC* dc, int x, int y, int row, int column, int length, int v);
    // Cells first .. first + count - 1 at once.
    void PaintCells(CDC* dc, int first, int count);
    // Paints the hot spots of the screen in their colour pairs over the
    // client rectangle `clip` (null: wherever they are).
    void PaintHotSpots(CDC* dc, const RECT* clip, const ColorPair& command, const ColorPair& menu);
    void SetMarks(CellMarks* marks) { m_marks = marks; }
    // Flips the blink phase and repaints every blinking run; false when no
    // blinking cell is left.
    bool BlinkCells(CDC* dc);

    int BlinkPhase() const { return m_blinkPhase; }
    // The background the window is erased with: that of attribute 0x20.
    COLORREF EraseColor() const { return m_colors[32]; }

    void Reset()
    {
        m_font = nullptr;
        m_metrics = {};
        m_scroll = {};
        m_blinkPhase = 0;
    }

private:
    COLORREF TextColor(int v) const;
    void Underscore(HDC dc, int left, int right, int cellTop, int v) const;
    int CellX(int column) const { return column * m_metrics.CharWidth - m_scroll.X; }
    int CellY(int row) const { return row * m_metrics.LineHeight - m_scroll.Y; }

    const ScreenPlanes& m_planes;
    const COLORREF (&m_colors)[AttributeColorCount];
    HFONT m_font = nullptr;
    CellMetrics m_metrics;
    ScrollState m_scroll;
    int m_blinkPhase = 0;
    CellMarks* m_marks = nullptr;
};
