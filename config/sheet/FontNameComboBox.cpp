/*
 * Measures, draws and orders the items of an owner-drawn combo box whose item data are addresses
 * within a face array. Entry turns such data back into a pointer only if it matches a current
 * entry, so anything else is drawn blank and sorts first. The array and its count are borrowed
 * through SetFaceList and must stay valid while the box is in use; the count is read again on each
 * lookup. SetFaceList has to run before sorted items are added, because CompareItem needs the
 * entries.
 */
#include "config/sheet/FontNameComboBox.h"

#include <cstring>

#include "platform/framework/AfxGlobals.h"
#include "resources/kolvarin/ConfigSessionIds.h"

CFontNameComboBox::CFontNameComboBox()
    : m_bmpTrueType(::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDB_TRUETYPE_MARK)))
{
    BITMAP info = {};
    // If the picture is unavailable both sizes stay 0, and names start at the left edge.
    if (m_bmpTrueType && GetObjectA(m_bmpTrueType.Get(), sizeof info, &info)) {
        m_nItemHeight = info.bmHeight;
        m_nImageWidth = info.bmWidth;
    }
}

CFontNameComboBox::~CFontNameComboBox() = default;

void CFontNameComboBox::SetFaceList(const FontFaceEntry* faces, const int* count)
{
    m_faces = faces;
    m_faceCount = count;
}

const FontFaceEntry* CFontNameComboBox::Entry(ULONG_PTR data) const
{
    if (!m_faces || !m_faceCount)
        return nullptr;
    // Only addresses are compared and the data is never dereferenced, so any value may be passed
    // in.
    for (int i = 0; i < *m_faceCount; ++i)
        if (data == reinterpret_cast<ULONG_PTR>(&m_faces[i]))
            return &m_faces[i];
    return nullptr;
}

const FontFaceEntry* CFontNameComboBox::EntryOf(int item) const
{
    if (item < 0 || !m_hWnd)
        return nullptr;
    const LRESULT data = ::SendMessageA(m_hWnd, CB_GETITEMDATA, static_cast<WPARAM>(item), 0);
    return data == CB_ERR ? nullptr : Entry(static_cast<ULONG_PTR>(data));
}

void CFontNameComboBox::MeasureItem(LPMEASUREITEMSTRUCT item)
{
    // Without the picture the box keeps the height the system measured.
    if (m_nItemHeight > 0)
        item->itemHeight = static_cast<UINT>(m_nItemHeight);
}

void CFontNameComboBox::DrawItem(LPDRAWITEMSTRUCT item)
{
    HDC dc = item->hDC;
    COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    COLORREF back = GetSysColor(COLOR_WINDOW);
    if (item->itemState & ODS_SELECTED) {
        text = GetSysColor(COLOR_HIGHLIGHTTEXT);
        back = GetSysColor(COLOR_HIGHLIGHT);
    }
    // Tested after the selection so that a disabled item is grey on the window colour even when
    // selected.
    if (item->itemState & ODS_DISABLED) {
        text = GetSysColor(COLOR_GRAYTEXT);
        back = GetSysColor(COLOR_WINDOW);
    }
    if (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
        {
            BrushHandle fill(CreateSolidBrush(back));
            FillRect(dc, &item->rcItem, fill.Get());
        }
        if (const FontFaceEntry* entry = Entry(item->itemData)) {
            const COLORREF oldText = SetTextColor(dc, text);
            const COLORREF oldBack = SetBkColor(dc, back);
            RECT name = item->rcItem;
            // The picture's width is left free for every face, so marked and unmarked names line
            // up.
            name.left += m_nImageWidth;
            // The length is bounded because a name may fill its array without a terminator;
            // DT_NOPREFIX keeps an ampersand from becoming an underline.
            DrawTextA(dc, entry->name, static_cast<int>(strnlen(entry->name, sizeof entry->name)), &name,
                      DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
            SetTextColor(dc, oldText);
            SetBkColor(dc, oldBack);
            if (entry->isTrueType && m_bmpTrueType) {
                MemoryDCHandle picture(CreateCompatibleDC(dc));
                if (picture) {
                    // SRCAND leaves the background visible wherever the picture is white.
                    SelectedObject keep(picture.Get(), m_bmpTrueType.Get());
                    BitBlt(dc, item->rcItem.left, item->rcItem.top, m_nImageWidth, m_nItemHeight, picture.Get(), 0, 0,
                           SRCAND);
                }
            }
        }
    }
    // DrawFocusRect works by XOR, so the call made when the focus leaves erases the frame drawn
    // when it arrived.
    if (item->itemAction & ODA_FOCUS)
        DrawFocusRect(dc, &item->rcItem);
}

int CFontNameComboBox::CompareItem(LPCOMPAREITEMSTRUCT item)
{
    const FontFaceEntry* first = Entry(item->itemData1);
    const FontFaceEntry* second = Entry(item->itemData2);
    if (!first)
        return -1;
    if (!second)
        return 1;
    const int order = std::strncmp(first->name, second->name, sizeof first->name);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}
