#include "tracer/view/TraceListBox.h"

#include "platform/framework/AfxGlobals.h"
#include "tracer/trace/TraceLineArray.h"
#include "tracer/trace/TraceSourceImages.h"

CTraceListBox::CTraceListBox() = default;

CTraceListBox::~CTraceListBox()
{
    if (m_strip)
        DeleteObject(m_strip);
}

BOOL CTraceListBox::LoadImages(UINT bitmapId, int imageWidth)
{
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCEA(bitmapId), reinterpret_cast<LPCSTR>(RT_BITMAP));
    HBITMAP strip = LoadBitmapA(module, MAKEINTRESOURCEA(bitmapId));
    if (!strip)
        return FALSE;
    if (m_strip)
        DeleteObject(m_strip);
    m_strip = strip;
    BITMAP info = {};
    GetObjectA(m_strip, sizeof info, &info);
    m_itemHeight = info.bmHeight;
    m_imageWidth = imageWidth;
    return TRUE;
}

int CTraceListBox::GetItemImage(int, DWORD_PTR itemData) const
{
    const auto* line = reinterpret_cast<const TraceLine*>(itemData);
    return line ? GetSourceImage(line->source) : 0;
}

const char* CTraceListBox::GetItemText(int, DWORD_PTR itemData) const
{
    const auto* line = reinterpret_cast<const TraceLine*>(itemData);
    return line ? line->text.c_str() : nullptr;
}

void CTraceListBox::FillList(const CTraceLineArray& lines)
{
    SendMessage(WM_SETREDRAW, FALSE);
    SendMessage(LB_RESETCONTENT);
    for (size_t i = 0; i < lines.GetCount(); ++i)
        AddItem(lines.GetAt(i));
    SendMessage(WM_SETREDRAW, TRUE);
    Invalidate();
}

int CTraceListBox::AddItem(const TraceLine* line)
{
    return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line)));
}

int CTraceListBox::GetCharWidth() const
{
    HDC dc = ::GetDC(m_hWnd);
    if (!dc)
        return 0;
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
    SIZE size = {};
    GetTextExtentPoint32A(dc, "X", 1, &size);
    SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    return size.cx;
}

void CTraceListBox::SetHorizontalExtent(int characters)
{
    SendMessage(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(characters * GetCharWidth()));
}

void CTraceListBox::GetNormalColors(COLORREF* text, COLORREF* back) const
{
    *text = GetSysColor(COLOR_WINDOWTEXT);
    *back = GetSysColor(COLOR_WINDOW);
}

void CTraceListBox::GetSelectedColors(COLORREF* text, COLORREF* back) const
{
    *text = GetSysColor(COLOR_HIGHLIGHTTEXT);
    *back = GetSysColor(COLOR_HIGHLIGHT);
}

void CTraceListBox::GetDisabledColors(COLORREF* text, COLORREF* back) const
{
    *text = GetSysColor(COLOR_GRAYTEXT);
    *back = GetSysColor(COLOR_WINDOW);
}

void CTraceListBox::DrawItem(const DRAWITEMSTRUCT& item)
{
    if (m_itemHeight == 0 || static_cast<int>(item.itemID) < 0)
        return;
    const int index = static_cast<int>(item.itemID);
    const char* text = GetItemText(index, item.itemData);
    const int image = GetItemImage(index, item.itemData);
    COLORREF textColor;
    COLORREF backColor;
    GetNormalColors(&textColor, &backColor);
    if (item.itemState & ODS_SELECTED)
        GetSelectedColors(&textColor, &backColor);
    if (item.itemState & ODS_DISABLED)
        GetDisabledColors(&textColor, &backColor);

    if (item.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
        RECT textRect = item.rcItem;
        textRect.left += m_imageWidth + 2;
        HBRUSH brush = CreateSolidBrush(backColor);
        FillRect(item.hDC, &textRect, brush);
        DeleteObject(brush);
        SetBkColor(item.hDC, backColor);
        SetTextColor(item.hDC, textColor);
        DrawTextA(item.hDC, text ? text : "<NULL TEXT>", -1, &textRect,
                  DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        // The strip's white drops out over what lies below it.
        HDC stripDC = CreateCompatibleDC(item.hDC);
        HGDIOBJ old = SelectObject(stripDC, m_strip);
        BitBlt(item.hDC, item.rcItem.left, item.rcItem.top, m_imageWidth, m_itemHeight, stripDC,
               m_imageWidth * image, 0, SRCAND);
        SelectObject(stripDC, old);
        DeleteDC(stripDC);
    }
    if (item.itemAction & ODA_FOCUS)
        DrawFocusRect(item.hDC, &item.rcItem);
}

void CTraceListBox::MeasureItem(MEASUREITEMSTRUCT& item) const
{
    item.itemHeight = static_cast<UINT>(m_itemHeight);
}

int CTraceListBox::CompareItem(const COMPAREITEMSTRUCT& item) const
{
    const int first = GetItemImage(static_cast<int>(item.itemID1), item.itemData1);
    const int second = GetItemImage(static_cast<int>(item.itemID2), item.itemData2);
    return first < second ? -1 : (first > second ? 1 : 0);
}

BOOL CTraceListBox::OnOwnerDrawMessage(UINT message, LPARAM lParam, LRESULT* result)
{
    if (!m_hWnd)
        return FALSE;
    const UINT id = static_cast<UINT>(GetDlgCtrlID());
    switch (message) {
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item->CtlType != ODT_LISTBOX || item->hwndItem != m_hWnd)
            return FALSE;
        DrawItem(*item);
        *result = TRUE;
        return TRUE;
    }
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        if (item->CtlType != ODT_LISTBOX || item->CtlID != id)
            return FALSE;
        MeasureItem(*item);
        *result = TRUE;
        return TRUE;
    }
    case WM_COMPAREITEM: {
        const auto* item = reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam);
        if (item->CtlType != ODT_LISTBOX || item->hwndItem != m_hWnd)
            return FALSE;
        *result = CompareItem(*item);
        return TRUE;
    }
    }
    return FALSE;
}

LRESULT ForwardOwnerDraw(CWnd& parent, UINT message, WPARAM wParam, LPARAM lParam,
                         std::initializer_list<CTraceListBox*> boxes)
{
    LRESULT result = 0;
    for (CTraceListBox* box : boxes) {
        if (box->OnOwnerDrawMessage(message, lParam, &result))
            return result;
    }
    return parent.DefWindowProc(message, wParam, lParam);
}
