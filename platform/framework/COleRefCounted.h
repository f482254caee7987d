#pragma once
// The base of every COM object the framework hands out. The C++ object owns
// one reference count; its interfaces are small member objects that forward
// QueryInterface, AddRef and Release to it and the rest of their methods to
// the owner's virtuals. The release to zero calls OnFinalRelease, which
// deletes the object unless the class says otherwise.
#include "platform/framework/OleTypes.h"

#include <exception>

class COleRefCounted {
public:
    // The creator holds the first reference.
    COleRefCounted();
    virtual ~COleRefCounted();
    COleRefCounted(const COleRefCounted&) = delete;
    COleRefCounted& operator=(const COleRefCounted&) = delete;

    ULONG ExternalAddRef();
    ULONG ExternalRelease();
    HRESULT ExternalQueryInterface(REFIID iid, void** out);

    // An object that lives inside another (an item's data source) counts
    // its references on that one: the outer object's last release ends both.
    void SetControllingObject(COleRefCounted* outer) { m_outer = outer; }

    // Objects made and not yet deleted, for checks that nothing leaks.
    static LONG LiveObjects();

protected:
    virtual void OnFinalRelease();
    // The interface the class answers for iid, or nullptr; a class checks
    // its own interfaces and then asks its base.
    virtual IUnknown* GetInterface(REFIID iid);
    // The object's identity for IID_IUnknown: its first interface.
    virtual IUnknown* GetPrimaryInterface() = 0;

private:
    LONG m_refs = 1;
    COleRefCounted* m_outer = nullptr;
};

// One interface of Owner: IUnknown goes to the owner's count.
template <class Owner, class Interface>
class OleInterface : public Interface {
public:
    explicit OleInterface(Owner* owner) : m_owner(owner) {}
    OleInterface(const OleInterface&) = delete;
    OleInterface& operator=(const OleInterface&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        return m_owner->ExternalQueryInterface(iid, out);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return m_owner->ExternalAddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return m_owner->ExternalRelease(); }

protected:
    Owner* m_owner;
};

// Runs an interface method's body: no C++ exception crosses into the caller.
// A failure is traced and answered with E_OUTOFMEMORY or E_UNEXPECTED.
void AfxTraceOleFailure(const char* method, const char* what) noexcept;
HRESULT AfxOleFailureResult(const std::exception_ptr& failure, const char* method) noexcept;

template <class Body>
HRESULT OleGuard(const char* method, Body&& body) noexcept
{
    try {
        return body();
    } catch (...) {
        return AfxOleFailureResult(std::current_exception(), method);
    }
}

// The application's count of live OLE objects: a program started by OLE
// ends when it returns to zero and no user took control.
void AfxOleLockApp();
void AfxOleUnlockApp();
LONG AfxOleGetLockCount();
// Called when the count returns to zero; the application decides whether
// to end (the server's embedded start does).
using AfxOleLastUnlockHandler = void (*)();
void AfxOleSetLastUnlockHandler(AfxOleLastUnlockHandler handler);

// OLE for the program's thread: OleInitialize at start, and at the end the
// clipboard's data flushed (so copied text outlives the program) before
// OleUninitialize.
BOOL AfxOleInit();
void AfxOleTerm();
