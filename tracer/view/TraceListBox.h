#pragma once
// The owner-drawn list of trace lines: each item is a TraceLine (owned by its
// CTraceLineArray, not by the box) drawn as its source's picture from the
// bitmap strip and its text.
#include "common/ImageListBox.h"

struct TraceLine;
class CTraceLineArray;

class CTraceListBox : public CImageListBox {
public:
    CTraceListBox();
    ~CTraceListBox() override;

    int GetItemImage(int index, DWORD_PTR itemData) override;
    LPCSTR GetItemText(int index, DWORD_PTR itemData) override;

    // Empties the box and adds every line in order.
    void FillList(const CTraceLineArray& lines);
    // The index of the new item, or a negative list-box error.
    int AddItem(const TraceLine* line);
    // Width of "X" in the box's font, and the scroll extent in such widths.
    int GetCharWidth() const;
    void SetHorizontalExtent(int characters);
};
