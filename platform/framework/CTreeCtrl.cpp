/*
 * Wraps the tree-view control's window messages; the control itself holds the items, and the
 * methods here keep no copy of them. The text, image and data accessors fill a TVITEMA whose mask
 * names the fields concerned and pass it through GetItem or SetItem, which refuse a null handle
 * before sending anything. Navigation goes through NextItem, with a code that says which relation
 * to follow.
 */
#include "platform/framework/CTreeCtrl.h"

#include "platform/framework/CImageList.h"

#include <vector>

// A null images sends a null list, which takes the control's images away.
HIMAGELIST CTreeCtrl::SetImageList(CImageList* images, int which)
{
    return reinterpret_cast<HIMAGELIST>(
        SendMessage(TVM_SETIMAGELIST, which, reinterpret_cast<LPARAM>(images ? images->GetSafeHandle() : nullptr)));
}

HTREEITEM CTreeCtrl::InsertItem(LPCSTR text, int image, int selectedImage, HTREEITEM parent, HTREEITEM after)
{
    TVINSERTSTRUCTA insert = {};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    // TVIF_PARAM is left out, so an item's data has to be attached afterwards with SetItemData.
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insert.item.pszText = const_cast<LPSTR>(text);
    insert.item.iImage = image;
    insert.item.iSelectedImage = selectedImage;
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM item)
{
    return static_cast<BOOL>(SendMessage(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item)));
}

BOOL CTreeCtrl::DeleteAllItems()
{
    // Deleting TVI_ROOT tells the control to empty the whole tree.
    return DeleteItem(TVI_ROOT);
}

CString CTreeCtrl::GetItemText(HTREEITEM item) const
{
    // The control copies at most the buffer's size less one: a text that
    // fills the buffer may have been cut, so the buffer grows until it
    // does not.
    for (size_t size = 128; size <= 0x10000; size *= 2) {
        std::vector<char> buffer(size, '\0');
        // Filled in anew on each pass, because the control may have changed pszText during the
        // last one.
        TVITEMA query = {};
        query.mask = TVIF_TEXT;
        query.hItem = item;
        query.pszText = buffer.data();
        query.cchTextMax = static_cast<int>(size);
        if (!GetItem(query))
            return CString();
        // The control may answer with its own buffer.
        const char* text = query.pszText ? query.pszText : "";
        // A text of 126 characters is accepted at size 128, but one of 127 fills the buffer
        // exactly and is fetched again at 256.
        const size_t length = lstrlenA(text);
        if (length + 1 < size)
            return CString(text);
    }
    // Texts of 65,535 characters or more end here and come back empty rather than cut.
    return CString();
}

BOOL CTreeCtrl::SetItemText(HTREEITEM item, LPCSTR text)
{
    TVITEMA change = {};
    change.mask = TVIF_TEXT;
    change.hItem = item;
    change.pszText = const_cast<LPSTR>(text);
    return SetItem(change);
}

// On failure both references keep the values the caller gave them.
BOOL CTreeCtrl::GetItemImage(HTREEITEM item, int& image, int& selectedImage) const
{
    TVITEMA query = {};
    query.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    query.hItem = item;
    if (!GetItem(query))
        return FALSE;
    image = query.iImage;
    selectedImage = query.iSelectedImage;
    return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM item, int image, int selectedImage)
{
    TVITEMA change = {};
    change.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    change.hItem = item;
    change.iImage = image;
    change.iSelectedImage = selectedImage;
    return SetItem(change);
}

// Zero stands both for a failed query and for an item whose data is zero, so a caller cannot tell
// them apart.
DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const
{
    TVITEMA query = {};
    query.mask = TVIF_PARAM;
    query.hItem = item;
    return GetItem(query) ? static_cast<DWORD_PTR>(query.lParam) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data)
{
    TVITEMA change = {};
    change.mask = TVIF_PARAM;
    change.hItem = item;
    change.lParam = static_cast<LPARAM>(data);
    return SetItem(change);
}

// The root and the selection belong to the whole tree, so these two lookups pass no item.
HTREEITEM CTreeCtrl::GetRootItem() const { return NextItem(nullptr, TVGN_ROOT); }
HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM item) const { return NextItem(item, TVGN_PARENT); }
HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM item) const { return NextItem(item, TVGN_CHILD); }
HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM item) const { return NextItem(item, TVGN_NEXT); }
HTREEITEM CTreeCtrl::GetSelectedItem() const { return NextItem(nullptr, TVGN_CARET); }

UINT CTreeCtrl::GetCount() const
{
    return static_cast<UINT>(SendMessage(TVM_GETCOUNT));
}

BOOL CTreeCtrl::SelectItem(HTREEITEM item)
{
    return static_cast<BOOL>(SendMessage(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item)));
}

BOOL CTreeCtrl::Expand(HTREEITEM item, UINT code)
{
    return static_cast<BOOL>(SendMessage(TVM_EXPAND, code, reinterpret_cast<LPARAM>(item)));
}

// Returns null when there is no such item, for example the child of a leaf, which is how a walk
// over the tree ends.
HTREEITEM CTreeCtrl::NextItem(HTREEITEM item, UINT code) const
{
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
}

// The caller sets hItem and mask first; the control fills in the fields the mask names.
BOOL CTreeCtrl::GetItem(TVITEMA& item) const
{
    return item.hItem && SendMessage(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
}

BOOL CTreeCtrl::SetItem(TVITEMA& item)
{
    return item.hItem && SendMessage(TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
}
