#pragma once
// A tree-view common control. Its members are added as the programs come to call them;
// a dialog's control is bound to its object with SubclassDlgItem.
#include "platform/framework/CString.h"
#include "platform/framework/CWnd.h"

#include <commctrl.h>

class CImageList;

class CTreeCtrl : public CWnd {
public:
    CTreeCtrl() = default;
    ~CTreeCtrl() override = default;

    // The image list stays the caller's; the list the control had before
    // is returned.
    HIMAGELIST SetImageList(CImageList* images, int which = TVSIL_NORMAL);

    HTREEITEM InsertItem(LPCSTR text, int image, int selectedImage, HTREEITEM parent = TVI_ROOT,
                         HTREEITEM after = TVI_LAST);
    BOOL DeleteItem(HTREEITEM item);
    BOOL DeleteAllItems();

    // The whole text, however long.
    CString GetItemText(HTREEITEM item) const;
    BOOL SetItemText(HTREEITEM item, LPCSTR text);
    BOOL GetItemImage(HTREEITEM item, int& image, int& selectedImage) const;
    BOOL SetItemImage(HTREEITEM item, int image, int selectedImage);
    DWORD_PTR GetItemData(HTREEITEM item) const;
    BOOL SetItemData(HTREEITEM item, DWORD_PTR data);

    HTREEITEM GetRootItem() const;
    HTREEITEM GetParentItem(HTREEITEM item) const;
    HTREEITEM GetChildItem(HTREEITEM item) const;
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const;
    HTREEITEM GetSelectedItem() const;
    UINT GetCount() const;
    BOOL SelectItem(HTREEITEM item);
    BOOL Expand(HTREEITEM item, UINT code);

private:
    HTREEITEM NextItem(HTREEITEM item, UINT code) const;
    BOOL GetItem(TVITEMA& item) const;
    BOOL SetItem(TVITEMA& item);
};
