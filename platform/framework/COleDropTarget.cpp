/*
 * Turns the IDropTarget calls OLE makes for one registered window into calls of the target's own
 * virtuals, with a COleDataObject in place of the raw interface. XDropTarget reads the allowed
 * effects from the in/out effect argument, sets it to none, and writes an answer only after a
 * virtual has given one. DragEnter attaches the drag's data to m_dragData, DragOver relies on it
 * being there, and DragLeave or Drop releases it. A null m_wnd means not registered: DragEnter,
 * DragOver and Drop then answer S_OK with no effect.
 */
#include "platform/framework/COleDropTarget.h"

#include "platform/framework/CView.h"

COleDropTarget::COleDropTarget() = default;

COleDropTarget::~COleDropTarget()
{
    Revoke();
}

BOOL COleDropTarget::Register(CWnd* wnd)
{
    // One target serves one window at a time: a second Register fails until Revoke has cleared
    // m_wnd, which is set only once OLE has accepted the window.
    if (!wnd || !wnd->m_hWnd || m_wnd)
        return FALSE;
    if (FAILED(RegisterDragDrop(wnd->m_hWnd, &m_xDropTarget)))
        return FALSE;
    m_wnd = wnd;
    return TRUE;
}

void COleDropTarget::Revoke()
{
    if (!m_wnd)
        return;
    // m_wnd is read here, so the CWnd object must still exist, though its window handle may
    // already be null.
    if (m_wnd->m_hWnd)
        RevokeDragDrop(m_wnd->m_hWnd);
    m_dragData.Release();
    m_wnd = nullptr;
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd* wnd, COleDataObject* dataObject, DWORD keyState, POINT point)
{
    if (auto* view = dynamic_cast<CView*>(wnd))
        return view->OnDragEnter(dataObject, keyState, point);
    return DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd* wnd, COleDataObject* dataObject, DWORD keyState, POINT point)
{
    if (auto* view = dynamic_cast<CView*>(wnd))
        return view->OnDragOver(dataObject, keyState, point);
    return DROPEFFECT_NONE;
}

void COleDropTarget::OnDragLeave(CWnd* wnd)
{
    if (auto* view = dynamic_cast<CView*>(wnd))
        view->OnDragLeave();
}

BOOL COleDropTarget::OnDrop(CWnd* wnd, COleDataObject* dataObject, DROPEFFECT effect, POINT point)
{
    if (auto* view = dynamic_cast<CView*>(wnd))
        return view->OnDrop(dataObject, effect, point);
    return FALSE;
}

IUnknown* COleDropTarget::GetInterface(REFIID iid)
{
    if (IsEqualIID(iid, IID_IDropTarget))
        return &m_xDropTarget;
    return COleRefCounted::GetInterface(iid);
}

POINT COleDropTarget::ClientPoint(POINTL screen) const
{
    POINT point = {screen.x, screen.y};
    // OLE gives screen coordinates; with no window to convert for, the point is passed on as it
    // came.
    if (m_wnd && m_wnd->m_hWnd)
        ScreenToClient(m_wnd->m_hWnd, &point);
    return point;
}

DROPEFFECT COleDropTarget::Allowed(DROPEFFECT chosen, DWORD allowed)
{
    // A scroll request travels with the effect; the effect itself must be
    // one the source allows.
    const DROPEFFECT scroll = chosen & DROPEFFECT_SCROLL;
    const DROPEFFECT effect = chosen & ~DROPEFFECT_SCROLL;
    // With COPY (1) allowed, an answer of COPY gives 1 & 1 == 1 and stays, while MOVE (2) gives 2
    // & 1 == 0 and becomes none. A combined answer of COPY | MOVE (3) also becomes none, since the
    // source must allow each bit of it.
    return ((effect & allowed) == effect ? effect : DROPEFFECT_NONE) | scroll;
}

HRESULT STDMETHODCALLTYPE COleDropTarget::XDropTarget::DragEnter(IDataObject* data, DWORD keyState, POINTL point,
                                                                 DWORD* effect)
{
    if (!effect)
        return E_INVALIDARG;
    // The source's allowed effects are saved before the same variable is reused for the answer.
    // Until the lambda assigns a result, the source reads "none".
    const DWORD allowed = *effect;
    *effect = DROPEFFECT_NONE;
    COleDropTarget* target = m_owner;
    if (!target->m_wnd)
        return S_OK;
    return OleGuard("IDropTarget::DragEnter", [&] {
        target->m_dragData.Attach(data, FALSE);
        *effect = Allowed(target->OnDragEnter(target->m_wnd, &target->m_dragData, keyState,
                                              target->ClientPoint(point)),
                          allowed);
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE COleDropTarget::XDropTarget::DragOver(DWORD keyState, POINTL point, DWORD* effect)
{
    if (!effect)
        return E_INVALIDARG;
    const DWORD allowed = *effect;
    *effect = DROPEFFECT_NONE;
    COleDropTarget* target = m_owner;
    // Without data attached by an earlier DragEnter the virtual is not called.
    if (!target->m_wnd || !target->m_dragData.GetIDataObject())
        return S_OK;
    return OleGuard("IDropTarget::DragOver", [&] {
        *effect = Allowed(target->OnDragOver(target->m_wnd, &target->m_dragData, keyState,
                                             target->ClientPoint(point)),
                          allowed);
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE COleDropTarget::XDropTarget::DragLeave()
{
    COleDropTarget* target = m_owner;
    return OleGuard("IDropTarget::DragLeave", [&] {
        if (target->m_wnd)
            target->OnDragLeave(target->m_wnd);
        target->m_dragData.Release();
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE COleDropTarget::XDropTarget::Drop(IDataObject* data, DWORD keyState, POINTL point,
                                                            DWORD* effect)
{
    if (!effect)
        return E_INVALIDARG;
    const DWORD allowed = *effect;
    *effect = DROPEFFECT_NONE;
    COleDropTarget* target = m_owner;
    if (!target->m_wnd)
        return S_OK;
    const HRESULT result = OleGuard("IDropTarget::Drop", [&] {
        // Drop brings its own data pointer, which takes the place of the one from DragEnter.
        target->m_dragData.Attach(data, FALSE);
        const POINT client = target->ClientPoint(point);
        // The effect of the drop is the one the window would give the drag
        // at this point, as it stands now.
        const DROPEFFECT chosen =
            Allowed(target->OnDragOver(target->m_wnd, &target->m_dragData, keyState, client), allowed) &
            ~DROPEFFECT_SCROLL;
        // The scroll bit is already off, so a bare scroll request counts as no effect here. OLE
        // calls Drop instead of DragLeave, so a refused or failed drop is reported to the window
        // as a leave.
        if (chosen != DROPEFFECT_NONE && target->OnDrop(target->m_wnd, &target->m_dragData, chosen, client))
            *effect = chosen;
        else
            target->OnDragLeave(target->m_wnd);
        return S_OK;
    });
    // Stands after the guard rather than inside it, so the data is released whatever result the
    // guard returned.
    target->m_dragData.Release();
    return result;
}
