/*
 * Answers an embedded object's calls on its client site and counts those a test wants to see.
 * QueryInterface leaves the choice of interface to the virtual FindInterface, so a derived site
 * can add interfaces while the null check and the AddRef stay here. Requests for a moniker or a
 * container fail with the result set to null.
 */
#include "ContainerSite.h"

HRESULT STDMETHODCALLTYPE ContainerSite::QueryInterface(REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = FindInterface(iid);
    if (!*out)
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

IUnknown* ContainerSite::FindInterface(REFIID iid)
{
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleClientSite))
        return static_cast<IOleClientSite*>(this);
    return nullptr;
}

ULONG STDMETHODCALLTYPE ContainerSite::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&m_refs));
}

ULONG STDMETHODCALLTYPE ContainerSite::Release()
{
    return static_cast<ULONG>(InterlockedDecrement(&m_refs));
}

HRESULT STDMETHODCALLTYPE ContainerSite::SaveObject()
{
    // The container saves when it chooses to.
    ++m_saveRequests;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE ContainerSite::GetMoniker(DWORD, DWORD, IMoniker** moniker)
{
    if (moniker)
        *moniker = nullptr;
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE ContainerSite::GetContainer(IOleContainer** container)
{
    if (container)
        *container = nullptr;
    return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE ContainerSite::ShowObject()
{
    return S_OK;
}

HRESULT STDMETHODCALLTYPE ContainerSite::OnShowWindow(BOOL show)
{
    // The conditional picks the counter itself, not a copy: nonzero increments m_shown, zero
    // increments m_hidden.
    ++(show ? m_shown : m_hidden);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE ContainerSite::RequestNewObjectLayout()
{
    return E_NOTIMPL;
}
