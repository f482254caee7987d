/*
 * Counts references for COM objects that answer several interfaces, and keeps two counts for the
 * whole process: objects alive and application locks. Calls on an interface reach the owner's
 * External methods, which go on to the controlling object when one is set, so an inner object's
 * own count stays unused. Exceptions from interface methods end here as a traced line and an
 * HRESULT.
 */
#include "platform/framework/COleRefCounted.h"

#include "platform/framework/CMemoryException.h"
#include "platform/framework/COleDataSource.h"

#include <cstdio>
#include <new>

namespace {
LONG g_liveObjects = 0;
LONG g_appLocks = 0;
AfxOleLastUnlockHandler g_lastUnlock = nullptr;
}  // namespace

COleRefCounted::COleRefCounted()
{
    InterlockedIncrement(&g_liveObjects);
}

COleRefCounted::~COleRefCounted()
{
    InterlockedDecrement(&g_liveObjects);
}

LONG COleRefCounted::LiveObjects()
{
    return g_liveObjects;
}

ULONG COleRefCounted::ExternalAddRef()
{
    if (m_outer)
        return m_outer->ExternalAddRef();
    return static_cast<ULONG>(InterlockedIncrement(&m_refs));
}

ULONG COleRefCounted::ExternalRelease()
{
    if (m_outer)
        return m_outer->ExternalRelease();
    // The result is kept in a local because OnFinalRelease may delete this object, after which no
    // member can be read.
    const LONG left = InterlockedDecrement(&m_refs);
    if (left == 0)
        OnFinalRelease();
    return static_cast<ULONG>(left);
}

HRESULT COleRefCounted::ExternalQueryInterface(REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    // An inner object has its outer object's identity.
    if (m_outer && IsEqualIID(iid, IID_IUnknown))
        return m_outer->ExternalQueryInterface(iid, out);
    IUnknown* found = IsEqualIID(iid, IID_IUnknown) ? GetPrimaryInterface() : GetInterface(iid);
    if (!found && m_outer)
        return m_outer->ExternalQueryInterface(iid, out);
    if (!found)
        return E_NOINTERFACE;
    found->AddRef();
    *out = found;
    return S_OK;
}

// Needs an object made with new; a class whose object is a member of another must override this.
void COleRefCounted::OnFinalRelease()
{
    delete this;
}

IUnknown* COleRefCounted::GetInterface(REFIID)
{
    return nullptr;
}

void AfxTraceOleFailure(const char* method, const char* what) noexcept
{
    char line[300];
    std::snprintf(line, sizeof line, "OLE: %s failed: %s\n", method, what ? what : "unknown failure");
    OutputDebugStringA(line);
}

HRESULT AfxOleFailureResult(const std::exception_ptr& failure, const char* method) noexcept
{
    // bad_alloc is a std::exception, so its handler must stand first or it would be answered with
    // E_UNEXPECTED.
    try {
        std::rethrow_exception(failure);
    } catch (const CMemoryException& e) {
        AfxTraceOleFailure(method, e.what());
        return E_OUTOFMEMORY;
    } catch (const std::bad_alloc& e) {
        AfxTraceOleFailure(method, e.what());
        return E_OUTOFMEMORY;
    } catch (const std::exception& e) {
        AfxTraceOleFailure(method, e.what());
    } catch (...) {
        AfxTraceOleFailure(method, nullptr);
    }
    return E_UNEXPECTED;
}

void AfxOleLockApp()
{
    InterlockedIncrement(&g_appLocks);
}

void AfxOleUnlockApp()
{
    if (InterlockedDecrement(&g_appLocks) == 0 && g_lastUnlock)
        g_lastUnlock();
}

LONG AfxOleGetLockCount()
{
    return g_appLocks;
}

void AfxOleSetLastUnlockHandler(AfxOleLastUnlockHandler handler)
{
    g_lastUnlock = handler;
}

BOOL AfxOleInit()
{
    // S_FALSE, meaning OLE was already initialized on this thread, counts as success and still
    // needs its AfxOleTerm.
    return SUCCEEDED(OleInitialize(nullptr));
}

void AfxOleTerm()
{
    COleDataSource::FlushClipboard();
    OleUninitialize();
}
