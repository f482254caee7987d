#pragma once
// The owner-drawn list of trace lines: each item is a TraceLine (owned by its
// CTraceLineArray, not by the box) drawn as its source's picture from the
// bitmap strip and its text.
#include "platform/framework/CWnd.h"

#include <initializer_list>

struct TraceLine;
class CTraceLineArray;

class CTraceListBox : public CWnd {
public:
    CTraceListBox();
    ~CTraceListBox() override;

    // Loads the picture strip from the resources; the item height becomes
    // the strip's height. Without a strip no item is drawn.
    BOOL LoadImages(UINT bitmapId, int imageWidth);

    virtual int GetItemImage(int index, DWORD_PTR itemData) const;
    virtual const char* GetItemText(int index, DWORD_PTR itemData) const;

    // Empties the box and adds every line in order.
    void FillList(const CTraceLineArray& lines);
    // The index of the new item, or a negative list-box error.
    int AddItem(const TraceLine* line);
    // Width of "X" in the box's font, and the scroll extent in such widths.
    int GetCharWidth() const;
    void SetHorizontalExtent(int characters);

    // The owner-draw requests a parent receives for its boxes; TRUE when
    // the request was for this box.
    BOOL OnOwnerDrawMessage(UINT message, LPARAM lParam, LRESULT* result);

protected:
    virtual void GetNormalColors(COLORREF* text, COLORREF* back) const;
    virtual void GetSelectedColors(COLORREF* text, COLORREF* back) const;
    virtual void GetDisabledColors(COLORREF* text, COLORREF* back) const;

    void DrawItem(const DRAWITEMSTRUCT& item);
    void MeasureItem(MEASUREITEMSTRUCT& item) const;
    int CompareItem(const COMPAREITEMSTRUCT& item) const;

private:
    HBITMAP m_strip = nullptr;
    int m_itemHeight = 0;
    int m_imageWidth = 0;
};

// A parent's answer to an owner-draw message: that of whichever of its boxes
// the message is for, else the parent's default.
LRESULT ForwardOwnerDraw(CWnd& parent, UINT message, WPARAM wParam, LPARAM lParam,
                         std::initializer_list<CTraceListBox*> boxes);
