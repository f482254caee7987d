// The caret that shows the host cursor: a block or an underline, the
// insert-mode bitmap while insert mode is on, steady unless the session
// wants it blinking. It exists only while the view has the focus.
#pragma once
#include <windows.h>

#include "display/view/CaretBlinkTime.h"
#include "display/view/ScreenGeometry.h"
#include "platform/win32/Handles.h"

struct CaretShape {
    bool block = false;       // else an underline
    bool blinking = true;
    bool insertMode = false;
    HBITMAP insertBitmap = nullptr;
};

class ScreenCaret {
public:
    explicit ScreenCaret(CaretBlinkTime& blink) : m_blink(blink) {}
    ~ScreenCaret() { Destroy(); }
    ScreenCaret(const ScreenCaret&) = delete;
    ScreenCaret& operator=(const ScreenCaret&) = delete;

    // Creates and shows the caret at `at` (not for a minimised window).
    void Create(HWND window, const CellMetrics& m, const CaretShape& shape, POINT at);
    // Hides and destroys it; the blink time goes back.
    void Destroy();
    void Place(POINT at);
    void Hide();
    void Show();

    bool Exists() const { return m_window != nullptr; }
    bool Underline() const { return !m_shape.block; }
    bool InsertMode() const { return m_shape.insertMode; }

private:
    HBITMAP StretchedToCell(HWND window, HBITMAP source, const CellMetrics& m);

    CaretBlinkTime& m_blink;
    HWND m_window = nullptr;
    CaretShape m_shape;
    // The insert-mode bitmap stretched to the cell: a caret takes its
    // bitmap's size.
    BitmapHandle m_cellBitmap;
};
