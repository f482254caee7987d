#pragma once
// The frame an OLE server shows inside a container while its object is
// active in place: a child of the container's site window at the object's
// position, holding the document's view (moved over from its own frame for
// the time) and, while UI active, a resize bar. The server's control bars
// are made in the container's frame (and document) window by
// OnCreateControlBars and take border space the container grants; the menu
// bar is the container's and the server's groups together.
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/COleSharedMenu.h"
#include "platform/framework/OleTypes.h"
#include "platform/win32/ComPtr.h"

#include <oleidl.h>

#include <memory>

class COleCntrFrameWnd;

class COleIPFrameWnd : public CFrameWnd {
public:
    COleIPFrameWnd();
    ~COleIPFrameWnd() override;

    // Called when the object becomes UI active, with stand-ins for the
    // container's frame window and its document window (nullptr when the
    // container has none apart from its frame). The default makes no bars.
    virtual BOOL OnCreateControlBars(CFrameWnd* frame, CFrameWnd* doc);
    // The object's position and the part of it that may show, in the site
    // window's client coordinates. The frame takes the position with room
    // for the resize bar around it, cut to the clip rectangle.
    virtual void RepositionFrame(const RECT& position, const RECT& clip);

    // Makes the frame in the site's window, with the window context the
    // container gives, and moves `view` into it. FALSE when the container
    // gives no window or context, or the window cannot be made; the frame
    // object is gone then.
    BOOL OpenInSite(IOleInPlaceSite* site, CWnd* view, UINT acceleratorId);
    // UI activation: the bars in the container's windows, the shared menu
    // built from inPlaceMenu, the active object made known to the
    // container, the resize bar shown and the view focused. FALSE when the
    // bars cannot be made (nothing of them is left then).
    BOOL ShowUI(IOleInPlaceActiveObject* activeObject, HMENU inPlaceMenu, LPCOLESTR objectName);
    // Takes all of it away again; the container's menu and tools return.
    void HideUI();
    BOOL IsUIActive() const { return m_bUIActive; }
    // Gives the view back to the frame it came from and destroys this frame
    // (which deletes it).
    void CloseInSite();
    // Gives the view back to the frame it came from.
    void ReturnView();

    // Called when the container's frame or document window changed size.
    void ResizeBorder();
    IOleInPlaceFrame* GetContainerFrame() const { return m_frame.Get(); }
    IOleInPlaceUIWindow* GetContainerDocWindow() const { return m_docWindow.Get(); }
    COleCntrFrameWnd* GetContainerFrameWnd() const { return m_pMainFrame.get(); }
    COleCntrFrameWnd* GetContainerDocWnd() const { return m_pDocFrame.get(); }
    const COleSharedMenu& GetSharedMenu() const { return m_sharedMenu; }
    const RECT& GetPositionRect() const { return m_rectPos; }
    CControlBar* GetResizeBar() const;

    // The container's accelerators (OleTranslateAccelerator) after the frame's.
    BOOL PreTranslateMessage(MSG* msg) override;
    void UpdateFloatingBars(BOOL disableIfNoHandler) override;
    void RecalcLayout(BOOL notify = TRUE) override;

protected:
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    // A container that destroys its window while the object is active takes
    // this frame with it: the view goes home first, and the program's main
    // window is its own again.
    afx_msg void OnDestroy();
    // The resize bar's new rectangle, asked of the container as the
    // object's new position.
    afx_msg LRESULT OnSizeChild(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    ComPtr<IOleInPlaceSite> m_site;
    ComPtr<IOleInPlaceFrame> m_frame;
    ComPtr<IOleInPlaceUIWindow> m_docWindow;
    OLEINPLACEFRAMEINFO m_frameInfo = {};
    std::unique_ptr<COleCntrFrameWnd> m_pMainFrame;
    std::unique_ptr<COleCntrFrameWnd> m_pDocFrame;
    COleSharedMenu m_sharedMenu;
    RECT m_rectPos = {};
    RECT m_rectClip = {};
    BOOL m_bUIActive = FALSE;
    CWnd* m_pView = nullptr;
    HWND m_viewHome = nullptr;  // the frame the view came from
    CWnd* m_pPreviousMainWnd = nullptr;
};
