/*
 * Serves a document as an embedded OLE object: the container calls small interface objects, which
 * forward to the document. The object's life runs from InitNew or Load, through DoVerb, which
 * shows it in place or in its own window, and Save followed by SaveCompleted, to Close and the
 * last release, which ends in OnCloseDocument. These steps share the client site, the storage, the
 * advise holders and the embedded item, and ReleaseContainer drops them together. The item
 * supplies the content: the bytes for the storage, the extent and the data object.
 */
#include "platform/framework/COleServerDoc.h"

#include "platform/framework/AfxGlobals.h"
#include "platform/framework/CArchive.h"
#include "platform/framework/CCmdUI.h"
#include "platform/framework/CDocTemplate.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/COleServerItem.h"
#include "platform/framework/CSharedFile.h"
#include "platform/framework/CView.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/win32/Handles.h"

#include <vector>

namespace {

// The stream of the container's storage that holds the embedded item.
const wchar_t ContentsStream[] = L"Contents";

CString FromOleText(LPCOLESTR text)
{
    if (!text)
        return CString();
    const int size = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // With a length of -1 the terminator is counted: size 1 is an empty text and 0 a failed
    // conversion, and both give an empty string.
    if (size <= 1)
        return CString();
    std::vector<char> narrow(static_cast<size_t>(size));
    WideCharToMultiByte(CP_ACP, 0, text, -1, narrow.data(), size, nullptr, nullptr);
    return CString(narrow.data());
}

// What both advise holders answer when there may be none yet.
template <class Holder>
HRESULT UnadviseFrom(Holder* holder, DWORD connection)
{
    return holder ? holder->Unadvise(connection) : OLE_E_NOCONNECTION;
}

template <class Holder>
HRESULT EnumAdviseOf(Holder* holder, IEnumSTATDATA** advise)
{
    if (!advise)
        return E_POINTER;
    *advise = nullptr;
    // No holder means that nobody has advised yet, which is a success with a null enumerator.
    return holder ? holder->EnumAdvise(advise) : S_OK;
}

// Every "%1" of the menu's texts, popups included, becomes name.
void NameMenuItems(HMENU menu, const CString& name)
{
    // Items are reached by position, which also works for popups. A popup's own items are done
    // before its title.
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[256] = {};
        MENUITEMINFOA item = {};
        item.cbSize = sizeof item;
        item.fMask = MIIM_STRING | MIIM_SUBMENU;
        item.dwTypeData = text;
        // GetMenuItemInfoA overwrites cch with the length of the text, so the structure is set up
        // afresh for each item.
        item.cch = sizeof text;
        if (!GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &item))
            continue;
        if (item.hSubMenu)
            NameMenuItems(item.hSubMenu, name);
        CString named(text);
        if (named.Find("%1") < 0)
            continue;
        named.Replace("%1", name);
        // With an empty name, "Update %1" becomes "Update " and the blank at its end is cut off.
        named.TrimRight();
        MENUITEMINFOA change = {};
        change.cbSize = sizeof change;
        change.fMask = MIIM_STRING;
        change.dwTypeData = const_cast<LPSTR>(static_cast<LPCSTR>(named));
        SetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &change);
    }
}

}  // namespace

BEGIN_MESSAGE_MAP(COleServerDoc, CDocument)
    ON_COMMAND(ID_FILE_UPDATE, OnFileUpdate)
    ON_UPDATE_COMMAND_UI(ID_FILE_UPDATE, OnUpdateFileUpdate)
    ON_UPDATE_COMMAND_UI(ID_FILE_NEW, OnUpdateDocumentFileCommand)
    ON_UPDATE_COMMAND_UI(ID_FILE_OPEN, OnUpdateDocumentFileCommand)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_AS, OnUpdateDocumentFileCommand)
END_MESSAGE_MAP()

COleServerDoc::COleServerDoc() = default;

COleServerDoc::~COleServerDoc()
{
    // Covers a document deleted without OnCloseDocument; after a normal close the references are
    // already gone.
    ReleaseContainer();
}

CLSID COleServerDoc::GetClassId() const
{
    return m_pDocTemplate ? m_pDocTemplate->GetServerClassId() : CLSID{};
}

COleServerItem* COleServerDoc::GetEmbeddedItem()
{
    // Made on first use and kept until ReleaseContainer gives up the document's reference. A null
    // answer is not remembered, so the next call asks again.
    if (!m_embeddedItem)
        m_embeddedItem = OnGetEmbeddedItem();
    return m_embeddedItem;
}

void COleServerDoc::ReleaseContainer()
{
    m_clientSite.Reset();
    m_storage.Reset();
    m_oleAdvise.Reset();
    m_dataAdvise.Reset();
    // The member is cleared before the release, so code that runs during the release cannot find a
    // dying item.
    if (COleServerItem* item = std::exchange(m_embeddedItem, nullptr))
        item->ExternalRelease();
}

void COleServerDoc::OnCloseDocument()
{
    // Cutting the container's connections can bring the last release, and OnFinalRelease leads
    // back here; the flag stops that second entry.
    if (m_closing)
        return;
    // When the last release led here the count is 0. The reference taken next makes it 1, so a
    // paired AddRef and Release during the close goes to 2 and back to 1, not to zero again.
    m_closing = TRUE;
    // The container's references are cut below; this one keeps the document
    // until the framework deletes it.
    ExternalAddRef();
    // The view has to be back in its own frame first, because OnShowDocument finds the window to
    // hide through the view.
    DeactivateInPlace();
    // The container stops showing the object as open before it hears that
    // the object is gone.
    OnShowDocument(FALSE);
    if (m_oleAdvise)
        m_oleAdvise->SendOnClose();
    // Cuts the connections that clients in other processes still hold, so their later calls fail
    // instead of reaching a deleted document.
    CoDisconnectObject(GetPrimaryInterface(), 0);
    ReleaseContainer();
    // Read before the base call, which may delete the document; afterwards a member may be touched
    // only if the document survived.
    const BOOL deletes = m_bAutoDelete;
    CDocument::OnCloseDocument();
    if (!deletes)
        m_closing = FALSE;
}

void COleServerDoc::OnFinalRelease()
{
    // The container let go of the object: the document goes with it.
    OnCloseDocument();
}

IUnknown* COleServerDoc::GetInterface(REFIID iid)
{
    if (IsEqualIID(iid, IID_IOleObject))
        return &m_xOleObject;
    if (IsEqualIID(iid, IID_IDataObject))
        return &m_xDataObject;
    // IPersistStorage derives from IPersist, so one object answers for both.
    if (IsEqualIID(iid, IID_IPersistStorage) || IsEqualIID(iid, IID_IPersist))
        return &m_xPersistStorage;
    if (m_automation && IsEqualIID(iid, IID_IDispatch))
        return &m_xDispatch;
    if (IUnknown* inPlace = m_inPlace.GetInterface(iid))
        return inPlace;
    return COleRefCounted::GetInterface(iid);
}

// Answers FALSE when the template has no in-place menu; for the primary and show verbs DoVerb then
// opens the separate window instead.
BOOL COleServerDoc::ActivateInPlace(LONG verb, MSG*, IOleClientSite* site, HWND, const RECT*)
{
    CDocTemplate* docTemplate = m_pDocTemplate;
    if (!docTemplate || !docTemplate->GetInPlaceMenuId())
        return FALSE;
    COleInPlaceServer::Request request;
    // A site passed along with the verb goes before the stored one.
    request.clientSite = site ? site : m_clientSite.Get();
    request.uiActivate = verb != OLEIVERB_INPLACEACTIVATE;
    request.view = m_views.empty() ? nullptr : m_views.front();
    request.resourceId = docTemplate->GetInPlaceMenuId();
    // A function rather than a frame, so that none is made when the object is already active in
    // place.
    request.newFrame = [docTemplate] { return docTemplate->CreateInPlaceFrameObject(); };
    request.objectName = m_hostObject.IsEmpty() ? GetTitle() : m_hostObject;
    return m_inPlace.Activate(request);
}

void COleServerDoc::DeactivateInPlace()
{
    m_inPlace.Deactivate();
}

void COleServerDoc::OnDeactivateUI(BOOL undoable)
{
    m_inPlace.OnDeactivateUI(undoable);
}

void COleServerDoc::OnShowDocument(BOOL show)
{
    CFrameWnd* frame = m_views.empty() ? nullptr : m_views.front()->GetParentFrame();
    HWND window = frame ? frame->m_hWnd : nullptr;
    // Close and OnCloseDocument both hide the document. If the first has hidden the window, the
    // second returns early and the container is not told twice.
    if (!show) {
        // A document never shown has nothing to tell the container.
        if (!window || !IsWindowVisible(window))
            return;
        ShowWindow(window, SW_HIDE);
        ShowEmbeddedMenu(frame, FALSE);
        if (m_clientSite)
            m_clientSite->OnShowWindow(FALSE);
        return;
    }
    // ShowObject comes first so that the container can bring the object into view before the
    // server's window goes to the front.
    if (m_clientSite)
        m_clientSite->ShowObject();
    if (window) {
        ShowEmbeddedMenu(frame, m_bEmbedded);
        ShowWindow(window, SW_SHOW);
        SetForegroundWindow(window);
    }
    if (m_clientSite)
        m_clientSite->OnShowWindow(TRUE);
}

void COleServerDoc::ShowEmbeddedMenu(CFrameWnd* frame, BOOL embedded)
{
    if (!embedded || !m_pDocTemplate || !m_pDocTemplate->GetEmbeddedMenuId()) {
        // The default menu is put back only if the frame still shows the embedded one, and before
        // Reset lets go of that menu, which the window must not be using any more.
        if (m_embeddedMenu && ::GetMenu(frame->m_hWnd) == m_embeddedMenu.Get()) {
            ::SetMenu(frame->m_hWnd, frame->m_hMenuDefault);
            DrawMenuBar(frame->m_hWnd);
        }
        m_embeddedMenu.Reset();
        return;
    }
    LPCSTR name = MAKEINTRESOURCEA(m_pDocTemplate->GetEmbeddedMenuId());
    MenuHandle menu(LoadMenuA(AfxFindResourceHandle(name, reinterpret_cast<LPCSTR>(RT_MENU)), name));
    if (!menu)
        return;
    // The container's name is shown, not read as a mnemonic.
    CString container = m_hostObject.IsEmpty() ? m_hostApp : m_hostObject;
    // Done on the name alone, so the template's own mnemonics stay: "R&D" becomes "R&&D", which
    // the menu draws as "R&D".
    container.Replace("&", "&&");
    NameMenuItems(menu.Get(), container);
    // SetMenu does not destroy the menu it replaces. On failure m_embeddedMenu is left alone,
    // since the frame may still show that menu.
    if (!::SetMenu(frame->m_hWnd, menu.Get()))
        return;
    DrawMenuBar(frame->m_hWnd);
    // The menu it replaced is the frame's own, or the last embedded one.
    m_embeddedMenu = std::move(menu);
}

void COleServerDoc::OnFileUpdate()
{
    // The container does the saving: it calls back through IPersistStorage, which leads to Save
    // and SaveCompleted.
    if (m_clientSite)
        m_clientSite->SaveObject();
}

void COleServerDoc::OnUpdateFileUpdate(CCmdUI* cmdUI)
{
    cmdUI->Enable(m_clientSite.Get() != nullptr);
}

void COleServerDoc::OnUpdateDocumentFileCommand(CCmdUI* cmdUI)
{
    // An embedded document is kept in its container's storage, so New, Open and Save As are
    // disabled for it.
    cmdUI->Enable(!m_bEmbedded);
}

// Negative verbs are OLE's own; zero and above belong to the class. Hide and open end in-place
// activation first, so that the view is in its own frame when OnShowDocument looks for the window.
HRESULT COleServerDoc::DoVerb(LONG verb, MSG* msg, IOleClientSite* site, HWND parent, const RECT* posRect)
{
    switch (verb) {
    case OLEIVERB_HIDE:
        DeactivateInPlace();
        OnShowDocument(FALSE);
        return S_OK;
    case OLEIVERB_OPEN:
        DeactivateInPlace();
        OnShowDocument(TRUE);
        return S_OK;
    case OLEIVERB_INPLACEACTIVATE:
    case OLEIVERB_UIACTIVATE:
        // A caller that asks for in-place activation by name hears of a refusal; the primary and
        // show verbs below open the window instead.
        return ActivateInPlace(verb, msg, site, parent, posRect) ? S_OK : E_NOTIMPL;
    case OLEIVERB_PRIMARY:
    case OLEIVERB_SHOW:
        if (!ActivateInPlace(verb, msg, site, parent, posRect))
            OnShowDocument(TRUE);
        return S_OK;
    default:
        if (verb < 0)
            return E_NOTIMPL;
        // A verb of the registry's list that is not the primary one opens
        // the document; any other is taken as the primary verb.
        if (verb == 1) {
            DeactivateInPlace();
            OnShowDocument(TRUE);
            return S_OK;
        }
        // Verb 2, for one, runs the primary verb and answers OLEOBJ_S_INVALIDVERB, a success code
        // that tells the container the number was not known.
        DoVerb(OLEIVERB_PRIMARY, msg, site, parent, posRect);
        return OLEOBJ_S_INVALIDVERB;
    }
}

HRESULT COleServerDoc::Close(DWORD saveOption)
{
    // OLECLOSE_PROMPTSAVE is handled like OLECLOSE_SAVEIFDIRTY: no question is put to the user.
    // OLECLOSE_NOSAVE skips the step.
    if ((saveOption == OLECLOSE_SAVEIFDIRTY || saveOption == OLECLOSE_PROMPTSAVE) && IsModified() && m_clientSite)
        m_clientSite->SaveObject();
    DeactivateInPlace();
    OnShowDocument(FALSE);
    // The container releases the object next; its last release closes the
    // document.
    if (m_oleAdvise)
        m_oleAdvise->SendOnClose();
    return S_OK;
}

HRESULT COleServerDoc::GetExtent(DWORD aspect, SIZEL* size)
{
    if (!size)
        return E_POINTER;
    COleServerItem* item = GetEmbeddedItem();
    SIZE extent = {};
    // The caller's size is written only when the item can answer for the aspect; otherwise it
    // stays as it was.
    if (!item || !item->OnGetExtent(static_cast<DVASPECT>(aspect), extent))
        return E_INVALIDARG;
    size->cx = extent.cx;
    size->cy = extent.cy;
    return S_OK;
}

HRESULT COleServerDoc::Advise(IAdviseSink* sink, DWORD* connection)
{
    // The holder is made for the first connection. Until then Unadvise answers OLE_E_NOCONNECTION
    // and the notifications are skipped.
    if (!m_oleAdvise) {
        const HRESULT made = CreateOleAdviseHolder(m_oleAdvise.Receive());
        if (FAILED(made))
            return made;
    }
    return m_oleAdvise->Advise(sink, connection);
}

HRESULT COleServerDoc::DataAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* connection)
{
    if (!m_dataAdvise) {
        const HRESULT made = CreateDataAdviseHolder(m_dataAdvise.Receive());
        if (FAILED(made))
            return made;
    }
    // The source named to the holder is the document's own IDataObject, the one the sink advised
    // on, not the item's.
    return m_dataAdvise->Advise(&m_xDataObject, format, flags, sink, connection);
}

// Lends the item's data object for a single call: the forwarding methods below use it and do not
// release it.
IDataObject* COleServerDoc::ItemData()
{
    COleServerItem* item = GetEmbeddedItem();
    return item ? item->GetDataSource()->GetDataObject() : nullptr;
}

HRESULT COleServerDoc::InitNew(IStorage* storage)
{
    if (!storage)
        return E_POINTER;
    // One storage at a time; HandsOffStorage empties m_storage and so makes room for another.
    if (m_storage)
        return CO_E_ALREADYINITIALIZED;
    m_storage = ComPtr<IStorage>::Share(storage);
    return S_OK;
}

// Serves both directions: the archive's mode decides whether the item reads or writes.
void COleServerDoc::SerializeItem(CArchive& archive)
{
    if (COleServerItem* item = GetEmbeddedItem())
        item->Serialize(archive);
}

// m_storage is set only after the item has read its bytes, so a load that fails on the way leaves
// it empty and another Load is accepted.
HRESULT COleServerDoc::Load(IStorage* storage)
{
    if (!storage)
        return E_POINTER;
    if (m_storage)
        return CO_E_ALREADYINITIALIZED;
    // The item's bytes are read whole before it sees them; a storage saved
    // without them gives the item nothing to read.
    CSharedFile file;
    ComPtr<IStream> stream;
    const HRESULT opened =
        storage->OpenStream(ContentsStream, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.Receive());
    if (FAILED(opened) && opened != STG_E_FILENOTFOUND)
        return opened;
    if (stream) {
        char buffer[4096];
        // A read may return less than was asked for, so only zero bytes end the loop: 10000 bytes
        // can arrive as 4096, 4096 and 1808, then 0.
        for (;;) {
            ULONG got = 0;
            const HRESULT read = stream->Read(buffer, sizeof buffer, &got);
            if (FAILED(read))
                return read;
            if (got == 0)
                break;
            file.Write(buffer, got);
        }
        // The writes left the position at the end, and the item has to read from the start.
        file.Seek(0, CFile::begin);
    }
    CArchive archive(&file, CArchive::load);
    SerializeItem(archive);
    archive.Close();
    m_storage = ComPtr<IStorage>::Share(storage);
    SetModifiedFlag(FALSE);
    return S_OK;
}

// The item is serialized to memory first, so if that throws, the stream in the storage has not
// been replaced yet. The modified flag and m_storage are left to SaveCompleted.
HRESULT COleServerDoc::Save(IStorage* storage)
{
    if (!storage)
        return E_POINTER;
    CSharedFile file;
    CArchive archive(&file, CArchive::store);
    SerializeItem(archive);
    // Closing flushes the archive's buffer into the file; the length taken below is complete only
    // after that.
    archive.Close();

    ComPtr<IStream> stream;
    const HRESULT made = storage->CreateStream(ContentsStream, STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0,
                                               0, stream.Receive());
    if (FAILED(made))
        return made;
    // Taken before Detach, which hands the memory over to this method to free.
    const DWORD length = file.GetLength();
    HGLOBAL memory = file.Detach();
    HRESULT written = S_OK;
    if (memory) {
        // The order of these two matters: bytes is destroyed first and unlocks the block, then
        // owner frees it.
        GlobalMemoryHandle owner(memory);
        GlobalLockScope<BYTE> bytes(memory);
        if (length && !bytes.Get())
            return E_OUTOFMEMORY;
        ULONG put = 0;
        if (length)
            written = stream->Write(bytes.Get(), length, &put);
        // A short write is a failure even when the stream reports success.
        if (SUCCEEDED(written) && put != length)
            written = STG_E_MEDIUMFULL;
    }
    return written;
}

HRESULT COleServerDoc::SaveCompleted(IStorage* storage)
{
    // A null storage means the container goes on with the one in use; a new one, as after its own
    // Save As, replaces it.
    if (storage)
        m_storage = ComPtr<IStorage>::Share(storage);
    SetModifiedFlag(FALSE);
    if (m_oleAdvise)
        m_oleAdvise->SendOnSave();
    return S_OK;
}

// IOleObject

HRESULT STDMETHODCALLTYPE COleServerDoc::XOleObject::SetClientSite(IOleClientSite* site)
{
    return OleGuard("IOleObject::SetClientSite", [&] {
        m_owner->m_clientSite = ComPtr<IOleClientSite>::Share(site);
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE COleServerDoc::XOleObject::GetClientSite(IOleClientSite** site)
{
    if (!site)
        return E_POINTER;
    *site = m_owner->m_clientSite.Get();
    // The caller gets a reference of its own to release; with no site it gets null and still S_OK.
    if (*site)
        (*site)->AddRef();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE COleServerDoc::XOleObject::SetHostNames(LPCOLESTR app, LPCOLESTR object)
{
    return OleGuard("IOleObject::SetHostNames", [&] {
        // The names are only stored here; a menu already on the frame keeps its text until
        // OnShowDocument builds the next one.
        m_owner->m_hostApp = FromOleText(app);
        m_owner->m_hostObject = FromOleText(object);
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE COleServerDoc::XOleObject::Close(DWORD saveOption)
{
    return OleGuard("IOleObject::Close", [&] { return m_owner->Close(saveOption); });
}

HRESULT STDMETHODCALLTYPE COleServerDoc::XOleObject::SetMoniker(DWORD, IMoniker*)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE COleServerDoc::XOleObject::GetMoniker(DWORD, DWORD, IMoniker** moniker)
{
    // COM wants out pointers nulled on failure too, so that a caller does not release a stray
    // value.
    if (moniker)
        *moniker = nullptr;
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE COleServerDoc::XOleObject::InitFromData(IDataObject*, BOOL, DWORD)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE COleServerDoc::XOleObject::GetClipboardData(DWORD, IDataObject** data)
{
    if (data)
        *data = nullptr;
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE COleServerDoc::XOleObject::DoVerb(LONG verb, LPMSG msg, IOleClientSite* site, LONG,
                                                            HWND parent, LPCRECT posRect)
{
    return OleGuard("IOleObject::DoVerb",
                    [&] { return m_owner->DoVerb(verb, msg, site, parent, posRect); });
}

HRESULT STDMETHODCALLTYPE COleServerDoc::XOleObject::EnumVerbs(IEnumOLEVERB** verbs)
{
    // The list comes from the class's registry entry, so the verbs registered there and the cases
    // in DoVerb must be kept in step.
    return OleRegEnumVerbs(m_owner->GetClassId(), verbs);
}

HRESULT STDMETHODCALLTYPE COleServerDoc::XOleObject::Update()
{
    return S_OK;
}

HRESULT STDMETHODCALLTYPE COleServerDoc::XOleObject::IsUpToDate()
{
    // S_OK says that the object is current; S_FALSE would ask the container to call Update.
    return S_OK;
}

HRESULT STDMETHODCALLTYPE COleServerDoc::XOleObject::GetUserClassID(CLSID* clsid)
{
    if (!clsid)
        return E_POINTER;
    *clsid = m_owner->GetClassId();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE COleServerDoc::XOleObject::GetUserType(DWORD form, LPOLESTR* type)
{
    // OLE allocates the string, and the caller frees it with CoTaskMemFree.
    return OleRegGetUserType(m_owner->GetClassId(), form, type);
}

HRESULT STDMETHODCALLTYPE COleServerDoc::XOleObject::SetExtent(DWORD, SIZEL*)
{
    // The item's size is fixed.
    return E_FAIL;
}

HRESULT STDMETHODCALLTYPE COleServerDoc::XOleObject::GetExtent(DWORD aspect, SIZEL* size)
{
    return OleGuard("IOleObject::GetExtent", [&] { return m_owner->GetExtent(aspect, size); });
}

HRESULT STDMETHODCALLTYPE COleServerDoc::XOleObject::Advise(IAdviseSink* sink, DWORD* connection)
{
    return OleGuard("IOleObject::Advise", [&] { return m_owner->Advise(sink, connection); });
}

HRESULT STDMETHODCALLTYPE COleServerDoc::XOleObject::Unadvise(DWORD connection)
{
    return UnadviseFrom(m_owner->m_oleAdvise.Get(), connection);
}

HRESULT STDMETHODCALLTYPE COleServerDoc::XOleObject::EnumAdvise(IEnumSTATDATA** advise)
{
    return EnumAdviseOf(m_owner->m_oleAdvise.Get(), advise);
}

HRESULT STDMETHODCALLTYPE COleServerDoc::XOleObject::GetMiscStatus(DWORD aspect, DWORD* status)
{
    if (!status)
        return E_POINTER;
    // A class whose status cannot be read from the registry gets no status bits instead of an
    // error, so the container can go on.
    if (FAILED(OleRegGetMiscStatus(m_owner->GetClassId(), aspect, status)))
        *status = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE COleServerDoc::XOleObject::SetColorScheme(LOGPALETTE*)
{
    return E_NOTIMPL;
}

// IDataObject: the embedded item's data.

HRESULT STDMETHODCALLTYPE COleServerDoc::XDataObject::GetData(FORMATETC* format, STGMEDIUM* medium)
{
    return OleGuard("IDataObject::GetData", [&] {
        // The item is looked up on each call, and made if there is none yet; without one the
        // answer is E_UNEXPECTED. The other forwarding methods work the same way.
        IDataObject* data = m_owner->ItemData();
        return data ? data->GetData(format, medium) : E_UNEXPECTED;
    });
}

HRESULT STDMETHODCALLTYPE COleServerDoc::XDataObject::GetDataHere(FORMATETC* format, STGMEDIUM* medium)
{
    return OleGuard("IDataObject::GetDataHere", [&] {
        IDataObject* data = m_owner->ItemData();
        return data ? data->GetDataHere(format, medium) : E_UNEXPECTED;
    });
}

HRESULT STDMETHODCALLTYPE COleServerDoc::XDataObject::QueryGetData(FORMATETC* format)
{
    return OleGuard("IDataObject::QueryGetData", [&] {
        IDataObject* data = m_owner->ItemData();
        return data ? data->QueryGetData(format) : E_UNEXPECTED;
    });
}

HRESULT STDMETHODCALLTYPE COleServerDoc::XDataObject::GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out)
{
    return OleGuard("IDataObject::GetCanonicalFormatEtc", [&] {
        IDataObject* data = m_owner->ItemData();
        return data ? data->GetCanonicalFormatEtc(in, out) : E_UNEXPECTED;
    });
}

HRESULT STDMETHODCALLTYPE COleServerDoc::XDataObject::SetData(FORMATETC*, STGMEDIUM*, BOOL)
{
    // Data only goes out through this interface; the item's content comes in through Load.
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE COleServerDoc::XDataObject::EnumFormatEtc(DWORD direction, IEnumFORMATETC** out)
{
    return OleGuard("IDataObject::EnumFormatEtc", [&] {
        IDataObject* data = m_owner->ItemData();
        return data ? data->EnumFormatEtc(direction, out) : E_UNEXPECTED;
    });
}

HRESULT STDMETHODCALLTYPE COleServerDoc::XDataObject::DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink,
                                                              DWORD* connection)
{
    return OleGuard("IDataObject::DAdvise",
                    [&] { return m_owner->DataAdvise(format, flags, sink, connection); });
}

HRESULT STDMETHODCALLTYPE COleServerDoc::XDataObject::DUnadvise(DWORD connection)
{
    return UnadviseFrom(m_owner->m_dataAdvise.Get(), connection);
}

HRESULT STDMETHODCALLTYPE COleServerDoc::XDataObject::EnumDAdvise(IEnumSTATDATA** advise)
{
    return EnumAdviseOf(m_owner->m_dataAdvise.Get(), advise);
}

// IPersistStorage

HRESULT STDMETHODCALLTYPE COleServerDoc::XPersistStorage::GetClassID(CLSID* clsid)
{
    if (!clsid)
        return E_POINTER;
    *clsid = m_owner->GetClassId();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE COleServerDoc::XPersistStorage::IsDirty()
{
    // S_FALSE is the answer "not dirty" and no error: a caller testing with SUCCEEDED would take
    // both answers for yes.
    return m_owner->IsModified() ? S_OK : S_FALSE;
}

HRESULT STDMETHODCALLTYPE COleServerDoc::XPersistStorage::InitNew(IStorage* storage)
{
    return OleGuard("IPersistStorage::InitNew", [&] { return m_owner->InitNew(storage); });
}

HRESULT STDMETHODCALLTYPE COleServerDoc::XPersistStorage::Load(IStorage* storage)
{
    return OleGuard("IPersistStorage::Load", [&] { return m_owner->Load(storage); });
}

HRESULT STDMETHODCALLTYPE COleServerDoc::XPersistStorage::Save(IStorage* storage, BOOL)
{
    // The flag that tells whether this is the storage loaded from is ignored, because Save writes
    // the whole item each time.
    return OleGuard("IPersistStorage::Save", [&] { return m_owner->Save(storage); });
}

HRESULT STDMETHODCALLTYPE COleServerDoc::XPersistStorage::SaveCompleted(IStorage* storage)
{
    return OleGuard("IPersistStorage::SaveCompleted", [&] { return m_owner->SaveCompleted(storage); });
}

HRESULT STDMETHODCALLTYPE COleServerDoc::XPersistStorage::HandsOffStorage()
{
    // Load and Save keep no stream open between calls, so dropping the storage is enough.
    // SaveCompleted can bring the next one.
    m_owner->m_storage.Reset();
    return S_OK;
}

// IDispatch: an empty dispatch map, so every name is unknown.

HRESULT STDMETHODCALLTYPE COleServerDoc::XDispatch::GetTypeInfoCount(UINT* count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE COleServerDoc::XDispatch::GetTypeInfo(UINT, LCID, ITypeInfo** info)
{
    if (info)
        *info = nullptr;
    // GetTypeInfoCount answers 0, so there is no valid index.
    return DISP_E_BADINDEX;
}

HRESULT STDMETHODCALLTYPE COleServerDoc::XDispatch::GetIDsOfNames(REFIID, LPOLESTR*, UINT count, LCID, DISPID* ids)
{
    if (!ids)
        return E_POINTER;
    // The whole array is filled, as a caller may read it after the failure: two names give
    // DISPID_UNKNOWN twice.
    for (UINT i = 0; i < count; ++i)
        ids[i] = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
}

HRESULT STDMETHODCALLTYPE COleServerDoc::XDispatch::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*,
                                                           EXCEPINFO*, UINT*)
{
    // GetIDsOfNames hands out no valid id, so whatever id arrives here is unknown.
    return DISP_E_MEMBERNOTFOUND;
}
