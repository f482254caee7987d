// The SNA Server page's list of AS/400 systems: each item is a node of the
// page's list, drawn with image 0 of strip 1217 for the default system and
// image 1 for the others.
#pragma once

#include "common/ImageListBox.h"

class CRemoteNodeList;

class CRemoteNodeListBox : public CImageListBox {
public:
    CRemoteNodeListBox();
    ~CRemoteNodeListBox() override;

    int GetItemImage(int index, DWORD_PTR data) override;
    LPCSTR GetItemText(int index, DWORD_PTR data) override;
    // Empties the box and adds every node, in list order; the list's
    // default becomes the box's.
    void FillFromList(const CRemoteNodeList& list);

    int m_DefaultIndex = 0;
};
