#pragma once
// The in-place side of a server document: IOleInPlaceObject and
// IOleInPlaceActiveObject, which the document answers for while its object
// is active in a container's window, and the steps that activate and end it
// with the container's site (OnInPlaceActivate, OnUIActivate, OnUIDeactivate,
// OnInPlaceDeactivate). The windows are the in-place frame's. The object
// lives inside its document and counts its references on it.
#include "platform/framework/COleRefCounted.h"
#include "platform/framework/CString.h"
#include "platform/win32/ComPtr.h"
#include "platform/win32/Handles.h"

#include <oleidl.h>

#include <functional>
#include <string>

class CFrameWnd;
class COleIPFrameWnd;
class CWnd;

class COleInPlaceServer : public COleRefCounted {
public:
    explicit COleInPlaceServer(COleRefCounted* document);
    ~COleInPlaceServer() override;

    struct Request {
        IOleClientSite* clientSite = nullptr;
        BOOL uiActivate = TRUE;
        CWnd* view = nullptr;  // the document's view, moved into the in-place frame
        UINT resourceId = 0;    // the in-place menu and its accelerators
        std::function<CFrameWnd*()> newFrame;
        CString objectName;
    };
    // Activates in place, and UI activates when asked. An object already
    // active in place only becomes UI active. FALSE when the container has
    // no in-place site, refuses, or the frame cannot be made.
    BOOL Activate(const Request& request);
    // The user ended UI activation (ESC): the bars and the shared menu go,
    // the container is told. The object stays active in place.
    void OnDeactivateUI(BOOL undoable);
    // Ends in-place activation: the view goes back to its own frame.
    void Deactivate();

    BOOL IsInPlaceActive() const { return LiveFrame() != nullptr; }
    BOOL IsUIActive() const;
    COleIPFrameWnd* GetInPlaceFrame() const { return LiveFrame(); }
    IOleInPlaceObject* GetInPlaceObject() { return &m_xInPlaceObject; }
    IOleInPlaceActiveObject* GetInPlaceActiveObject() { return &m_xActiveObject; }

    // The interfaces a document answers through this object.
    IUnknown* GetInterface(REFIID iid) override;

protected:
    IUnknown* GetPrimaryInterface() override { return &m_xInPlaceObject; }
    // A member of its document: never deleted by a release.
    void OnFinalRelease() override {}

private:
    // The in-place frame, or nullptr when there is none or the container
    // destroyed it with its own window.
    COleIPFrameWnd* LiveFrame() const;
    HRESULT GetWindow(HWND* window);
    HRESULT SetObjectRects(const RECT* position, const RECT* clip);
    BOOL ShowUI();

    class XInPlaceObject : public OleInterface<COleInPlaceServer, IOleInPlaceObject> {
    public:
        using OleInterface::OleInterface;
        HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
        HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL enter) override;
        HRESULT STDMETHODCALLTYPE InPlaceDeactivate() override;
        HRESULT STDMETHODCALLTYPE UIDeactivate() override;
        HRESULT STDMETHODCALLTYPE SetObjectRects(LPCRECT position, LPCRECT clip) override;
        HRESULT STDMETHODCALLTYPE ReactivateAndUndo() override;
    };
    class XActiveObject : public OleInterface<COleInPlaceServer, IOleInPlaceActiveObject> {
    public:
        using OleInterface::OleInterface;
        HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
        HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL enter) override;
        HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG msg) override;
        HRESULT STDMETHODCALLTYPE OnFrameWindowActivate(BOOL activate) override;
        HRESULT STDMETHODCALLTYPE OnDocWindowActivate(BOOL activate) override;
        HRESULT STDMETHODCALLTYPE ResizeBorder(LPCRECT border, IOleInPlaceUIWindow* window, BOOL frameWindow) override;
        HRESULT STDMETHODCALLTYPE EnableModeless(BOOL enable) override;
    };
    friend class XInPlaceObject;
    friend class XActiveObject;

    XInPlaceObject m_xInPlaceObject{this};
    XActiveObject m_xActiveObject{this};
    ComPtr<IOleInPlaceSite> m_site;
    mutable COleIPFrameWnd* m_frame = nullptr;  // deletes itself with its window
    HWND m_frameWindow = nullptr;
    MenuHandle m_inPlaceMenu;
    std::wstring m_objectName;
    UINT m_resourceId = 0;
};
