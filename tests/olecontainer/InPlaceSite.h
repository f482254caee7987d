#pragma once
// The in-place container's site: a frame window of its own holding one site
// window for the object. Besides the client site it answers as the
// object's in-place site and as the frame the object puts its tools and
// menus in (IOleInPlaceSite, IOleInPlaceFrame). Each call the object makes
// goes to the result file as a "name=value" line.
#include "ContainerSite.h"

#include <ole2.h>

#include <functional>
#include <string>

class InPlaceSite : public ContainerSite {
public:
    using Report = std::function<void(const char* name, const std::string& value)>;
    // frame: the container's top-level window; site: its child for the object.
    InPlaceSite(HWND frame, HWND site, HMENU ownMenu, Report report);

    // Where the object lies in the site window.
    RECT Position = {20, 20, 660, 420};
    // Posted to the frame when the object ended its UI activation: the
    // container then ends its in-place activation too.
    static constexpr UINT UIDeactivatedMessage = WM_APP + 1;
    // The object's in-place side, taken from the active object it names
    // (OLE's default handler in front of a local server answers for none).
    IOleInPlaceObject* InPlaceObject() const { return m_inPlaceObject; }
    ~InPlaceSite() override;

protected:
    IUnknown* FindInterface(REFIID iid) override;

private:
    // The site window fills what the object's tools leave of the frame.
    void PlaceSiteWindow();

    class Site : public IOleInPlaceSite {
    public:
        explicit Site(InPlaceSite* owner) : m_owner(owner) {}
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
        ULONG STDMETHODCALLTYPE AddRef() override;
        ULONG STDMETHODCALLTYPE Release() override;
        HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
        HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
        HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override { return S_OK; }
        HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override;
        HRESULT STDMETHODCALLTYPE OnUIActivate() override;
        HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** doc, LPRECT position,
                                                   LPRECT clip, LPOLEINPLACEFRAMEINFO info) override;
        HRESULT STDMETHODCALLTYPE Scroll(SIZE) override { return E_NOTIMPL; }
        HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL undoable) override;
        HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override;
        HRESULT STDMETHODCALLTYPE DiscardUndoState() override { return S_OK; }
        HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override { return S_OK; }
        HRESULT STDMETHODCALLTYPE OnPosRectChange(LPCRECT position) override;

    private:
        InPlaceSite* m_owner;
    };
    class Frame : public IOleInPlaceFrame {
    public:
        explicit Frame(InPlaceSite* owner) : m_owner(owner) {}
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
        ULONG STDMETHODCALLTYPE AddRef() override;
        ULONG STDMETHODCALLTYPE Release() override;
        HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
        HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
        HRESULT STDMETHODCALLTYPE GetBorder(LPRECT border) override;
        HRESULT STDMETHODCALLTYPE RequestBorderSpace(LPCBORDERWIDTHS widths) override;
        HRESULT STDMETHODCALLTYPE SetBorderSpace(LPCBORDERWIDTHS widths) override;
        HRESULT STDMETHODCALLTYPE SetActiveObject(IOleInPlaceActiveObject* object, LPCOLESTR name) override;
        HRESULT STDMETHODCALLTYPE InsertMenus(HMENU shared, LPOLEMENUGROUPWIDTHS widths) override;
        HRESULT STDMETHODCALLTYPE SetMenu(HMENU shared, HOLEMENU descriptor, HWND objectWindow) override;
        HRESULT STDMETHODCALLTYPE RemoveMenus(HMENU shared) override;
        HRESULT STDMETHODCALLTYPE SetStatusText(LPCOLESTR) override { return S_OK; }
        HRESULT STDMETHODCALLTYPE EnableModeless(BOOL) override { return S_OK; }
        HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

    private:
        InPlaceSite* m_owner;
    };

    HWND m_frame;
    HWND m_site;
    HMENU m_ownMenu;
    Report m_report;
    BORDERWIDTHS m_border = {};
    IOleInPlaceActiveObject* m_activeObject = nullptr;
    IOleInPlaceObject* m_inPlaceObject = nullptr;
    Site m_xSite{this};
    Frame m_xFrame{this};
};
