#pragma once
// The hatched border with eight handles that an in-place frame shows around
// the object while it is UI active. It lies under the frame's other
// children and takes a strip of its width from every side of the frame, so
// the object itself keeps the container's position rectangle. Dragging a
// handle resizes: when the button comes up, the frame is sent
// SizeChildMessage() with the new rectangle (in the frame's client
// coordinates) in lParam, and it asks the container for that size.
#include "platform/framework/CControlBar.h"

#define AFX_IDW_RESIZE_BAR 0xE803

class COleResizeBar : public CControlBar {
public:
    enum Handle { None = -1, TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left };
    static constexpr int BorderWidth = 6;

    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE, UINT id = AFX_IDW_RESIZE_BAR);

    // The handle under a point of a client area of size `client`, or None.
    static Handle HitTest(const RECT& client, POINT point);
    // rect after the given handle was dragged by `offset`; never smaller
    // than the border on each side with a pixel inside.
    static RECT Resize(const RECT& rect, Handle handle, POINT offset);
    static UINT SizeChildMessage();

    void PlaceIn(RECT& remaining) override;
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}

protected:
    afx_msg void OnPaint();
    afx_msg LRESULT OnSetCursor(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCaptureChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    void EndTracking(BOOL apply, POINT point);
    // The outline of the rectangle being dragged, drawn and taken away by
    // inverting it on the screen.
    void ToggleOutline();

    Handle m_tracking = None;
    POINT m_start = {};
    RECT m_outline = {};
    BOOL m_outlineShown = FALSE;
};
