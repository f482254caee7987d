#include "display/view/ScreenCaret.h"

void ScreenCaret::Create(HWND window, const CellMetrics& m, const CaretShape& shape, POINT at)
{
    Destroy();
    if (!window || IsIconic(window))
        return;
    m_shape = shape;
    const int height = shape.block ? m.LineHeight : m.Descent;
    HBITMAP bitmap = shape.insertMode ? shape.insertBitmap : nullptr;
    if (!CreateCaret(window, bitmap, m.CharWidth, height))
        return;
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
    m_window = nullptr;
}

void ScreenCaret::Place(POINT at)
{
    if (m_window)
        SetCaretPos(at.x, at.y);
}

void ScreenCaret::Hide()
{
    if (m_window)
        HideCaret(m_window);
}

void ScreenCaret::Show()
{
    if (m_window)
        ShowCaret(m_window);
}
