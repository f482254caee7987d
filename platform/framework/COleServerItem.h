#pragma once
// What a server document offers of itself: data (by its own data source,
// whose formats the item renders on request), its extent and its drawing.
// An item counts its references on its data source's behalf: it lives as
// long as its creator, the clipboard, a drag or a container holds it, and
// an auto-delete item deletes itself at the last release.
#include "platform/framework/COleDataSource.h"

class CArchive;
class CDC;
class CDocument;

class COleServerItem : public COleRefCounted {
public:
    COleServerItem(CDocument* document, BOOL autoDelete);
    ~COleServerItem() override;

    CDocument* GetDocument() const { return m_document; }
    // The item's own data source, with the formats it renders on request.
    COleDataSource* GetDataSource() { return &m_dataSource; }

    virtual void Serialize(CArchive& archive) = 0;
    virtual BOOL OnDraw(CDC* dc, SIZE& size) = 0;
    // The item's size in HIMETRIC for the aspect; FALSE when unknown.
    virtual BOOL OnGetExtent(DVASPECT aspect, SIZE& size);
    // A new data source holding the item's data as it is now; the caller
    // owns its first reference. nullptr when it could not be made.
    virtual COleDataSource* OnGetClipboardData(BOOL includeLink, POINT* offset, SIZE* size) = 0;
    // Renders a format of the item's data source into file.
    virtual BOOL OnRenderFileData(FORMATETC* formatEtc, CFile* file);

    // The item's data as it is now goes on the clipboard.
    void CopyToClipboard(BOOL includeLink = FALSE);
    // Drags the item's data; the effect the target chose, or DROPEFFECT_NONE.
    DROPEFFECT DoDragDrop(DWORD allowedEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE);
    // Drags the item's data as it is now, taken as for the clipboard:
    // itemRect is where the item shows on the screen, offset the pointer's
    // place inside it, handed to OnGetClipboardData with the item's size.
    DROPEFFECT DoDragDrop(const RECT& itemRect, POINT offset, BOOL includeLink = FALSE,
                          DWORD allowedEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE);

protected:
    void OnFinalRelease() override;
    IUnknown* GetPrimaryInterface() override { return m_dataSource.GetDataObject(); }

private:
    class ItemDataSource : public COleDataSource {
    public:
        explicit ItemDataSource(COleServerItem* item) : m_item(item) { SetControllingObject(item); }

    protected:
        BOOL OnRenderFileData(FORMATETC* formatEtc, CFile* file) override
        {
            return m_item->OnRenderFileData(formatEtc, file);
        }

    private:
        COleServerItem* m_item;
    };

    CDocument* m_document;
    BOOL m_autoDelete;
    ItemDataSource m_dataSource{this};
};
