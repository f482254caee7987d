// The window side of a host refresh: invalidates or paints at once the cells
// a refresh changed and keeps the caret on the host cursor.
#pragma once
#include <windows.h>

#include "display/view/ScreenCaret.h"
#include "display/view/ScreenOutput.h"
#include "display/view/ScreenPainter.h"

class ScreenWindow : public ScreenOutput {
public:
    // Where the caret goes now (the view knows the cursor and the indicators).
    using CaretPlacer = POINT (*)(void* owner);
    // The screen size changed (the view fits its font or its scroll ranges).
    using GeometryHandler = void (*)(void* owner);

    ScreenWindow(ScreenPainter& painter, ScreenCaret& caret, const ScreenPlanes& planes)
        : m_painter(painter), m_caret(caret), m_planes(planes)
    {
    }

    void Attach(HWND window, void* owner, CaretPlacer placer, GeometryHandler geometry)
    {
        m_window = window;
        m_owner = owner;
        m_placer = placer;
        m_geometry = geometry;
    }

    void InvalidateAll() override;
    void InvalidateBelowScreen() override;
    void InvalidateCells(int first, int count) override;
    void PaintCells(int first, int count, bool moveCaret) override;
    void MoveCaret() override;
    void GeometryChanged() override;

private:
    POINT CaretAt() const { return m_placer ? m_placer(m_owner) : POINT{0, 0}; }

    ScreenPainter& m_painter;
    ScreenCaret& m_caret;
    const ScreenPlanes& m_planes;
    HWND m_window = nullptr;
    void* m_owner = nullptr;
    CaretPlacer m_placer = nullptr;
    GeometryHandler m_geometry = nullptr;
};
