/*
 * Wraps the system's LISTBOX control, turning each item operation into one message whose result is
 * passed back unchanged, so callers must test for LB_ERR themselves. Owner-draw messages take the
 * other way, from the parent through OnChildNotify to the virtual operations.
 */
#include "platform/framework/CListBox.h"

#include "platform/framework/OwnerDraw.h"

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create("LISTBOX", nullptr, style | WS_CHILD, rect, parent, id);
}

int CListBox::AddString(LPCSTR text)
{
    return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}

int CListBox::GetCount() const
{
    return static_cast<int>(SendMessage(LB_GETCOUNT));
}

int CListBox::SetItemData(int index, DWORD_PTR data)
{
    return static_cast<int>(SendMessage(LB_SETITEMDATA, index, static_cast<LPARAM>(data)));
}

DWORD_PTR CListBox::GetItemData(int index) const
{
    // LB_ERR arrives here as a value with all bits set, so item data of -1 cannot be told from a
    // failure.
    return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, index));
}

int CListBox::GetCurSel() const
{
    return static_cast<int>(SendMessage(LB_GETCURSEL));
}

int CListBox::SetCurSel(int index)
{
    return static_cast<int>(SendMessage(LB_SETCURSEL, index));
}

void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
int CListBox::CompareItem(LPCOMPAREITEMSTRUCT)
{
    return 0;
}

void CListBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CListBox::OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT* result)
{
    return DispatchOwnerDraw(*this, message, lParam, result);
}
