/*
 * Drives in-place activation of a server's document and answers the container's calls on the
 * in-place object. Activate asks the site for leave and opens a frame in it, and ShowUI adds the
 * UI; OnDeactivateUI and Deactivate take these down in reverse, telling the site after each step.
 * The container can destroy the frame's window, and the frame with it, so methods start from
 * LiveFrame instead of relying on the stored pointer. Calls to the site may come back into this
 * object, which is why teardown works on local copies.
 */
#include "platform/framework/COleInPlaceServer.h"

#include "platform/framework/AfxGlobals.h"
#include "platform/framework/COleIPFrameWnd.h"

#include <utility>

COleInPlaceServer::COleInPlaceServer(COleRefCounted* document)
{
    SetControllingObject(document);
}

COleInPlaceServer::~COleInPlaceServer()
{
    Deactivate();
}

IUnknown* COleInPlaceServer::GetInterface(REFIID iid)
{
    // IOleWindow is the base of both interfaces, so one of them has to answer for it.
    if (IsEqualIID(iid, IID_IOleInPlaceObject) || IsEqualIID(iid, IID_IOleWindow))
        return &m_xInPlaceObject;
    if (IsEqualIID(iid, IID_IOleInPlaceActiveObject))
        return &m_xActiveObject;
    return nullptr;
}

COleIPFrameWnd* COleInPlaceServer::LiveFrame() const
{
    // m_frame may point to a deleted object, so it is only compared, never followed. The saved
    // handle is looked up instead: if it is gone, or now belongs to another window, the pointer is
    // cleared.
    if (m_frame && dynamic_cast<COleIPFrameWnd*>(CWnd::FromHandlePermanent(m_frameWindow)) != m_frame)
        m_frame = nullptr;
    return m_frame;
}

BOOL COleInPlaceServer::IsUIActive() const
{
    COleIPFrameWnd* frame = LiveFrame();
    return frame && frame->IsUIActive();
}

BOOL COleInPlaceServer::Activate(const Request& request)
{
    // While a frame is open, the rest of the request is ignored; at most the UI is added.
    if (LiveFrame())
        return !request.uiActivate || ShowUI();
    m_site.Reset();
    if (!request.clientSite || !request.newFrame)
        return FALSE;
    ComPtr<IOleInPlaceSite> site;
    if (FAILED(request.clientSite->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(site.Receive()))) ||
        !site)
        return FALSE;
    CFrameWnd* made = request.newFrame();
    COleIPFrameWnd* frame = dynamic_cast<COleIPFrameWnd*>(made);
    // newFrame may give null or some other kind of frame; deleting null does nothing.
    if (!frame) {
        delete made;
        return FALSE;
    }
    // CanInPlaceActivate is compared with S_OK because a refusal comes as S_FALSE, which FAILED
    // would let pass.
    if (site->CanInPlaceActivate() != S_OK || FAILED(site->OnInPlaceActivate())) {
        delete frame;
        return FALSE;
    }
    if (!frame->OpenInSite(site.Get(), request.view, request.resourceId)) {
        // Balances the OnInPlaceActivate that has already succeeded.
        site->OnInPlaceDeactivate();  // the frame went with its failure
        return FALSE;
    }
    m_frame = frame;
    m_frameWindow = frame->m_hWnd;
    m_site = std::move(site);
    m_resourceId = request.resourceId;
    const int length = request.objectName.GetLength();
    // A byte of the ANSI name yields at most one UTF-16 unit, so this is room enough. A four-byte
    // name of two double-byte characters starts with 5 units and is cut to 2; an empty name or a
    // failed conversion leaves an empty string.
    m_objectName.resize(static_cast<size_t>(length) + 1);
    const int converted = MultiByteToWideChar(CP_ACP, 0, request.objectName, length, m_objectName.data(), length + 1);
    m_objectName.resize(static_cast<size_t>(converted > 0 ? converted : 0));
    // When ShowUI fails, the result is FALSE but the object stays active in place without its UI.
    return !request.uiActivate || ShowUI();
}

BOOL COleInPlaceServer::ShowUI()
{
    if (!LiveFrame() || !m_site)
        return FALSE;
    if (m_frame->IsUIActive())
        return TRUE;
    if (FAILED(m_site->OnUIActivate()))
        return FALSE;
    if (m_resourceId) {
        LPCSTR name = MAKEINTRESOURCEA(m_resourceId);
        m_inPlaceMenu.Reset(LoadMenuA(AfxFindResourceHandle(name, reinterpret_cast<LPCSTR>(RT_MENU)), name));
    }
    if (!m_frame->ShowUI(&m_xActiveObject, m_inPlaceMenu.Get(), m_objectName.c_str())) {
        m_inPlaceMenu.Reset();
        // The site has already agreed to OnUIActivate, so it must hear that the UI did not come
        // up.
        m_site->OnUIDeactivate(FALSE);
        return FALSE;
    }
    return TRUE;
}

void COleInPlaceServer::OnDeactivateUI(BOOL undoable)
{
    if (!IsUIActive())
        return;
    m_frame->HideUI();
    // Only after HideUI, which first takes apart the shared menu built from this one.
    m_inPlaceMenu.Reset();
    // The container may end in-place activation from inside this call.
    ComPtr<IOleInPlaceSite> site = ComPtr<IOleInPlaceSite>::Share(m_site.Get());
    // The local reference keeps the site alive through the call even if a nested Deactivate
    // empties m_site.
    if (site)
        site->OnUIDeactivate(undoable);
}

void COleInPlaceServer::Deactivate()
{
    if (!LiveFrame()) {
        m_site.Reset();
        m_inPlaceMenu.Reset();
        return;
    }
    OnDeactivateUI(FALSE);
    // With the pointer taken out first, a Deactivate that comes back in during CloseInSite finds
    // no frame and returns.
    COleIPFrameWnd* frame = std::exchange(m_frame, nullptr);
    if (!frame)
        return;  // the container ended it while being told of the UI's end
    ComPtr<IOleInPlaceSite> site = std::move(m_site);
    frame->CloseInSite();
    // The site is told last, once the view is home and the frame's window is gone.
    if (site)
        site->OnInPlaceDeactivate();
}

HRESULT COleInPlaceServer::GetWindow(HWND* window)
{
    if (!window)
        return E_POINTER;
    *window = LiveFrame() ? m_frame->m_hWnd : nullptr;
    return *window ? S_OK : E_FAIL;
}

HRESULT COleInPlaceServer::SetObjectRects(const RECT* position, const RECT* clip)
{
    if (!position || !clip)
        return E_POINTER;
    if (!LiveFrame())
        return OLE_E_NOT_INPLACEACTIVE;
    m_frame->RepositionFrame(*position, *clip);
    return S_OK;
}

// IOleInPlaceObject

HRESULT COleInPlaceServer::XInPlaceObject::GetWindow(HWND* window)
{
    return OleGuard("IOleInPlaceObject::GetWindow", [&] { return m_owner->GetWindow(window); });
}

HRESULT COleInPlaceServer::XInPlaceObject::ContextSensitiveHelp(BOOL)
{
    return E_NOTIMPL;
}

HRESULT COleInPlaceServer::XInPlaceObject::InPlaceDeactivate()
{
    return OleGuard("IOleInPlaceObject::InPlaceDeactivate", [&] {
        m_owner->Deactivate();
        return S_OK;
    });
}

HRESULT COleInPlaceServer::XInPlaceObject::UIDeactivate()
{
    return OleGuard("IOleInPlaceObject::UIDeactivate", [&] {
        m_owner->OnDeactivateUI(FALSE);
        return S_OK;
    });
}

HRESULT COleInPlaceServer::XInPlaceObject::SetObjectRects(LPCRECT position, LPCRECT clip)
{
    return OleGuard("IOleInPlaceObject::SetObjectRects", [&] { return m_owner->SetObjectRects(position, clip); });
}

HRESULT COleInPlaceServer::XInPlaceObject::ReactivateAndUndo()
{
    // Fits the FALSE that OnDeactivateUI passes to the site on deactivation: no undo state is
    // kept.
    return INPLACE_E_NOTUNDOABLE;
}

// IOleInPlaceActiveObject

HRESULT COleInPlaceServer::XActiveObject::GetWindow(HWND* window)
{
    return OleGuard("IOleInPlaceActiveObject::GetWindow", [&] { return m_owner->GetWindow(window); });
}

HRESULT COleInPlaceServer::XActiveObject::ContextSensitiveHelp(BOOL)
{
    return E_NOTIMPL;
}

HRESULT COleInPlaceServer::XActiveObject::TranslateAccelerator(LPMSG)
{
    // Called only for servers in the container's process; this one runs in
    // its own and translates its keys in its own message loop.
    return S_FALSE;
}

HRESULT COleInPlaceServer::XActiveObject::OnFrameWindowActivate(BOOL)
{
    return S_OK;
}

HRESULT COleInPlaceServer::XActiveObject::OnDocWindowActivate(BOOL)
{
    return S_OK;
}

HRESULT COleInPlaceServer::XActiveObject::ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL)
{
    return OleGuard("IOleInPlaceActiveObject::ResizeBorder", [&] {
        // The container's rectangle and window are not used; the bars in both of its windows are
        // laid out again, whichever one changed.
        if (COleIPFrameWnd* frame = m_owner->LiveFrame())
            frame->ResizeBorder();
        return S_OK;
    });
}

HRESULT COleInPlaceServer::XActiveObject::EnableModeless(BOOL)
{
    return S_OK;
}
