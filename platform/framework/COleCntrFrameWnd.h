#pragma once
// A window of the container (its frame, or its document window) as the
// in-place server sees it while its object is UI active. The window belongs
// to another program: this object only stands for it, so that the server's
// control bars can be made as its children and docked on its sides. Their
// room is not taken from a client area but asked of the container as border
// space, and the bars are placed inside the border rectangle it gives.
// Commands of the bars go to the in-place frame.
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/OleTypes.h"
#include "platform/win32/ComPtr.h"

#include <oleidl.h>

class COleCntrFrameWnd : public CFrameWnd {
public:
    COleCntrFrameWnd(HWND containerWindow, IOleInPlaceUIWindow* uiWindow, CFrameWnd* inPlaceFrame);
    // Destroys the bars still standing; the container's window stays.
    ~COleCntrFrameWnd() override;

    IOleInPlaceUIWindow* GetUIWindow() const { return m_uiWindow.Get(); }
    // Places the bars inside the container's border rectangle and asks for
    // the room they take. When the container refuses the room, the docked
    // bars are hidden and it keeps its own tools.
    void RecalcLayout(BOOL notify = TRUE) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* handlerInfo) override;
    void DestroyControlBars();
    // The border widths the container last granted, or all zero.
    const BORDERWIDTHS& GetGrantedBorder() const { return m_granted; }
    const std::vector<CControlBar*>& GetControlBars() const { return m_controlBars; }

private:
    ComPtr<IOleInPlaceUIWindow> m_uiWindow;
    CFrameWnd* m_inPlaceFrame;
    BORDERWIDTHS m_granted = {};
};
