#pragma once
// The frame the session shows inside an OLE container while it is active in
// place: the in-place toolbar in the container's frame, the resize bar
// around the screen, and a drop target.
#include "platform/framework/COleDropTarget.h"
#include "platform/framework/COleIPFrameWnd.h"
#include "platform/framework/COleResizeBar.h"
#include "platform/framework/CToolBar.h"

class CInPlaceFrame : public COleIPFrameWnd {
public:
    BOOL OnCreateControlBars(CFrameWnd* frame, CFrameWnd* doc) override;

    // The in-place toolbar's commands, separator included.
    static const UINT ToolbarButtons[6];

    CToolBar ToolBar;
    COleResizeBar ResizeBar;
    COleDropTarget OleDropTarget;

protected:
    afx_msg int OnCreate(LPCREATESTRUCTA cs);

    DECLARE_MESSAGE_MAP()
};
