#pragma once
// The small captioned popup a floating control bar stands in. It is owned
// by the bar's frame, takes the bar's caption as its title, passes the
// bar's commands and notifications on to the frame, and its close box hides
// the bar as the View menu would.
#include "platform/framework/CWnd.h"

class CControlBar;
class CFrameWnd;

class CMiniDockFrame : public CWnd {
public:
    // Makes the popup at topLeft (screen coordinates) around the bar, which
    // becomes its child. nullptr when the window could not be made.
    static CMiniDockFrame* Float(CFrameWnd* frame, CControlBar* bar, POINT topLeft);
    // Gives the bar back to the frame and destroys the popup.
    void Release();
    // Sizes the popup to the bar as it lies now.
    void FitToBar();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void PostNcDestroy() override;
    afx_msg void OnClose();

    DECLARE_MESSAGE_MAP()

private:
    CMiniDockFrame(CFrameWnd* frame, CControlBar* bar) : m_pFrame(frame), m_pBar(bar) {}

    CFrameWnd* m_pFrame;
    CControlBar* m_pBar;
};
