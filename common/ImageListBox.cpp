/*
 * Draws list rows as an image cut from a bitmap strip followed by text. LoadImages sets the row
 * height and image width that measuring and drawing rely on, so nothing is painted before it
 * succeeds. For each row, DrawItem asks the virtual methods for text, image index and colours;
 * sorting uses the same image index.
 */
#include "common/ImageListBox.h"

#include "platform/framework/AfxGlobals.h"

CImageListBox::CImageListBox(UINT bitmapId, int imageWidth)
{
    if (bitmapId)
        LoadImages(bitmapId, imageWidth);
}

CImageListBox::~CImageListBox() = default;

BOOL CImageListBox::LoadImages(UINT bitmapId, int imageWidth)
{
    HBITMAP strip = ::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(bitmapId));
    if (!strip)
        return FALSE;
    // Happens only after a successful load, so a failed one leaves the earlier strip and its sizes
    // in place.
    m_bitmap.Reset(strip);
    BITMAP info{};
    ::GetObjectA(strip, sizeof info, &info);
    m_nItemHeight = info.bmHeight;
    m_nImageWidth = imageWidth;
    return TRUE;
}

int CImageListBox::GetItemImage(int, DWORD_PTR)
{
    return 0;
}

LPCSTR CImageListBox::GetItemText(int, DWORD_PTR)
{
    // A null text is drawn as "<NULL TEXT>", which shows up a subclass that supplies none.
    return nullptr;
}

void CImageListBox::GetSelectedColors(int, DWORD_PTR, COLORREF* text, COLORREF* back)
{
    *text = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    *back = ::GetSysColor(COLOR_HIGHLIGHT);
}

void CImageListBox::GetNormalColors(int, DWORD_PTR, COLORREF* text, COLORREF* back)
{
    *text = ::GetSysColor(COLOR_WINDOWTEXT);
    *back = ::GetSysColor(COLOR_WINDOW);
}

void CImageListBox::GetDisabledColors(int, DWORD_PTR, COLORREF* text, COLORREF* back)
{
    *text = ::GetSysColor(COLOR_GRAYTEXT);
    *back = ::GetSysColor(COLOR_WINDOW);
}

void CImageListBox::MeasureItem(LPMEASUREITEMSTRUCT item)
{
    // Windows asks a fixed-height list box for this once, at its creation, so the strip should be
    // loaded by then.
    item->itemHeight = static_cast<UINT>(m_nItemHeight);
}

int CImageListBox::CompareItem(LPCOMPAREITEMSTRUCT item)
{
    // Orders items by image index alone; two items with the same image compare as equal whatever
    // their texts.
    const int first = GetItemImage(static_cast<int>(item->itemID1), item->itemData1);
    const int second = GetItemImage(static_cast<int>(item->itemID2), item->itemData2);
    return first < second ? -1 : first > second ? 1 : 0;
}

void CImageListBox::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (m_nItemHeight == 0 || !m_bitmap)
        return;
    // An empty box asks for its focus rectangle with item -1.
    const int index = static_cast<int>(item->itemID);
    const DWORD_PTR data = item->itemData;
    LPCSTR text = index >= 0 ? GetItemText(index, data) : nullptr;
    const int image = index >= 0 ? GetItemImage(index, data) : 0;

    COLORREF textColor, backColor;
    // Later choices replace earlier ones, so disabled colours win over selected ones. An empty box
    // gets here with index -1, which an override must accept.
    GetNormalColors(index, data, &textColor, &backColor);
    if (item->itemState & ODS_SELECTED)
        GetSelectedColors(index, data, &textColor, &backColor);
    if (item->itemState & ODS_DISABLED)
        GetDisabledColors(index, data, &textColor, &backColor);

    HDC dc = item->hDC;
    // A change of focus alone skips the repaint and only reaches the focus rectangle below.
    if (index >= 0 && (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) {
        RECT textRect = item->rcItem;
        // Text and its background start 2 pixels right of the image, so the image cell is not
        // filled with the row colour.
        textRect.left += m_nImageWidth + 2;
        BrushHandle brush(::CreateSolidBrush(backColor));
        ::FillRect(dc, &textRect, brush.Get());
        const COLORREF oldBack = ::SetBkColor(dc, backColor);
        const COLORREF oldText = ::SetTextColor(dc, textColor);
        ::DrawTextA(dc, text ? text : "<NULL TEXT>", -1, &textRect, DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        ::SetTextColor(dc, oldText);
        ::SetBkColor(dc, oldBack);

        MemoryDCHandle memory(::CreateCompatibleDC(dc));
        if (memory) {
            // Image 2 of a strip with 16-pixel images starts at x = 32. SRCAND leaves the
            // background visible where the image is white, and drawing the same image again
            // changes nothing.
            SelectedObject selected(memory.Get(), m_bitmap.Get());
            ::BitBlt(dc, item->rcItem.left, item->rcItem.top, m_nImageWidth, m_nItemHeight, memory.Get(),
                     m_nImageWidth * image, 0, SRCAND);
        }
    }
    // DrawFocusRect inverts pixels, so the call made when focus leaves erases the rectangle drawn
    // when it came.
    if (item->itemAction & ODA_FOCUS)
        ::DrawFocusRect(dc, &item->rcItem);
}
