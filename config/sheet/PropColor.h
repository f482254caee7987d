// The session sheet's Colors page: the ten colour pairs of the session,
// one per kind of text the terminal paints. The user picks a kind in the
// list and a foreground and a background swatch of the fixed sixteen-colour
// palette, takes the pairs from another session file, or resets them to a
// built-in set. The sheet copies the pairs in and out.
#pragma once

#include "common/HelpControls.h"
#include "common/SessionConfig.h"
#include "common/TKXPropertyPage.h"
#include "config/sheet/ColorButton.h"

constexpr int ColorSwatchCount = 32;  // 16 foreground, then 16 background

class CPropColor : public CTKXPropertyPage {
public:
    CPropColor();
    ~CPropColor() override;

    // -1 without a selected line, else the pair index the line names.
    int GetSelectedAttribute();
    void ShowAttributeColors();

    CColorButton* m_pButtons[ColorSwatchCount] = {};
    ColorPair m_pairs[SessionColorCount] = {};
    CColorButton m_buttons[ColorSwatchCount];
    CHelpListBox m_listAttributes;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnColorButton(UINT id);
    afx_msg void OnCopyFrom();
    afx_msg void OnBrightDefault();
    afx_msg void OnDarkDefault();

    DECLARE_MESSAGE_MAP()

private:
    // After a new set of pairs: the first line, its colours, Apply enabled.
    void ShowNewPairs();
    void Repaint(int first, int count);
};
