#pragma once
// Data offered to others: the clipboard and the source of a drag. Each
// format is either given at once (CacheGlobalData) or rendered when asked
// for (DelayRenderFileData: OnRenderFileData writes it into a file in
// global memory). Whoever asks gets memory of its own.
#include "platform/framework/COleRefCounted.h"

#include <vector>

class CFile;

class COleDataSource : public COleRefCounted {
public:
    COleDataSource();
    ~COleDataSource() override;

    // The data source owns the memory from now on; a format given before
    // is replaced. A null formatEtc means TYMED_HGLOBAL, DVASPECT_CONTENT.
    void CacheGlobalData(CLIPFORMAT format, HGLOBAL memory, const FORMATETC* formatEtc = nullptr);
    // Offered as global memory or a stream, rendered on request.
    void DelayRenderFileData(CLIPFORMAT format, const FORMATETC* formatEtc = nullptr);
    // Forgets every format.
    void Empty();

    // Puts this data source on the clipboard; the clipboard takes over the
    // creator's reference (the object goes when the clipboard lets go).
    // FALSE when the clipboard refused it (the creator's reference is
    // released all the same).
    BOOL SetClipboard();
    // The clipboard's data is made independent of its source: called at the
    // program's end so copied text stays on the clipboard.
    static void FlushClipboard();

    // Runs the drag loop with this data as its source; the effect the
    // target chose, or DROPEFFECT_NONE when the drag was cancelled.
    DROPEFFECT DoDragDrop(DWORD allowedEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE);

    IDataObject* GetDataObject() { return &m_xDataObject; }

protected:
    // Fills file with the format's data; FALSE when there is none.
    virtual BOOL OnRenderFileData(FORMATETC* formatEtc, CFile* file);
    // How the drag goes on: DRAGDROP_S_CANCEL on ESC, DRAGDROP_S_DROP when
    // the left button is up, else S_OK.
    virtual HRESULT QueryContinueDrag(BOOL escapePressed, DWORD keyState);

    IUnknown* GetInterface(REFIID iid) override;
    IUnknown* GetPrimaryInterface() override { return &m_xDataObject; }

private:
    struct Entry {
        FORMATETC format;
        HGLOBAL memory;  // nullptr: rendered on request
    };
    Entry* Find(const FORMATETC& wanted);
    void Remove(CLIPFORMAT format);
    HRESULT GetData(const FORMATETC& wanted, STGMEDIUM& medium);
    HRESULT QueryGetData(const FORMATETC& wanted);
    HRESULT EnumFormats(DWORD direction, IEnumFORMATETC** out);
    HGLOBAL RenderGlobal(Entry& entry);

    class XDataObject : public OleInterface<COleDataSource, IDataObject> {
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
        HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA** out) override;
    };
    class XDropSource : public OleInterface<COleDataSource, IDropSource> {
    public:
        using OleInterface::OleInterface;
        HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escapePressed, DWORD keyState) override;
        HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD effect) override;
    };
    friend class XDataObject;
    friend class XDropSource;

    XDataObject m_xDataObject{this};
    XDropSource m_xDropSource{this};
    std::vector<Entry> m_entries;
};
