#pragma once
// Base of the bars a frame lays out around its client area (toolbar, status
// bar). At idle time each bar updates its items through CCmdUI with the
// frame's command routing.
#include "platform/framework/CWnd.h"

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

protected:
    friend class CFrameWnd;

    // Makes the bar known to its frame once its window exists.
    void AttachToFrame(CWnd* parent);
    void PostNcDestroy() override;
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcCalcSize(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcPaint(WPARAM wParam, LPARAM lParam);

    CFrameWnd* m_pFrame = nullptr;
    int m_cxLeftBorder = 0;
    int m_cyTopBorder = 0;
    int m_cxRightBorder = 0;
    int m_cyBottomBorder = 0;

    DECLARE_MESSAGE_MAP()
};
