// The Font page: the printer's fixed-pitch faces, "TT " before a TrueType
// face and three blanks before any other, with a sample of the one chosen.
#pragma once

#include "common/HelpControls.h"
#include "common/TKXPropertyPage.h"
#include "platform/win32/Handles.h"

class CPropFont : public CTKXPropertyPage {
public:
    CPropFont();

    BOOL OnInitDialog() override;
    void UpdateSample();

    FontHandle sampleFont;
    CHelpStatic sample;
    CHelpListBox fontList;
    // The list entry, with its three-character prefix.
    CString fontName;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnSelchangeFontList();
    DECLARE_MESSAGE_MAP()
};
