// An owner-drawn list box that shows, left of each item's text, one image
// cut from a horizontal bitmap strip. Subclasses choose each item's image,
// text and colours.
#pragma once

#include "common/HelpControls.h"

#include "platform/win32/Handles.h"

class CImageListBox : public CHelpListBox {
public:
    // With a bitmap id other than 0 the strip is loaded at once.
    CImageListBox(UINT bitmapId = 0, int imageWidth = 0);
    ~CImageListBox() override;

    // Loads the strip from the current resource module; when it loads the
    // item height becomes the strip's height.
    BOOL LoadImages(UINT bitmapId, int imageWidth);

    virtual int GetItemImage(int index, DWORD_PTR data);
    virtual LPCSTR GetItemText(int index, DWORD_PTR data);
    virtual void GetSelectedColors(int index, DWORD_PTR data, COLORREF* text, COLORREF* back);
    virtual void GetNormalColors(int index, DWORD_PTR data, COLORREF* text, COLORREF* back);
    virtual void GetDisabledColors(int index, DWORD_PTR data, COLORREF* text, COLORREF* back);

    void DrawItem(LPDRAWITEMSTRUCT item) override;
    void MeasureItem(LPMEASUREITEMSTRUCT item) override;
    int CompareItem(LPCOMPAREITEMSTRUCT item) override;

    int GetItemHeight() const { return m_nItemHeight; }
    int GetImageWidth() const { return m_nImageWidth; }

protected:
    int m_nItemHeight = 0;
    int m_nImageWidth = 0;
    BitmapHandle m_bitmap;
};
