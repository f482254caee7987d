/*
 * Paints an owner-drawn button as a colour swatch. The WM_DRAWITEM sent to the parent reaches the
 * button through OnChildNotify, which draws and marks the message as handled; other messages go on
 * to CHelpButton.
 */
#include "config/sheet/ColorButton.h"

#include "platform/win32/Handles.h"

CColorButton::CColorButton() = default;

CColorButton::~CColorButton() = default;

BOOL CColorButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message != WM_DRAWITEM)
        return CHelpButton::OnChildNotify(message, wParam, lParam, result);
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    *result = TRUE;
    return TRUE;
}

void CColorButton::DrawItem(LPDRAWITEMSTRUCT item)
{
    HDC dc = item->hDC;
    RECT frame = {};
    ::GetClientRect(m_hWnd, &frame);
    FillRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    RECT swatch = frame;
    // The pixel left uncovered on each side is the black border.
    InflateRect(&swatch, -1, -1);
    {
        BrushHandle fill(CreateSolidBrush(m_color));
        FillRect(dc, &swatch, fill.Get());
    }
    if ((item->itemState & ODS_SELECTED) || m_bChosen) {
        // Black shows on every colour but black itself.
        const int x = (frame.left + frame.right) / 2 - 2;
        // In a 20 by 20 button the mark runs from 8 to 12 both ways, a 4 pixel square at the
        // centre.
        const int y = (frame.top + frame.bottom) / 2 - 2;
        const RECT mark = {x, y, x + 4, y + 4};
        FillRect(dc, &mark, static_cast<HBRUSH>(GetStockObject(m_color == RGB(0, 0, 0) ? WHITE_BRUSH : BLACK_BRUSH)));
    }
    if (item->itemState & ODS_FOCUS) {
        RECT focus = swatch;
        // Two pixels inside the swatch, so three from the button's edge and clear of the border.
        InflateRect(&focus, -2, -2);
        DrawFocusRect(dc, &focus);
    }
}
