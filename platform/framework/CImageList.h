#pragma once
// An image list of the common controls, owned by its object: the list is
// destroyed with it. Members are added as the programs come to call them.
#include <windows.h>
#include <commctrl.h>

class CImageList {
public:
    CImageList() = default;
    ~CImageList();
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    // Images of width `cx` cut from the bitmap resource of the framework's
    // resource module; `mask` is the colour drawn transparent. FALSE when the
    // bitmap cannot be loaded.
    BOOL Create(UINT bitmapId, int cx, int grow, COLORREF mask);
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    int GetImageCount() const;

private:
    HIMAGELIST m_hImageList = nullptr;
};
