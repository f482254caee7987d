// What a host refresh asks of the window that shows the planes.
#pragma once

class ScreenOutput {
public:
    virtual ~ScreenOutput() = default;
    // The whole view, erased.
    virtual void InvalidateAll() = 0;
    // The client area below the last screen row, erased.
    virtual void InvalidateBelowScreen() = 0;
    // The rectangle of cells first .. first + count - 1, erased.
    virtual void InvalidateCells(int first, int count) = 0;
    // Paints the cells at once; moveCaret: place the caret afterwards.
    virtual void PaintCells(int first, int count, bool moveCaret) = 0;
    // Nothing changed on the screen: only the caret follows the cursor.
    virtual void MoveCaret() = 0;
    // The screen size changed: fit the font or recompute the scroll ranges.
    virtual void GeometryChanged() = 0;
};
