/*
 * Loads a bitmap resource as an image list and keeps one handle, destroyed on reload or with the
 * object.
 */
#include "platform/framework/CImageList.h"

#include "platform/framework/AfxGlobals.h"

CImageList::~CImageList()
{
    if (m_hImageList)
        ImageList_Destroy(m_hImageList);
}

BOOL CImageList::Create(UINT bitmapId, int cx, int grow, COLORREF mask)
{
    // The old list goes first, so a failed load leaves the object empty, with a count of 0.
    if (m_hImageList) {
        ImageList_Destroy(m_hImageList);
        m_hImageList = nullptr;
    }
    m_hImageList = ImageList_LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(bitmapId), cx, grow, mask,
                                        IMAGE_BITMAP, LR_CREATEDIBSECTION);
    return m_hImageList != nullptr;
}

int CImageList::GetImageCount() const
{
    return m_hImageList ? ImageList_GetImageCount(m_hImageList) : 0;
}
