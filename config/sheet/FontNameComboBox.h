// The Font page's face list: an owner-drawn combo box whose items are the
// page's face entries, ordered by name, TrueType faces marked with a small
// picture left of the name.
#pragma once

#include "common/HelpControls.h"
#include "platform/win32/Handles.h"

// One fixed-pitch face of the system.
struct FontFaceEntry {
    char name[64];
    int isTrueType;  // non-zero for a TrueType face
};

class CFontNameComboBox : public CHelpComboBox {
public:
    CFontNameComboBox();
    ~CFontNameComboBox() override;

    // The entries whose addresses are the items' data; an item pointing
    // anywhere else is no face.
    void SetFaceList(const FontFaceEntry* faces, const int* count);
    const FontFaceEntry* EntryOf(int item) const;

    void DrawItem(LPDRAWITEMSTRUCT item) override;
    void MeasureItem(LPMEASUREITEMSTRUCT item) override;
    int CompareItem(LPCOMPAREITEMSTRUCT item) override;

    int m_nItemHeight = 0;
    int m_nImageWidth = 0;
    BitmapHandle m_bmpTrueType;

private:
    const FontFaceEntry* Entry(ULONG_PTR data) const;

    const FontFaceEntry* m_faces = nullptr;
    const int* m_faceCount = nullptr;
};
