#pragma once
// Base of the bars a frame lays out around its client area (toolbar, status
// bar). At idle time each bar updates its items through CCmdUI with the
// frame's command routing.
#include "platform/framework/CWnd.h"
#include "platform/framework/ControlBarStyles.h"

class CFrameWnd;

class CControlBar : public CWnd {
public:
    ~CControlBar() override;

    // Called with the frame's remaining client area: the bar takes its
    // strip (top or bottom) and moves itself there.
    virtual void PlaceIn(RECT& remaining) = 0;
    virtual void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) = 0;

    // Room left free around the bar's items, in pixels. It is taken from
    // the client area and painted in the button face colour.
    void SetBorders(int left = 0, int top = 0, int right = 0, int bottom = 0);

    // Docking (placed by CFrameWndDocking.cpp). The sides the bar may dock on
    // (CBRS_ALIGN_* bits, 0 none), its CBRS_* style, and where it is now:
    // one of the AFX_IDW_DOCKBAR_* places, 0 before it was docked.
    void EnableDocking(DWORD sides) { m_dwDockStyle = sides & CBRS_ALIGN_ANY; }
    DWORD GetDockStyle() const { return m_dwDockStyle; }
    void SetBarStyle(DWORD style) { m_dwStyle = style; }
    DWORD GetBarStyle() const { return m_dwStyle; }
    UINT GetDockBarID() const { return m_nDockBarID; }
    BOOL IsFloating() const { return m_nDockBarID == AFX_IDW_DOCKBAR_FLOAT; }
    BOOL IsVertical() const { return m_nDockBarID == AFX_IDW_DOCKBAR_LEFT || m_nDockBarID == AFX_IDW_DOCKBAR_RIGHT; }
    // The popup that holds the bar while it floats, else null.
    CWnd* GetFloatingFrame() const { return m_pFloatFrame; }
    // Called when the bar moves to another place, before the layout: a bar
    // that lies in a row arranges its items for a column and back.
    virtual void OnDockPlaceChanged() {}

protected:
    friend class CFrameWnd;

    // Makes the bar known to its frame once its window exists.
    void AttachToFrame(CWnd* parent);
    void PostNcDestroy() override;
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcCalcSize(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcPaint(WPARAM wParam, LPARAM lParam);

    friend class CMiniDockFrame;
    CFrameWnd* m_pFrame = nullptr;
    CWnd* m_pFloatFrame = nullptr;
    DWORD m_dwStyle = 0;
    DWORD m_dwDockStyle = 0;
    UINT m_nDockBarID = 0;
    int m_cxLeftBorder = 0;
    int m_cyTopBorder = 0;
    int m_cxRightBorder = 0;
    int m_cyBottomBorder = 0;

    DECLARE_MESSAGE_MAP()
};
