/*
 * Sets up the in-place frame in two parts: its own creation adds the resize bar and registers the
 * drop target, while OnCreateControlBars builds a dockable toolbar inside the container's frame.
 */
#include "display/server/InPlaceFrame.h"

#include "platform/framework/FrameworkIds.h"
#include "resources/kolvarin/KolvarinIds.h"

#include <iterator>

const UINT CInPlaceFrame::ToolbarButtons[6] = {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE,
                                               ID_SEPARATOR, ID_APP_ABOUT, ID_CONTEXT_HELP};

BEGIN_MESSAGE_MAP(CInPlaceFrame, COleIPFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

int CInPlaceFrame::OnCreate(LPCREATESTRUCTA cs)
{
    if (COleIPFrameWnd::OnCreate(cs) == -1)
        return -1;
    if (!ResizeBar.Create(this))
        return -1;
    OleDropTarget.Register(this);
    return 0;
}

BOOL CInPlaceFrame::OnCreateControlBars(CFrameWnd* frame, CFrameWnd*)
{
    if (!ToolBar.Create(frame, WS_CHILD | WS_VISIBLE, AFX_IDW_TOOLBAR))
        return FALSE;
    ToolBar.SetBarStyle(CBRS_TOP | CBRS_BORDER_BOTTOM);
    if (!ToolBar.LoadBitmap(IDR_SRVR_INPLACE) ||
        !ToolBar.SetButtons(ToolbarButtons, static_cast<int>(std::size(ToolbarButtons)))) {
        // The window already exists in the container's frame, so a failed load must take it down
        // again.
        ToolBar.DestroyWindow();
        return FALSE;
    }
    // The toolbar's parent is the container's frame, but its commands must come to this one.
    ToolBar.SetOwner(this);
    ToolBar.EnableDocking(CBRS_ALIGN_ANY);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(&ToolBar);
    ToolBar.SetBarStyle(ToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    return TRUE;
}
