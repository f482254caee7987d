// The session sheet's Font page: the screen font of the session, a
// fixed-pitch face with its style and size, or scaled to fit the window.
// It only holds values; the sheet copies them in and out.
#pragma once

#include "common/HelpControls.h"
#include "common/TKXPropertyPage.h"
#include "config/sheet/FontNameComboBox.h"
#include "config/sheet/FontSizeList.h"
#include "platform/framework/CString.h"

class CPropFont : public CTKXPropertyPage {
public:
    static constexpr int MaxFaces = 50;

    CPropFont();
    ~CPropFont() override;

    // The sizes of the face of that item (-1: the selected one) into the
    // size box; nothing without a face.
    void FillSizes(int faceItem);
    // The selected size (the first when none is) into the members.
    void TakeSelectedSize();

    CString m_strFaceName;
    int m_nFontStyle = 0;  // 0 regular, 1 bold, 2 italic, 3 bold italic
    int m_nFontHeight = 0;
    int m_nFontWidth = 0;
    CHelpStatic m_staticSizeLabel;
    CHelpComboBox m_comboStyle;
    CHelpComboBox m_comboSize;
    CFontNameComboBox m_comboFace;
    int m_bAutosize = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnSelchangeFace();
    afx_msg void OnEditchangeFace();
    afx_msg void OnSelchangeStyle();
    afx_msg void OnEditchangeStyle();
    afx_msg void OnSelchangeSize();
    afx_msg void OnEditchangeSize();
    afx_msg void OnAutosize();
    afx_msg LRESULT OnSelectLater(WPARAM controlId, LPARAM item);

    DECLARE_MESSAGE_MAP()

private:
    static int CALLBACK CollectFace(const LOGFONTA* font, const TEXTMETRICA* metric, DWORD type, LPARAM context);
    void EnumerateFaces();
    // The face of that item becomes the page's: its name in the box, its
    // sizes listed and the first of them taken.
    void TakeFace(int item);
    // The size of that item of the size box into the members.
    void TakeSize(int item);
    void TakeStyle(int item);
    // Selects the item and highlights the box's text once the edit that
    // led here is over.
    void SelectLater(int controlId, int item);
    void ShowSize();

    FontFaceEntry m_faces[MaxFaces] = {};
    int m_nFaces = 0;
    FontSizeList m_sizes;
    bool m_bSettingFaceText = false;
};
