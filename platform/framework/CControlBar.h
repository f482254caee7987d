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

protected:
    friend class CFrameWnd;

    // Makes the bar known to its frame once its window exists.
    void AttachToFrame(CWnd* parent);
    void PostNcDestroy() override;
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

    CFrameWnd* m_pFrame = nullptr;

    DECLARE_MESSAGE_MAP()
};
