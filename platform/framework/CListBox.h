#pragma once
// A list box. Owner-drawn boxes draw, measure and compare their items in
// their own object: the parent passes those messages on (OnChildNotify).
#include "platform/framework/CWnd.h"

class CListBox : public CWnd {
public:
    CListBox() = default;
    ~CListBox() override = default;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    int AddString(LPCSTR text);
    int GetCount() const;
    int SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    int GetCurSel() const;
    int SetCurSel(int index);

    // The owner-draw operations; the defaults draw and measure nothing and
    // call every pair of items equal.
    virtual void DrawItem(LPDRAWITEMSTRUCT item);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT item);
    virtual int CompareItem(LPCOMPAREITEMSTRUCT item);
    virtual void DeleteItem(LPDELETEITEMSTRUCT item);

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
