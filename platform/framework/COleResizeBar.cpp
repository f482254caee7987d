/*
 * Draws the hatched border of an in-place object and turns a drag on one of its eight handles into
 * a request for a new size. A button press picks the handle with HitTest and takes the capture,
 * moves redraw an outline computed by Resize, and EndTracking finishes the drag on release, ESC or
 * lost capture. m_tracking tells whether a drag is running. The bar does not size itself: it sends
 * the wanted rectangle to the frame.
 */
#include "platform/framework/COleResizeBar.h"

#include "platform/framework/AfxGlobals.h"
#include "platform/framework/CDC.h"
#include "platform/win32/Handles.h"

#include <windowsx.h>

#include <algorithm>

BEGIN_MESSAGE_MAP(COleResizeBar, CControlBar)
    ON_WM_PAINT()
    ON_MESSAGE(WM_SETCURSOR, OnSetCursor)
    ON_MESSAGE(WM_LBUTTONDOWN, OnLButtonDown)
    ON_MESSAGE(WM_MOUSEMOVE, OnMouseMove)
    ON_MESSAGE(WM_LBUTTONUP, OnLButtonUp)
    ON_MESSAGE(WM_CAPTURECHANGED, OnCaptureChanged)
    ON_MESSAGE(WM_KEYDOWN, OnKeyDown)
END_MESSAGE_MAP()

namespace {

// The handles' squares, in the order of COleResizeBar::Handle.
RECT HandleRect(const RECT& client, int handle)
{
    const int size = COleResizeBar::BorderWidth;
    const int midX = (client.left + client.right - size) / 2;
    const int midY = (client.top + client.bottom - size) / 2;
    const int left = client.left, top = client.top;
    const int right = client.right - size, bottom = client.bottom - size;
    // In a client area of 100 by 50 the squares start at x 0, 47 or 94 and at y 0, 22 or 44.
    // Handle 3 (Right) has column 2 and row 1, so its square starts at 94, 22.
    static const int columns[8] = {0, 1, 2, 2, 2, 1, 0, 0};
    static const int rows[8] = {0, 0, 0, 1, 2, 2, 2, 1};
    const int x = columns[handle] == 0 ? left : columns[handle] == 1 ? midX : right;
    const int y = rows[handle] == 0 ? top : rows[handle] == 1 ? midY : bottom;
    return {x, y, x + size, y + size};
}

LPCSTR CursorOf(COleResizeBar::Handle handle)
{
    switch (handle) {
    case COleResizeBar::TopLeft:
    case COleResizeBar::BottomRight: return IDC_SIZENWSE;
    case COleResizeBar::TopRight:
    case COleResizeBar::BottomLeft: return IDC_SIZENESW;
    case COleResizeBar::Top:
    case COleResizeBar::Bottom: return IDC_SIZENS;
    case COleResizeBar::Left:
    case COleResizeBar::Right: return IDC_SIZEWE;
    default: return IDC_ARROW;
    }
}

}  // namespace

UINT COleResizeBar::SizeChildMessage()
{
    // Registering the same string gives the same number throughout the session, so sender and
    // frame agree on it without a fixed constant.
    static const UINT message = RegisterWindowMessageA("QvFramework:SizeChild");
    return message;
}

BOOL COleResizeBar::Create(CWnd* parent, DWORD style, UINT id)
{
    const char* windowClass = AfxRegisterWndClass(0, nullptr, nullptr, nullptr);
    if (!windowClass || !parent)
        return FALSE;
    // Made with no size; PlaceIn gives the bar its place.
    if (!CreateEx(0, windowClass, nullptr, style | WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent->m_hWnd,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id))))
        return FALSE;
    AttachToFrame(parent);
    return TRUE;
}

COleResizeBar::Handle COleResizeBar::HitTest(const RECT& client, POINT point)
{
    // Where a small client area makes squares overlap, the handle that is earlier in the enum
    // wins.
    for (int handle = TopLeft; handle <= Left; ++handle) {
        const RECT square = HandleRect(client, handle);
        if (PtInRect(&square, point))
            return static_cast<Handle>(handle);
    }
    return None;
}

RECT COleResizeBar::Resize(const RECT& rect, Handle handle, POINT offset)
{
    RECT result = rect;
    // 13 pixels: two borders of 6 and one pixel inside. With left 0 and right 100, dragging Left
    // by 95 stops at 87, because the moved edge is held back and the opposite one stays.
    const int least = 2 * BorderWidth + 1;
    const bool left = handle == TopLeft || handle == Left || handle == BottomLeft;
    const bool right = handle == TopRight || handle == Right || handle == BottomRight;
    const bool top = handle == TopLeft || handle == Top || handle == TopRight;
    const bool bottom = handle == BottomLeft || handle == Bottom || handle == BottomRight;
    if (left)
        result.left = std::min<LONG>(rect.left + offset.x, rect.right - least);
    if (right)
        result.right = std::max<LONG>(rect.right + offset.x, rect.left + least);
    if (top)
        result.top = std::min<LONG>(rect.top + offset.y, rect.bottom - least);
    if (bottom)
        result.bottom = std::max<LONG>(rect.bottom + offset.y, rect.top + least);
    return result;
}

void COleResizeBar::PlaceIn(RECT& remaining)
{
    ::SetWindowPos(m_hWnd, HWND_BOTTOM, remaining.left, remaining.top, remaining.right - remaining.left,
                   remaining.bottom - remaining.top, SWP_NOACTIVATE);
    // What is left for the object shrinks by the border on each side. A width of 8 would turn
    // inside out (left 6, right 2), so right is raised to 6 and the rectangle is empty.
    InflateRect(&remaining, -BorderWidth, -BorderWidth);
    remaining.right = std::max(remaining.right, remaining.left);
    remaining.bottom = std::max(remaining.bottom, remaining.top);
}

void COleResizeBar::OnPaint()
{
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    RECT inside = client;
    InflateRect(&inside, -BorderWidth, -BorderWidth);
    // Only the strip is painted; the area inside keeps its pixels.
    ExcludeClipRect(dc.m_hDC, inside.left, inside.top, inside.right, inside.bottom);
    BrushHandle hatch(CreateHatchBrush(HS_BDIAGONAL, GetSysColor(COLOR_WINDOWFRAME)));
    SetBkColor(dc.m_hDC, GetSysColor(COLOR_WINDOW));
    FillRect(dc.m_hDC, &client, hatch.Get());
    for (int handle = TopLeft; handle <= Left; ++handle) {
        const RECT square = HandleRect(client, handle);
        FillRect(dc.m_hDC, &square, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
}

LRESULT COleResizeBar::OnSetCursor(WPARAM, LPARAM lParam)
{
    if (LOWORD(lParam) != HTCLIENT)
        return Default();
    // WM_SETCURSOR carries no position, so the pointer's is asked for.
    POINT point;
    GetCursorPos(&point);
    ScreenToClient(m_hWnd, &point);
    RECT client;
    GetClientRect(&client);
    const Handle handle = m_tracking != None ? m_tracking : HitTest(client, point);
    SetCursor(LoadCursorA(nullptr, CursorOf(handle)));
    return TRUE;
}

LRESULT COleResizeBar::OnLButtonDown(WPARAM, LPARAM lParam)
{
    RECT client;
    GetClientRect(&client);
    const POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const Handle handle = HitTest(client, point);
    if (handle == None)
        return 0;
    m_tracking = handle;
    m_start = point;
    m_outline = client;
    // The capture keeps moves and the button release coming when the pointer leaves the narrow
    // strip.
    SetCapture(m_hWnd);
    ::SetFocus(m_hWnd);  // ESC cancels
    ToggleOutline();
    return 0;
}

LRESULT COleResizeBar::OnMouseMove(WPARAM, LPARAM lParam)
{
    if (m_tracking == None)
        return 0;
    RECT client;
    GetClientRect(&client);
    // The old outline must be inverted away before m_outline changes, or it would stay on the
    // screen. The new one is computed from the client area and the start of the drag, not from the
    // last outline, so the limit in Resize does not add up over the moves.
    ToggleOutline();
    m_outline = Resize(client, m_tracking, {GET_X_LPARAM(lParam) - m_start.x, GET_Y_LPARAM(lParam) - m_start.y});
    ToggleOutline();
    return 0;
}

LRESULT COleResizeBar::OnLButtonUp(WPARAM, LPARAM lParam)
{
    EndTracking(TRUE, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    return 0;
}

LRESULT COleResizeBar::OnCaptureChanged(WPARAM, LPARAM)
{
    // The start point gives a zero offset, and FALSE keeps the frame from being told.
    EndTracking(FALSE, m_start);
    return 0;
}

LRESULT COleResizeBar::OnKeyDown(WPARAM wParam, LPARAM)
{
    if (wParam == VK_ESCAPE)
        EndTracking(FALSE, m_start);
    return 0;
}

void COleResizeBar::EndTracking(BOOL apply, POINT point)
{
    if (m_tracking == None)
        return;
    if (m_outlineShown)
        ToggleOutline();
    RECT client;
    GetClientRect(&client);
    RECT sized = Resize(client, m_tracking, {point.x - m_start.x, point.y - m_start.y});
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once and so enters
    // EndTracking again; that inner call must find no drag and return.
    m_tracking = None;
    if (GetCapture() == m_hWnd)
        ReleaseCapture();
    if (!apply || EqualRect(&sized, &client))
        return;
    // The bar lies at the frame's client origin: its coordinates are the frame's.
    if (HWND frame = ::GetParent(m_hWnd))
        ::SendMessageA(frame, SizeChildMessage(), 0, reinterpret_cast<LPARAM>(&sized));
}

void COleResizeBar::ToggleOutline()
{
    RECT screen = m_outline;
    MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&screen), 2);
    if (HDC desktop = GetDCEx(nullptr, nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE)) {
        DrawFocusRect(desktop, &screen);
        ReleaseDC(nullptr, desktop);
    }
    m_outlineShown = !m_outlineShown;
}
