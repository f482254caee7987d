/*
 * Manages the system caret of one window together with the blink time. Create starts with Destroy,
 * so the old caret, its bitmap and the changed blink time are gone before a new caret is made.
 * m_window is set only once CreateCaret has succeeded, and Place, Hide and Show do nothing without
 * it.
 */
#include "display/view/ScreenCaret.h"

HBITMAP ScreenCaret::StretchedToCell(HWND window, HBITMAP source, const CellMetrics& m)
{
    BITMAP info = {};
    if (!GetObjectA(source, sizeof(info), &info) || m.CharWidth <= 0 || m.LineHeight <= 0)
        return nullptr;
    HDC screen = GetDC(window);
    MemoryDCHandle from(CreateCompatibleDC(screen));
    MemoryDCHandle to(CreateCompatibleDC(screen));
    // Held in a member because the caret needs its bitmap for as long as it exists; Destroy lets
    // it go only after DestroyCaret.
    m_cellBitmap.Reset(CreateCompatibleBitmap(screen, m.CharWidth, m.LineHeight));
    ReleaseDC(window, screen);
    if (!from || !to || !m_cellBitmap)
        return nullptr;
    SelectedObject fromBitmap(from.Get(), source);
    SelectedObject toBitmap(to.Get(), m_cellBitmap.Get());
    StretchBlt(to.Get(), 0, 0, m.CharWidth, m.LineHeight, from.Get(), 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    return m_cellBitmap.Get();
}

void ScreenCaret::Create(HWND window, const CellMetrics& m, const CaretShape& shape, POINT at)
{
    Destroy();
    if (!window || IsIconic(window))
        return;
    m_shape = shape;
    // Used only without a bitmap: CreateCaret takes the size from the bitmap when it gets one.
    const int height = shape.block ? m.LineHeight : m.Descent;
    HBITMAP bitmap = nullptr;
    if (shape.insertMode && shape.insertBitmap)
        bitmap = StretchedToCell(window, shape.insertBitmap, m);
    if (!CreateCaret(window, bitmap, m.CharWidth, height)) {
        m_cellBitmap.Reset();
        return;
    }
    m_window = window;
    if (!shape.blinking)
        m_blink.Suppress();
    SetCaretPos(at.x, at.y);
    ShowCaret(window);
}

void ScreenCaret::Destroy()
{
    // The blink time goes back even when no caret was made.
    m_blink.Restore();
    if (!m_window)
        return;
    HideCaret(m_window);
    DestroyCaret();
    m_cellBitmap.Reset();
    m_window = nullptr;
}

void ScreenCaret::Place(POINT at)
{
    if (m_window)
        SetCaretPos(at.x, at.y);
}

void ScreenCaret::Hide()
{
    // Windows counts the hides, so each one needs its own Show.
    if (m_window)
        HideCaret(m_window);
}

void ScreenCaret::Show()
{
    if (m_window)
        ShowCaret(m_window);
}
