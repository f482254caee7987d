#pragma once
// A document that a container can embed. The container sees one object:
// IOleObject (its site, verbs, extent, advise sinks), IDataObject (the data
// of the document's embedded item) and IPersistStorage (the container's
// storage, which the embedded item serializes into), and IDispatch when
// automation is enabled. The object's life is
// the container's: its last release closes the document. Closing the
// document first (the user closed the window) tells the container and cuts
// it off, so no call reaches a deleted document.
#include "platform/framework/CDocument.h"
#include "platform/framework/COleInPlaceServer.h"
#include "platform/framework/COleRefCounted.h"
#include "platform/win32/ComPtr.h"
#include "platform/win32/Handles.h"

class CArchive;
class CCmdUI;
class CFrameWnd;
class COleServerItem;

class COleServerDoc : public CDocument, public COleRefCounted {
public:
    COleServerDoc();
    ~COleServerDoc() override;

    // The item that stands for the whole document, made by
    // OnGetEmbeddedItem on first use and kept by the document.
    COleServerItem* GetEmbeddedItem();
    // TRUE while a container holds the document (made by its class factory).
    BOOL IsEmbedded() const { return m_bEmbedded; }
    void SetEmbedded(BOOL embedded) { m_bEmbedded = embedded; }
    // The container's site, or nullptr.
    IOleClientSite* GetClientSite() const { return m_clientSite.Get(); }
    // The container's names of itself and of the object (SetHostNames).
    const CString& GetHostAppName() const { return m_hostApp; }
    const CString& GetHostObjectName() const { return m_hostObject; }
    // The class the document is served under: its template's server class.
    CLSID GetClassId() const;

    void OnCloseDocument() override;

    IOleObject* GetOleObject() { return &m_xOleObject; }

    // The user ended UI activation in place (ESC): the server's tools and
    // menus leave the container; the object stays active in place.
    virtual void OnDeactivateUI(BOOL undoable);
    BOOL IsInPlaceActive() const { return m_inPlace.IsInPlaceActive(); }
    COleIPFrameWnd* GetInPlaceFrame() const { return m_inPlace.GetInPlaceFrame(); }

protected:
    // The document answers IDispatch, with no members (yet) to call.
    void EnableAutomation() { m_automation = TRUE; }

    // The document's item for a container; the caller owns its reference.
    virtual COleServerItem* OnGetEmbeddedItem() = 0;

    // Where in-place activation hooks in. DoVerb asks it first for the
    // verbs that show the object (primary, show, in-place and UI
    // activation); FALSE means the document cannot be active in place and,
    // for primary and show, opens in its own frame window instead.
    virtual BOOL ActivateInPlace(LONG verb, MSG* msg, IOleClientSite* site, HWND parent, const RECT* posRect);
    // Ends in-place activation, if any (hide, open in a window, close).
    virtual void DeactivateInPlace();
    // Shows or hides the document in its own frame window and tells the
    // container (ShowObject, OnShowWindow).
    virtual void OnShowDocument(BOOL show);

    // File > Update: the container saves the object as it is now.
    afx_msg void OnFileUpdate();
    afx_msg void OnUpdateFileUpdate(CCmdUI* cmdUI);
    // New, Open and Save As would put another document in the object's place
    // while its container holds it (the embedded menu has no recent files).
    afx_msg void OnUpdateDocumentFileCommand(CCmdUI* cmdUI);
    DECLARE_MESSAGE_MAP()

    void OnFinalRelease() override;
    IUnknown* GetInterface(REFIID iid) override;
    IUnknown* GetPrimaryInterface() override { return &m_xOleObject; }

private:
    HRESULT DoVerb(LONG verb, MSG* msg, IOleClientSite* site, HWND parent, const RECT* posRect);
    HRESULT Close(DWORD saveOption);
    HRESULT GetExtent(DWORD aspect, SIZEL* size);
    HRESULT Advise(IAdviseSink* sink, DWORD* connection);
    HRESULT DataAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* connection);
    IDataObject* ItemData();
    HRESULT InitNew(IStorage* storage);
    HRESULT Load(IStorage* storage);
    HRESULT Save(IStorage* storage);
    HRESULT SaveCompleted(IStorage* storage);
    // The embedded item's Serialize over the bytes of the storage's
    // "Contents" stream.
    void SerializeItem(CArchive& archive);
    void ReleaseContainer();
    // The frame of a document opened in its own window shows the template's
    // embedded menu, its "%1" the container's document; any other time the
    // frame's own menu.
    void ShowEmbeddedMenu(CFrameWnd* frame, BOOL embedded);

    class XOleObject : public OleInterface<COleServerDoc, IOleObject> {
    public:
        using OleInterface::OleInterface;
        HRESULT STDMETHODCALLTYPE SetClientSite(IOleClientSite* site) override;
        HRESULT STDMETHODCALLTYPE GetClientSite(IOleClientSite** site) override;
        HRESULT STDMETHODCALLTYPE SetHostNames(LPCOLESTR app, LPCOLESTR object) override;
        HRESULT STDMETHODCALLTYPE Close(DWORD saveOption) override;
        HRESULT STDMETHODCALLTYPE SetMoniker(DWORD which, IMoniker* moniker) override;
        HRESULT STDMETHODCALLTYPE GetMoniker(DWORD assign, DWORD which, IMoniker** moniker) override;
        HRESULT STDMETHODCALLTYPE InitFromData(IDataObject* data, BOOL creation, DWORD reserved) override;
        HRESULT STDMETHODCALLTYPE GetClipboardData(DWORD reserved, IDataObject** data) override;
        HRESULT STDMETHODCALLTYPE DoVerb(LONG verb, LPMSG msg, IOleClientSite* site, LONG index, HWND parent,
                                         LPCRECT posRect) override;
        HRESULT STDMETHODCALLTYPE EnumVerbs(IEnumOLEVERB** verbs) override;
        HRESULT STDMETHODCALLTYPE Update() override;
        HRESULT STDMETHODCALLTYPE IsUpToDate() override;
        HRESULT STDMETHODCALLTYPE GetUserClassID(CLSID* clsid) override;
        HRESULT STDMETHODCALLTYPE GetUserType(DWORD form, LPOLESTR* type) override;
        HRESULT STDMETHODCALLTYPE SetExtent(DWORD aspect, SIZEL* size) override;
        HRESULT STDMETHODCALLTYPE GetExtent(DWORD aspect, SIZEL* size) override;
        HRESULT STDMETHODCALLTYPE Advise(IAdviseSink* sink, DWORD* connection) override;
        HRESULT STDMETHODCALLTYPE Unadvise(DWORD connection) override;
        HRESULT STDMETHODCALLTYPE EnumAdvise(IEnumSTATDATA** advise) override;
        HRESULT STDMETHODCALLTYPE GetMiscStatus(DWORD aspect, DWORD* status) override;
        HRESULT STDMETHODCALLTYPE SetColorScheme(LOGPALETTE* palette) override;
    };
    class XDataObject : public OleInterface<COleServerDoc, IDataObject> {
    public:
        using OleInterface::OleInterface;
        HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override;
        HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC* format, STGMEDIUM* medium) override;
        HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override;
        HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) override;
        HRESULT STDMETHODCALLTYPE SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override;
        HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override;
        HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink,
                                          DWORD* connection) override;
        HRESULT STDMETHODCALLTYPE DUnadvise(DWORD connection) override;
        HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA** advise) override;
    };
    class XPersistStorage : public OleInterface<COleServerDoc, IPersistStorage> {
    public:
        using OleInterface::OleInterface;
        HRESULT STDMETHODCALLTYPE GetClassID(CLSID* clsid) override;
        HRESULT STDMETHODCALLTYPE IsDirty() override;
        HRESULT STDMETHODCALLTYPE InitNew(IStorage* storage) override;
        HRESULT STDMETHODCALLTYPE Load(IStorage* storage) override;
        HRESULT STDMETHODCALLTYPE Save(IStorage* storage, BOOL sameAsLoad) override;
        HRESULT STDMETHODCALLTYPE SaveCompleted(IStorage* storage) override;
        HRESULT STDMETHODCALLTYPE HandsOffStorage() override;
    };
    class XDispatch : public OleInterface<COleServerDoc, IDispatch> {
    public:
        using OleInterface::OleInterface;
        HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
        HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
        HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                                DISPID* ids) override;
        HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params,
                                         VARIANT* result, EXCEPINFO* exception, UINT* badArgument) override;
    };
    friend class XOleObject;
    friend class XDataObject;
    friend class XPersistStorage;
    friend class XDispatch;

    XOleObject m_xOleObject{this};
    XDataObject m_xDataObject{this};
    XPersistStorage m_xPersistStorage{this};
    XDispatch m_xDispatch{this};

    // IOleInPlaceObject and IOleInPlaceActiveObject, counted on this object.
    COleInPlaceServer m_inPlace{this};
    COleServerItem* m_embeddedItem = nullptr;
    BOOL m_bEmbedded = FALSE;
    BOOL m_closing = FALSE;
    BOOL m_automation = FALSE;
    ComPtr<IOleClientSite> m_clientSite;
    ComPtr<IStorage> m_storage;
    ComPtr<IOleAdviseHolder> m_oleAdvise;
    ComPtr<IDataAdviseHolder> m_dataAdvise;
    CString m_hostApp;
    CString m_hostObject;
    MenuHandle m_embeddedMenu;
};
