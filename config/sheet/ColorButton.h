// One colour swatch of the Colors page: an owner-drawn push button filled
// with its colour inside a black frame, with a small mark in the middle
// while it is the chosen colour of its group (or pressed).
#pragma once

#include "common/HelpControls.h"

class CColorButton : public CHelpButton {
public:
    CColorButton();
    ~CColorButton() override;

    virtual void DrawItem(LPDRAWITEMSTRUCT item);

    COLORREF m_color = 0;
    int m_bChosen = 0;

protected:
    // The dialog's WM_DRAWITEM for this button comes here.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
