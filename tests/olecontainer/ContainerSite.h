#pragma once
// The test container's site of its one embedded object: where the object
// asks to be saved and shown. It lives on the container's stack, so its
// count of references ends nothing; it counts how often the object said its
// own window opened and closed, and how often it asked to be saved.
#include <ole2.h>

class ContainerSite : public IOleClientSite {
public:
    ContainerSite() = default;
    virtual ~ContainerSite() = default;
    ContainerSite(const ContainerSite&) = delete;
    ContainerSite& operator=(const ContainerSite&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE SaveObject() override;
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD assign, DWORD which, IMoniker** moniker) override;
    HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** container) override;
    HRESULT STDMETHODCALLTYPE ShowObject() override;
    HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL show) override;
    HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override;

    int WindowShown() const { return m_shown; }
    int WindowHidden() const { return m_hidden; }
    int SaveRequests() const { return m_saveRequests; }


protected:
    // The site's other interfaces (an in-place site adds its own); nullptr
    // when it has none for iid.
    virtual IUnknown* FindInterface(REFIID iid);

private:
    LONG m_refs = 0;
    int m_shown = 0;
    int m_hidden = 0;
    int m_saveRequests = 0;
};
