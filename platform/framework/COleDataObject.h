#pragma once
// What a paste or a drop brings: another program's (or our own) data
// object, read by format. The data comes back as memory or a file the
// caller owns; the object's own storage is released after each read.
#include "platform/win32/ComPtr.h"

#include "platform/framework/OleTypes.h"

#include <memory>

class CFile;

class COleDataObject {
public:
    COleDataObject() = default;
    COleDataObject(const COleDataObject&) = delete;
    COleDataObject& operator=(const COleDataObject&) = delete;

    // The clipboard's data object; FALSE when the clipboard gives none.
    BOOL AttachClipboard();
    // A data object someone handed us (a drop's): with autoRelease the
    // reference passes to this object, else it takes one of its own.
    void Attach(IDataObject* dataObject, BOOL autoRelease = TRUE);
    IDataObject* Detach();
    void Release();
    IDataObject* GetIDataObject() const { return m_dataObject.Get(); }

    // Whether the data is offered as global memory or a stream.
    BOOL IsDataAvailable(CLIPFORMAT format, const FORMATETC* formatEtc = nullptr) const;
    // A copy of the data in global memory the caller frees; nullptr when
    // the format is not there.
    HGLOBAL GetGlobalData(CLIPFORMAT format, const FORMATETC* formatEtc = nullptr) const;
    // The data as a file positioned at its start; nullptr when not there.
    std::unique_ptr<CFile> GetFileData(CLIPFORMAT format, const FORMATETC* formatEtc = nullptr) const;

private:
    ComPtr<IDataObject> m_dataObject;
};
