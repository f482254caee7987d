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

void COleServerItem::OnFinalRelease()
{
    if (m_autoDelete)
        delete this;
}
