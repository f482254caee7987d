#pragma once
// A combo box. Its members are added as the programs come to call them;
// a dialog's control is bound to its object with SubclassDlgItem. An
// owner-drawn box draws, measures and compares its items in its own object:
// the parent passes those messages on (OnChildNotify).
#include "platform/framework/CWnd.h"

class CComboBox : public CWnd {
public:
    CComboBox() = default;
    ~CComboBox() override = default;

    int AddString(LPCSTR text) { return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    // The edit field of a drop-down combo box takes at most that many characters.
    BOOL LimitText(int maxChars) { return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(maxChars))); }

    // The owner-draw operations; the defaults draw and measure nothing and
    // call every pair of items equal.
    virtual void DrawItem(LPDRAWITEMSTRUCT item);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT item);
    virtual int CompareItem(LPCOMPAREITEMSTRUCT item);
    virtual void DeleteItem(LPDELETEITEMSTRUCT item);

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
