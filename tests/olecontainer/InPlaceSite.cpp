/*
 * Plays the container's side of in-place activation and reports the object's main steps by name.
 * The object reaches Site through QueryInterface, and Site hands it Frame in GetWindowContext;
 * both forward their reference counts to the owning InPlaceSite and work on its state. Border
 * space granted through Frame is kept in m_border, from which PlaceSiteWindow computes the site
 * window. When UI activation ends, the menu and the full area are restored and a message is posted
 * so that the container can finish the deactivation.
 */
#include "InPlaceSite.h"

#include <cstdio>

namespace {

std::string RectText(const RECT& rect)
{
    char text[64];
    std::snprintf(text, sizeof text, "%ld,%ld,%ld,%ld", static_cast<long>(rect.left), static_cast<long>(rect.top),
                  static_cast<long>(rect.right), static_cast<long>(rect.bottom));
    return text;
}

}  // namespace

InPlaceSite::InPlaceSite(HWND frame, HWND site, HMENU ownMenu, Report report)
    : m_frame(frame), m_site(site), m_ownMenu(ownMenu), m_report(std::move(report))
{
}

// Only the two interface pointers are owned here; the windows and the menu were passed in and are
// left alone.
InPlaceSite::~InPlaceSite()
{
    if (m_activeObject)
        m_activeObject->Release();
    if (m_inPlaceObject)
        m_inPlaceObject->Release();
}

// The frame interfaces are not found here, because the frame is an object with an identity of its
// own that is handed out by GetWindowContext.
IUnknown* InPlaceSite::FindInterface(REFIID iid)
{
    if (IsEqualIID(iid, IID_IOleInPlaceSite) || IsEqualIID(iid, IID_IOleWindow))
        return &m_xSite;
    return ContainerSite::FindInterface(iid);
}

// With a client area of 800 by 600 and a top border of 30, the site window goes to 0,30 with a
// size of 800 by 570. It reads m_border, so callers change that first.
void InPlaceSite::PlaceSiteWindow()
{
    RECT client;
    GetClientRect(m_frame, &client);
    MoveWindow(m_site, client.left + m_border.left, client.top + m_border.top,
               client.right - client.left - m_border.left - m_border.right,
               client.bottom - client.top - m_border.top - m_border.bottom, TRUE);
}

// The in-place site.

HRESULT STDMETHODCALLTYPE InPlaceSite::Site::QueryInterface(REFIID iid, void** out)
{
    return m_owner->QueryInterface(iid, out);
}

ULONG STDMETHODCALLTYPE InPlaceSite::Site::AddRef()
{
    return m_owner->AddRef();
}

ULONG STDMETHODCALLTYPE InPlaceSite::Site::Release()
{
    return m_owner->Release();
}

HRESULT STDMETHODCALLTYPE InPlaceSite::Site::GetWindow(HWND* window)
{
    if (!window)
        return E_POINTER;
    *window = m_owner->m_site;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE InPlaceSite::Site::OnInPlaceActivate()
{
    m_owner->m_report("oninplaceactivate", "yes");
    return S_OK;
}

HRESULT STDMETHODCALLTYPE InPlaceSite::Site::OnUIActivate()
{
    m_owner->m_report("onuiactivate", "yes");
    return S_OK;
}

HRESULT STDMETHODCALLTYPE InPlaceSite::Site::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** doc,
                                                              LPRECT position, LPRECT clip,
                                                              LPOLEINPLACEFRAMEINFO info)
{
    // All pointers are checked before anything is written, so a refused call leaves no frame
    // reference behind.
    if (!frame || !doc || !position || !clip || !info)
        return E_POINTER;
    *frame = &m_owner->m_xFrame;
    (*frame)->AddRef();
    *doc = nullptr;  // the frame is the document window too
    *position = m_owner->Position;
    // The clip is the whole site window, so the object may draw anywhere in it, not just inside
    // its position.
    GetClientRect(m_owner->m_site, clip);
    info->fMDIApp = FALSE;
    info->hwndFrame = m_owner->m_frame;
    info->haccel = nullptr;
    info->cAccelEntries = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE InPlaceSite::Site::OnUIDeactivate(BOOL undoable)
{
    m_owner->m_report("onuideactivate", undoable ? "undoable" : "yes");
    // The container's own menu and room come back.
    ::SetMenu(m_owner->m_frame, m_owner->m_ownMenu);
    m_owner->m_border = {};
    m_owner->PlaceSiteWindow();
    // Posted rather than sent, so the container's next step does not run nested inside the
    // object's own call.
    PostMessageA(m_owner->m_frame, UIDeactivatedMessage, 0, 0);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE InPlaceSite::Site::OnInPlaceDeactivate()
{
    m_owner->m_report("oninplacedeactivate", "yes");
    return S_OK;
}

HRESULT STDMETHODCALLTYPE InPlaceSite::Site::OnPosRectChange(LPCRECT position)
{
    if (!position)
        return E_POINTER;
    m_owner->Position = *position;
    m_owner->m_report("onposrectchange", RectText(*position));
    return S_OK;
}

// The frame.

HRESULT STDMETHODCALLTYPE InPlaceSite::Frame::QueryInterface(REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    // IUnknown gives the frame itself, not the client site, so the two compare as different COM
    // objects even though they share one count.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleWindow) ||
        IsEqualIID(iid, IID_IOleInPlaceUIWindow) || IsEqualIID(iid, IID_IOleInPlaceFrame)) {
        *out = static_cast<IOleInPlaceFrame*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE InPlaceSite::Frame::AddRef()
{
    return m_owner->AddRef();
}

ULONG STDMETHODCALLTYPE InPlaceSite::Frame::Release()
{
    return m_owner->Release();
}

HRESULT STDMETHODCALLTYPE InPlaceSite::Frame::GetWindow(HWND* window)
{
    if (!window)
        return E_POINTER;
    *window = m_owner->m_frame;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE InPlaceSite::Frame::GetBorder(LPRECT border)
{
    if (!border)
        return E_POINTER;
    GetClientRect(m_owner->m_frame, border);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE InPlaceSite::Frame::RequestBorderSpace(LPCBORDERWIDTHS widths)
{
    if (!widths)
        return E_POINTER;
    RECT client;
    GetClientRect(m_owner->m_frame, &client);
    // Negative widths are refused one by one, so they cannot offset a large opposite side. The
    // sums must stay strictly below the client size, which leaves the object at least one pixel:
    // at a height of 600, top plus bottom may be 599 but not 600.
    const bool fits = widths->left >= 0 && widths->top >= 0 && widths->right >= 0 && widths->bottom >= 0 &&
                      widths->left + widths->right < client.right && widths->top + widths->bottom < client.bottom;
    return fits ? S_OK : INPLACE_E_NOTOOLSPACE;
}

HRESULT STDMETHODCALLTYPE InPlaceSite::Frame::SetBorderSpace(LPCBORDERWIDTHS widths)
{
    if (widths) {
        // Checked again because an object may set space it never asked for. A refusal keeps the
        // earlier border and the site window as they were.
        if (RequestBorderSpace(widths) != S_OK)
            return OLE_E_INVALIDRECT;
        m_owner->m_border = *widths;
        m_owner->m_report("borderspace", RectText(*widths));
    } else {
        m_owner->m_border = {};
        m_owner->m_report("borderspace", "none");
    }
    m_owner->PlaceSiteWindow();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE InPlaceSite::Frame::SetActiveObject(IOleInPlaceActiveObject* object, LPCOLESTR)
{
    if (object) {
        // The new reference is taken before the old one is released, so setting the same object
        // again cannot drop its last reference in between.
        object->AddRef();
        // Asked for only once and kept when the active object is later set to null, because the
        // container still needs this interface to end in-place activation after UI activation is
        // over.
        if (!m_owner->m_inPlaceObject)
            object->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&m_owner->m_inPlaceObject));
    }
    if (m_owner->m_activeObject)
        m_owner->m_activeObject->Release();
    m_owner->m_activeObject = object;
    m_owner->m_report("activeobject", object ? "set" : "none");
    return S_OK;
}

HRESULT STDMETHODCALLTYPE InPlaceSite::Frame::InsertMenus(HMENU shared, LPOLEMENUGROUPWIDTHS widths)
{
    if (!shared || !widths)
        return E_POINTER;
    // The container's File and Window groups, made for the shared menu.
    HMENU file = CreatePopupMenu();
    AppendMenuA(file, MF_STRING, 1, "E&xit");
    HMENU window = CreatePopupMenu();
    AppendMenuA(window, MF_STRING, 2, "&Arrange");
    AppendMenuA(shared, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    AppendMenuA(shared, MF_POPUP, reinterpret_cast<UINT_PTR>(window), "&Window");
    // Entries 0, 2 and 4 are the container's groups: one File popup, none in the middle, one
    // Window popup. Entries 1, 3 and 5 belong to the object and are left for it to fill.
    widths->width[0] = 1;
    widths->width[2] = 0;
    widths->width[4] = 1;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE InPlaceSite::Frame::SetMenu(HMENU shared, HOLEMENU descriptor, HWND objectWindow)
{
    if (!shared) {
        ::SetMenu(m_owner->m_frame, m_owner->m_ownMenu);
        OleSetMenuDescriptor(nullptr, m_owner->m_frame, nullptr, nullptr, nullptr);
        m_owner->m_report("menu", "own");
        return S_OK;
    }
    const BOOL set = ::SetMenu(m_owner->m_frame, shared);
    // The descriptor lets OLE send the commands of the object's popups to objectWindow and the
    // rest to the frame.
    OleSetMenuDescriptor(descriptor, m_owner->m_frame, objectWindow, nullptr, nullptr);
    std::string titles;
    for (int i = 0; i < GetMenuItemCount(shared); ++i) {
        char text[64] = {};
        GetMenuStringA(shared, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        // Titles are joined in bar order, for example "&File|&Edit|&Window", so one reported line
        // shows how both sides' groups were merged.
        titles += (i ? "|" : "") + std::string(text);
    }
    m_owner->m_report("menu", (set ? "" : "(not set) ") + titles);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE InPlaceSite::Frame::RemoveMenus(HMENU shared)
{
    if (!shared)
        return E_POINTER;
    // Ours are the File and Window popups; everything else is the object's.
    for (int i = GetMenuItemCount(shared) - 1; i >= 0; --i) {
        // Going from the last position down keeps the positions still to be visited valid when an
        // entry is removed.
        char text[64] = {};
        GetMenuStringA(shared, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        const std::string title = text;
        if (title == "&File" || title == "&Window") {
            // The popup is fetched before the removal, after which this position would mean
            // another entry. RemoveMenu only detaches a popup, so DestroyMenu is needed to free
            // it.
            HMENU popup = GetSubMenu(shared, i);
            RemoveMenu(shared, static_cast<UINT>(i), MF_BYPOSITION);
            DestroyMenu(popup);
        }
    }
    return S_OK;
}
