/*
 * Reads data by format from an OLE data object that comes from the clipboard or from a caller. A
 * request is first completed by Wanted, then the source fills a medium, and GetGlobalData turns
 * either kind, global memory or stream, into one block the caller owns. GetFileData builds on that
 * block and wraps it in a file.
 */
#include "platform/framework/COleDataObject.h"

#include "platform/framework/CSharedFile.h"
#include "platform/win32/Handles.h"

#include <cstring>

namespace {
// The `format` argument wins over the one inside `formatEtc`. A medium of 0 means no preference
// and becomes global memory or stream, the two kinds GetGlobalData can read.
FORMATETC Wanted(CLIPFORMAT format, const FORMATETC* formatEtc)
{
    FORMATETC wanted = formatEtc ? *formatEtc : FORMATETC{format, nullptr, DVASPECT_CONTENT, -1, 0};
    wanted.cfFormat = format;
    if (wanted.tymed == 0)
        wanted.tymed = TYMED_HGLOBAL | TYMED_ISTREAM;
    return wanted;
}

// A release of the medium when the scope ends, whoever owns its storage.
struct MediumScope {
    // Zeroed, so that releasing it after a failed GetData has nothing to free.
    STGMEDIUM medium = {};
    ~MediumScope() { ReleaseStgMedium(&medium); }
};

// The bytes of a stream from its start, in new global memory.
HGLOBAL StreamToGlobal(IStream* stream)
{
    STATSTG stat = {};
    // The size limit keeps the cast to ULONG below from cutting off high bits.
    if (FAILED(stream->Stat(&stat, STATFLAG_NONAME)) || stat.cbSize.QuadPart > 0x7FFFFFFF)
        return nullptr;
    const ULONG size = static_cast<ULONG>(stat.cbSize.QuadPart);
    // An empty stream still gets a block of 1 byte, since a movable block of size 0 could not be
    // locked; the read of 0 bytes then succeeds.
    GlobalMemoryHandle memory(GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, size ? size : 1));
    if (!memory)
        return nullptr;
    LARGE_INTEGER start = {};
    if (FAILED(stream->Seek(start, STREAM_SEEK_SET, nullptr)))
        return nullptr;
    // Declared after `memory`, so on a failed read the lock ends before the block's handle does.
    GlobalLockScope<char> bytes(memory.Get());
    if (!bytes.Get())
        return nullptr;
    ULONG read = 0;
    // A short read counts as failure, so no half-filled block gets out.
    if (FAILED(stream->Read(bytes.Get(), size, &read)) || read != size)
        return nullptr;
    return memory.Release();
}
}  // namespace

BOOL COleDataObject::AttachClipboard()
{
    return SUCCEEDED(OleGetClipboard(m_dataObject.Receive())) && m_dataObject;
}

void COleDataObject::Attach(IDataObject* dataObject, BOOL autoRelease)
{
    if (autoRelease)
        m_dataObject.Reset(dataObject);
    else
        m_dataObject = ComPtr<IDataObject>::Share(dataObject);
}

IDataObject* COleDataObject::Detach()
{
    return m_dataObject.Detach();
}

void COleDataObject::Release()
{
    m_dataObject.Reset();
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT format, const FORMATETC* formatEtc) const
{
    if (!m_dataObject)
        return FALSE;
    FORMATETC wanted = Wanted(format, formatEtc);
    // Some sources answer only for one medium at a time.
    if (m_dataObject->QueryGetData(&wanted) == S_OK)
        return TRUE;
    // Asks again with one medium at a time, skipping those the caller did not want.
    for (DWORD tymed : {DWORD(TYMED_HGLOBAL), DWORD(TYMED_ISTREAM)}) {
        if (!(wanted.tymed & tymed))
            continue;
        FORMATETC one = wanted;
        one.tymed = tymed;
        if (m_dataObject->QueryGetData(&one) == S_OK)
            return TRUE;
    }
    return FALSE;
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT format, const FORMATETC* formatEtc) const
{
    if (!m_dataObject)
        return nullptr;
    FORMATETC wanted = Wanted(format, formatEtc);
    MediumScope got;
    if (FAILED(m_dataObject->GetData(&wanted, &got.medium)))
        return nullptr;
    if (got.medium.tymed == TYMED_ISTREAM && got.medium.pstm)
        return StreamToGlobal(got.medium.pstm);
    if (got.medium.tymed != TYMED_HGLOBAL || !got.medium.hGlobal)
        return nullptr;
    // Without pUnkForRelease the receiver has to free the storage, so the block can be handed on
    // as it is. Clearing the medium keeps MediumScope from freeing it on return. Otherwise the
    // provider keeps the storage, and the caller gets a duplicate.
    if (!got.medium.pUnkForRelease) {
        // Ours to keep: nothing to copy.
        HGLOBAL memory = got.medium.hGlobal;
        got.medium = STGMEDIUM{};
        return memory;
    }
    return static_cast<HGLOBAL>(OleDuplicateData(got.medium.hGlobal, format, GMEM_MOVEABLE | GMEM_SHARE));
}

std::unique_ptr<CFile> COleDataObject::GetFileData(CLIPFORMAT format, const FORMATETC* formatEtc) const
{
    HGLOBAL memory = GetGlobalData(format, formatEtc);
    if (!memory)
        return nullptr;
    auto file = std::make_unique<CSharedFile>();
    file->SetHandle(memory, FALSE);
    return file;
}
