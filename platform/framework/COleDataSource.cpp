/*
 * Offers data to the clipboard and to drag and drop through inner COM objects that forward to
 * their owner. Each entry holds either a finished memory block or none, in which case
 * OnRenderFileData produces the data when someone asks. GetData finds the entry, obtains a fresh
 * block through RenderGlobal, and delivers it as global memory or as a stream. A global pointer
 * remembers which source was put on the clipboard last, so that FlushClipboard can act on it.
 */
#include "platform/framework/COleDataSource.h"

#include "platform/framework/CSharedFile.h"

#include <shlobj.h>

namespace {
// The data source now on the clipboard, if it is one of ours.
COleDataSource* g_clipboardSource = nullptr;

FORMATETC DefaultFormat(CLIPFORMAT format, DWORD tymed)
{
    return FORMATETC{format, nullptr, DVASPECT_CONTENT, -1, tymed};
}
}  // namespace

COleDataSource::COleDataSource() = default;

COleDataSource::~COleDataSource()
{
    // Keeps FlushClipboard from reaching a destroyed source.
    if (g_clipboardSource == this)
        g_clipboardSource = nullptr;
    Empty();
}

void COleDataSource::Empty()
{
    for (Entry& entry : m_entries) {
        // Entries for delayed rendering have no block to free.
        if (entry.memory)
            GlobalFree(entry.memory);
    }
    m_entries.clear();
}

void COleDataSource::Remove(CLIPFORMAT format)
{
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->format.cfFormat == format) {
            if (it->memory)
                GlobalFree(it->memory);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

// Takes over the block: Empty or Remove frees it later. Any earlier entry of the format is dropped
// first, and the medium is forced to global memory whatever `formatEtc` says.
void COleDataSource::CacheGlobalData(CLIPFORMAT format, HGLOBAL memory, const FORMATETC* formatEtc)
{
    Remove(format);
    FORMATETC entry = formatEtc ? *formatEtc : DefaultFormat(format, TYMED_HGLOBAL);
    entry.cfFormat = format;
    entry.tymed = TYMED_HGLOBAL;
    m_entries.push_back(Entry{entry, memory});
}

void COleDataSource::DelayRenderFileData(CLIPFORMAT format, const FORMATETC* formatEtc)
{
    Remove(format);
    FORMATETC entry = formatEtc ? *formatEtc : DefaultFormat(format, TYMED_HGLOBAL | TYMED_ISTREAM);
    entry.cfFormat = format;
    entry.tymed = TYMED_HGLOBAL | TYMED_ISTREAM;
    // The null block marks the entry as one to be rendered on request.
    m_entries.push_back(Entry{entry, nullptr});
}

// The creator's reference is given up on failure too, so the object may be gone when this returns
// and the caller must not rely on it. For the same reason the return value comes from a local.
BOOL COleDataSource::SetClipboard()
{
    const HRESULT result = OleSetClipboard(&m_xDataObject);
    if (SUCCEEDED(result))
        g_clipboardSource = this;
    // The clipboard holds its own reference now; the creator's goes.
    ExternalRelease();
    return SUCCEEDED(result);
}

void COleDataSource::FlushClipboard()
{
    // Flushes only while our object is still the current one; another program may have replaced it
    // since. Flushing renders the data, so that it stays on the clipboard without the source.
    if (g_clipboardSource && OleIsCurrentClipboard(&g_clipboardSource->m_xDataObject) == S_OK)
        OleFlushClipboard();
    g_clipboardSource = nullptr;
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD allowedEffects)
{
    // The drag loop may release the last outside reference: the object
    // must outlive its own call.
    ExternalAddRef();
    DWORD effect = DROPEFFECT_NONE;
    const HRESULT result = ::DoDragDrop(&m_xDataObject, &m_xDropSource, allowedEffects, &effect);
    ExternalRelease();
    // A cancelled or failed drag reports no effect, whatever the target last left in `effect`, so
    // a caller does not delete moved data by mistake.
    return result == DRAGDROP_S_DROP ? effect : DROPEFFECT_NONE;
}

// Returning FALSE makes the request fail with DV_E_FORMATETC; a source that uses
// DelayRenderFileData has to override this.
BOOL COleDataSource::OnRenderFileData(FORMATETC*, CFile*)
{
    return FALSE;
}

HRESULT COleDataSource::QueryContinueDrag(BOOL escapePressed, DWORD keyState)
{
    // Escape is tested before the button, so it cancels even when the button is released at the
    // same moment.
    if (escapePressed)
        return DRAGDROP_S_CANCEL;
    if (!(keyState & MK_LBUTTON))
        return DRAGDROP_S_DROP;
    return S_OK;
}

IUnknown* COleDataSource::GetInterface(REFIID iid)
{
    if (IsEqualIID(iid, IID_IDataObject))
        return &m_xDataObject;
    if (IsEqualIID(iid, IID_IDropSource))
        return &m_xDropSource;
    return COleRefCounted::GetInterface(iid);
}

// One shared medium bit is enough: an entry offering TYMED_HGLOBAL | TYMED_ISTREAM (1 | 4 = 5)
// matches a request for 4, while one cached as global memory alone (1) does not.
COleDataSource::Entry* COleDataSource::Find(const FORMATETC& wanted)
{
    for (Entry& entry : m_entries) {
        if (entry.format.cfFormat == wanted.cfFormat && entry.format.dwAspect == wanted.dwAspect &&
            (entry.format.tymed & wanted.tymed) != 0)
            return &entry;
    }
    return nullptr;
}

// The first entry of the format settles the answer. That is enough because both functions that add
// entries remove the format's old one first.
HRESULT COleDataSource::QueryGetData(const FORMATETC& wanted)
{
    for (const Entry& entry : m_entries) {
        if (entry.format.cfFormat != wanted.cfFormat)
            continue;
        if (entry.format.dwAspect != wanted.dwAspect)
            return DV_E_DVASPECT;
        if ((entry.format.tymed & wanted.tymed) == 0)
            return DV_E_TYMED;
        return S_OK;
    }
    return DV_E_FORMATETC;
}

// The caller owns the block it gets. A cached block is duplicated so the entry can serve later
// requests, while a rendered one is detached from the local file before that file is destroyed.
HGLOBAL COleDataSource::RenderGlobal(Entry& entry)
{
    if (entry.memory)
        return static_cast<HGLOBAL>(OleDuplicateData(entry.memory, entry.format.cfFormat, GMEM_MOVEABLE | GMEM_SHARE));
    CSharedFile file;
    FORMATETC format = entry.format;
    if (!OnRenderFileData(&format, &file))
        return nullptr;
    return file.Detach();
}

HRESULT COleDataSource::GetData(const FORMATETC& wanted, STGMEDIUM& medium)
{
    medium = STGMEDIUM{};
    Entry* entry = Find(wanted);
    if (!entry) {
        // Find tells only that nothing matched; QueryGetData names the reason, be it format,
        // aspect or medium.
        const HRESULT why = QueryGetData(wanted);
        return FAILED(why) ? why : DV_E_FORMATETC;
    }
    HGLOBAL memory = RenderGlobal(*entry);
    if (!memory)
        return DV_E_FORMATETC;
    // Global memory is preferred when the request accepts both kinds.
    if (wanted.tymed & TYMED_HGLOBAL) {
        medium.tymed = TYMED_HGLOBAL;
        medium.hGlobal = memory;
        return S_OK;
    }
    IStream* stream = nullptr;
    // With TRUE the stream frees the block on its last release. If no stream is made, the block is
    // still ours and is freed below.
    const HRESULT made = CreateStreamOnHGlobal(memory, TRUE, &stream);
    if (FAILED(made)) {
        GlobalFree(memory);
        return made;
    }
    medium.tymed = TYMED_ISTREAM;
    medium.pstm = stream;
    return S_OK;
}

HRESULT COleDataSource::EnumFormats(DWORD direction, IEnumFORMATETC** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (direction != DATADIR_GET)
        return E_NOTIMPL;
    std::vector<FORMATETC> formats;
    for (const Entry& entry : m_entries)
        formats.push_back(entry.format);
    // The enumerator keeps its own copy of the formats, so the local vector may go.
    return SHCreateStdEnumFmtEtc(static_cast<UINT>(formats.size()), formats.data(), out);
}

HRESULT STDMETHODCALLTYPE COleDataSource::XDataObject::GetData(FORMATETC* format, STGMEDIUM* medium)
{
    if (!format || !medium)
        return E_INVALIDARG;
    return OleGuard("IDataObject::GetData", [&] { return m_owner->GetData(*format, *medium); });
}

HRESULT STDMETHODCALLTYPE COleDataSource::XDataObject::GetDataHere(FORMATETC*, STGMEDIUM*)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE COleDataSource::XDataObject::QueryGetData(FORMATETC* format)
{
    if (!format)
        return E_INVALIDARG;
    return OleGuard("IDataObject::QueryGetData", [&] { return m_owner->QueryGetData(*format); });
}

HRESULT STDMETHODCALLTYPE COleDataSource::XDataObject::GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out)
{
    if (!in || !out)
        return E_INVALIDARG;
    *out = *in;
    // Data here does not depend on a target device, so the canonical form differs from the request
    // only in having none.
    out->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
}

HRESULT STDMETHODCALLTYPE COleDataSource::XDataObject::SetData(FORMATETC*, STGMEDIUM*, BOOL)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE COleDataSource::XDataObject::EnumFormatEtc(DWORD direction, IEnumFORMATETC** out)
{
    return OleGuard("IDataObject::EnumFormatEtc", [&] { return m_owner->EnumFormats(direction, out); });
}

HRESULT STDMETHODCALLTYPE COleDataSource::XDataObject::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD* connection)
{
    // Zero tells the caller that no connection was made.
    if (connection)
        *connection = 0;
    return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT STDMETHODCALLTYPE COleDataSource::XDataObject::DUnadvise(DWORD)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT STDMETHODCALLTYPE COleDataSource::XDataObject::EnumDAdvise(IEnumSTATDATA** out)
{
    if (out)
        *out = nullptr;
    return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT STDMETHODCALLTYPE COleDataSource::XDropSource::QueryContinueDrag(BOOL escapePressed, DWORD keyState)
{
    return OleGuard("IDropSource::QueryContinueDrag",
                    [&] { return m_owner->QueryContinueDrag(escapePressed, keyState); });
}

HRESULT STDMETHODCALLTYPE COleDataSource::XDropSource::GiveFeedback(DWORD)
{
    // Leaves the drag cursors to the system.
    return DRAGDROP_S_USEDEFAULTCURSORS;
}
