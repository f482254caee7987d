/*
 * Supplies the defaults for an item that a derived class completes: no known extent, no rendered
 * format. Copying and the rectangle form of dragging take a fresh data source from
 * OnGetClipboardData, while the plain drag offers the item's own m_dataSource, which renders on
 * request.
 */
#include "platform/framework/COleServerItem.h"

COleServerItem::COleServerItem(CDocument* document, BOOL autoDelete) : m_document(document), m_autoDelete(autoDelete)
{
}

COleServerItem::~COleServerItem() = default;

BOOL COleServerItem::OnGetExtent(DVASPECT, SIZE&)
{
    return FALSE;
}

BOOL COleServerItem::OnRenderFileData(FORMATETC*, CFile*)
{
    return FALSE;
}

void COleServerItem::CopyToClipboard(BOOL includeLink)
{
    if (COleDataSource* source = OnGetClipboardData(includeLink, nullptr, nullptr))
        source->SetClipboard();
}

DROPEFFECT COleServerItem::DoDragDrop(DWORD allowedEffects)
{
    return m_dataSource.DoDragDrop(allowedEffects);
}

DROPEFFECT COleServerItem::DoDragDrop(const RECT& itemRect, POINT offset, BOOL includeLink, DWORD allowedEffects)
{
    SIZE size = {itemRect.right - itemRect.left, itemRect.bottom - itemRect.top};
    COleDataSource* source = OnGetClipboardData(includeLink, &offset, &size);
    if (!source)
        return DROPEFFECT_NONE;
    const DROPEFFECT effect = source->DoDragDrop(allowedEffects);
    // OnGetClipboardData handed over the first reference, so it is given back once the drag has
    // ended.
    source->ExternalRelease();
    return effect;
}

void COleServerItem::OnFinalRelease()
{
    // Without auto-delete the item outlives its last release and stays its creator's to destroy.
    if (m_autoDelete)
        delete this;
}
