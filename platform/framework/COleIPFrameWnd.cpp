/*
 * Runs the window side of in-place activation: a child frame in the container's site window that
 * borrows the document's view. OpenInSite collects the container's interfaces, creates the window
 * and moves the view in; ShowUI adds bars, menu and active object, HideUI removes them, and
 * CloseInSite or OnDestroy sends the view home. m_bUIActive decides whether the resize bar shows
 * and the frame is widened for it, so ShowUI and HideUI place the frame again from the stored
 * rectangles after changing it.
 */
#include "platform/framework/COleIPFrameWnd.h"

#include "platform/framework/AfxGlobals.h"
#include "platform/framework/CControlBar.h"
#include "platform/framework/COleCntrFrameWnd.h"
#include "platform/framework/COleResizeBar.h"
#include "platform/framework/CWinApp.h"

#include <algorithm>

namespace {
// A registered message gets its number at run time, so the message map needs a variable that holds
// it.
const UINT g_sizeChildMessage = COleResizeBar::SizeChildMessage();
}

BEGIN_MESSAGE_MAP(COleIPFrameWnd, CFrameWnd)
    ON_REGISTERED_MESSAGE(g_sizeChildMessage, OnSizeChild)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

COleIPFrameWnd::COleIPFrameWnd() = default;

COleIPFrameWnd::~COleIPFrameWnd()
{
    // Bars in the container's windows never outlive the frame they serve.
    m_pDocFrame.reset();
    m_pMainFrame.reset();
}

BOOL COleIPFrameWnd::OnCreateControlBars(CFrameWnd*, CFrameWnd*)
{
    // TRUE without any bars lets UI activation go on; FALSE from an override makes ShowUI give up.
    return TRUE;
}

BOOL COleIPFrameWnd::PreCreateWindow(CREATESTRUCTA& cs)
{
    // Whatever style the caller asked for is replaced: the frame has to be a child of the site
    // window, with no caption or border of its own.
    cs.style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    cs.dwExStyle = 0;
    return CFrameWnd::PreCreateWindow(cs);
}

CControlBar* COleIPFrameWnd::GetResizeBar() const
{
    return GetControlBar(AFX_IDW_RESIZE_BAR);
}

BOOL COleIPFrameWnd::OpenInSite(IOleInPlaceSite* site, CWnd* view, UINT acceleratorId)
{
    // Each failure path disposes of the object, so it must come from new, and the caller must not
    // use its pointer after FALSE.
    if (!site || m_hWnd) {
        delete this;
        return FALSE;
    }
    HWND siteWindow = nullptr;
    if (FAILED(site->GetWindow(&siteWindow)) || !siteWindow) {
        delete this;
        return FALSE;
    }
    RECT position = {}, clip = {};
    m_frameInfo = {};
    m_frameInfo.cb = sizeof m_frameInfo;
    IOleInPlaceFrame* frame = nullptr;
    IOleInPlaceUIWindow* docWindow = nullptr;
    if (FAILED(site->GetWindowContext(&frame, &docWindow, &position, &clip, &m_frameInfo)) || !frame) {
        // Pointers handed out along with a failure, or a document window without a frame, are
        // released by hand because no ComPtr holds them yet.
        if (frame)
            frame->Release();
        if (docWindow)
            docWindow->Release();
        delete this;
        return FALSE;
    }
    m_frame.Reset(frame);
    // A container whose frame is also its document window may hand the
    // frame back for both; one stand-in serves then.
    m_docWindow.Reset(docWindow);
    if (m_docWindow && static_cast<IUnknown*>(m_docWindow.Get()) == static_cast<IUnknown*>(m_frame.Get()))
        m_docWindow.Reset();
    m_site = ComPtr<IOleInPlaceSite>::Share(site);

    if (acceleratorId) {
        LPCSTR name = MAKEINTRESOURCEA(acceleratorId);
        HINSTANCE module = AfxFindResourceHandle(name, reinterpret_cast<LPCSTR>(RT_ACCELERATOR));
        m_hAccelTable = LoadAcceleratorsA(module, name);
    }
    // The window starts hidden and with no size; RepositionFrame places it before ShowWindow, so
    // it never shows in the wrong spot.
    if (!CreateEx(0, nullptr, nullptr, WS_CHILD, 0, 0, 0, 0, siteWindow, nullptr)) {
        // A window that was made and failed took the object with it.
        if (!AfxCreateMadeWindow())
            delete this;
        return FALSE;
    }
    if (view && view->m_hWnd) {
        m_pView = view;
        // The parent is noted before the move, because ReturnView has no other way to find where
        // the view belongs.
        m_viewHome = ::GetParent(view->m_hWnd);
        ::SetParent(view->m_hWnd, m_hWnd);
        SetActiveViewWnd(view);
    }
    RepositionFrame(position, clip);
    ShowWindow(SW_SHOWNA);
    return TRUE;
}

void COleIPFrameWnd::RepositionFrame(const RECT& position, const RECT& clip)
{
    m_rectPos = position;
    m_rectClip = clip;
    RECT window = position;
    if (m_bUIActive)
        InflateRect(&window, COleResizeBar::BorderWidth, COleResizeBar::BorderWidth);
    // The frame keeps its size; what lies outside the clip rectangle is
    // hidden by a window region.
    SetWindowPos(nullptr, window.left, window.top, window.right - window.left, window.bottom - window.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    RECT visible;
    IntersectRect(&visible, &window, &clip);  // empty when nothing shows
    if (EqualRect(&visible, &window)) {
        // A null region removes a cut left by an earlier, smaller clip rectangle.
        SetWindowRgn(m_hWnd, nullptr, TRUE);
        RecalcLayout();
        return;
    }
    // Window regions are measured from the window's own corner. A window at (10,10)-(110,60) with
    // a clip of (0,0)-(60,100) has (10,10)-(60,60) visible, which shifts to the region
    // (0,0)-(50,50): the left half shows.
    OffsetRect(&visible, -window.left, -window.top);
    SetWindowRgn(m_hWnd, CreateRectRgnIndirect(&visible), TRUE);  // the window owns the region
    RecalcLayout();
}

void COleIPFrameWnd::RecalcLayout(BOOL notify)
{
    // The resize bar only stands while the object is UI active.
    if (CControlBar* resize = GetResizeBar())
        ::ShowWindow(resize->m_hWnd, m_bUIActive ? SW_SHOWNA : SW_HIDE);
    CFrameWnd::RecalcLayout(notify);
}

BOOL COleIPFrameWnd::ShowUI(IOleInPlaceActiveObject* activeObject, HMENU inPlaceMenu, LPCOLESTR objectName)
{
    if (!m_hWnd || !m_frame)
        return FALSE;
    if (m_bUIActive)
        return TRUE;
    HWND frameWindow = nullptr;
    if (FAILED(m_frame->GetWindow(&frameWindow)) || !frameWindow)
        return FALSE;
    m_pMainFrame = std::make_unique<COleCntrFrameWnd>(frameWindow, m_frame.Get(), this);
    HWND docWindow = nullptr;
    if (m_docWindow && SUCCEEDED(m_docWindow->GetWindow(&docWindow)) && docWindow)
        m_pDocFrame = std::make_unique<COleCntrFrameWnd>(docWindow, m_docWindow.Get(), this);
    // The container has been given neither menu nor active object yet, so a failure here only has
    // to drop the two window objects.
    if (!OnCreateControlBars(m_pMainFrame.get(), m_pDocFrame.get())) {
        m_pDocFrame.reset();
        m_pMainFrame.reset();
        return FALSE;
    }
    m_bUIActive = TRUE;
    m_pMainFrame->RecalcLayout();
    // If the document window's handle could not be had, no bars can be placed there; the null
    // border space tells the container that the object asks for no room in it.
    if (m_pDocFrame)
        m_pDocFrame->RecalcLayout();
    else if (m_docWindow)
        m_docWindow->SetBorderSpace(nullptr);

    m_frame->SetActiveObject(activeObject, objectName);
    if (m_docWindow)
        m_docWindow->SetActiveObject(activeObject, objectName);
    // If the menus cannot be merged, the container keeps its own and activation goes on. m_hWnd
    // names the window that gets the commands of the server's menu groups.
    if (m_sharedMenu.Build(m_frame.Get(), inPlaceMenu))
        m_frame->SetMenu(m_sharedMenu.GetMenu(), m_sharedMenu.GetDescriptor(), m_hWnd);

    // Idle updates of the bars, and the program's message boxes, belong to
    // this frame while it is UI active.
    if (CWinApp* app = AfxGetApp()) {
        m_pPreviousMainWnd = app->m_pMainWnd;
        app->m_pMainWnd = this;
    }
    // Must follow the setting of m_bUIActive: only then does the frame grow by the border and the
    // resize bar appear.
    RepositionFrame(m_rectPos, m_rectClip);
    if (m_pView && m_pView->m_hWnd)
        ::SetFocus(m_pView->m_hWnd);
    return TRUE;
}

void COleIPFrameWnd::HideUI()
{
    if (!m_bUIActive)
        return;
    // Cleared first, so that a nested call returns at once and the final RepositionFrame sizes the
    // frame without the border.
    m_bUIActive = FALSE;
    // The main window is put back only while it is still this frame; one set by somebody else in
    // the meantime stays.
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this)
        app->m_pMainWnd = m_pPreviousMainWnd;
    m_pPreviousMainWnd = nullptr;
    if (m_frame) {
        // The container has to let go of the shared menu before Destroy takes it apart.
        m_frame->SetMenu(nullptr, nullptr, nullptr);
        m_sharedMenu.Destroy();
        m_frame->SetActiveObject(nullptr, nullptr);
    }
    if (m_docWindow)
        m_docWindow->SetActiveObject(nullptr, nullptr);
    m_pDocFrame.reset();
    m_pMainFrame.reset();
    if (m_hWnd)
        RepositionFrame(m_rectPos, m_rectClip);
}

void COleIPFrameWnd::OnDestroy()
{
    // Also reached from CloseInSite's DestroyWindow, where HideUI and ReturnView have already run
    // and left little to undo.
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this)
        app->m_pMainWnd = m_pPreviousMainWnd;
    m_pDocFrame.reset();
    m_pMainFrame.reset();
    m_bUIActive = FALSE;
    // Has to come before the window is gone: Windows destroys the children along with their
    // parent, and the view would be among them.
    ReturnView();
    CFrameWnd::OnDestroy();
}

void COleIPFrameWnd::CloseInSite()
{
    // Comes before the interfaces are reset, since HideUI still calls the container through them.
    HideUI();
    ReturnView();
    m_site.Reset();
    m_docWindow.Reset();
    m_frame.Reset();
    if (m_hWnd)
        DestroyWindow();  // deletes this
}

void COleIPFrameWnd::ReturnView()
{
    // The view is moved only if it still sits in this frame and its old parent still exists. In
    // other cases just the pointers are cleared.
    if (m_pView && m_pView->m_hWnd && ::GetParent(m_pView->m_hWnd) == m_hWnd && m_viewHome &&
        ::IsWindow(m_viewHome)) {
        ::ShowWindow(m_pView->m_hWnd, SW_HIDE);
        ::SetParent(m_pView->m_hWnd, m_viewHome);
        // When the old parent is a frame of the framework, it lays the view out while the view is
        // still hidden, so it appears at its final size.
        if (auto home = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(m_viewHome))) {
            home->SetActiveViewWnd(m_pView);
            home->RecalcLayout();
        }
        ::ShowWindow(m_pView->m_hWnd, SW_SHOWNA);
    }
    m_pView = nullptr;
    SetActiveViewWnd(nullptr);
}

void COleIPFrameWnd::ResizeBorder()
{
    if (m_pMainFrame)
        m_pMainFrame->RecalcLayout();
    if (m_pDocFrame)
        m_pDocFrame->RecalcLayout();
}

BOOL COleIPFrameWnd::PreTranslateMessage(MSG* msg)
{
    if (CFrameWnd::PreTranslateMessage(msg))
        return TRUE;
    if (!m_bUIActive || !m_frame || msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST)
        return FALSE;
    // The frame's own keys have had their turn; S_OK means the container used this one, and the
    // message must not be dispatched as well.
    return OleTranslateAccelerator(m_frame.Get(), &m_frameInfo, msg) == S_OK;
}

void COleIPFrameWnd::UpdateFloatingBars(BOOL disableIfNoHandler)
{
    CFrameWnd::UpdateFloatingBars(disableIfNoHandler);
    // The bars in the container's windows are none of this frame's
    // descendants, so the idle update does not reach them on its own.
    for (COleCntrFrameWnd* holder : {m_pMainFrame.get(), m_pDocFrame.get()}) {
        if (!holder)
            continue;
        for (CControlBar* bar : holder->GetControlBars()) {
            if (bar->m_hWnd && ::IsWindowVisible(bar->m_hWnd))
                bar->OnUpdateCmdUI(holder, disableIfNoHandler);
        }
    }
}

LRESULT COleIPFrameWnd::OnSizeChild(WPARAM, LPARAM lParam)
{
    const RECT* sized = reinterpret_cast<const RECT*>(lParam);
    if (!sized || !m_site)
        return 0;
    // From the frame's client coordinates to the site window's, less the
    // resize bar's border: the object's own rectangle.
    RECT position = *sized;
    MapWindowPoints(m_hWnd, ::GetParent(m_hWnd), reinterpret_cast<POINT*>(&position), 2);
    // Reverses the widening done in RepositionFrame. With a border of 4, say, (6,6)-(114,64) gives
    // the object (10,10)-(110,60).
    InflateRect(&position, -COleResizeBar::BorderWidth, -COleResizeBar::BorderWidth);
    // The frame does not move here. The container decides, and its answer arrives through
    // SetObjectRects and RepositionFrame, perhaps with another rectangle.
    m_site->OnPosRectChange(&position);
    return 0;
}
