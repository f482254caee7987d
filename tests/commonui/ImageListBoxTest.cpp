/*
 * Checks how an owner-drawn list box paints an item by drawing into an off-screen bitmap and
 * reading the pixels back. TestListBox answers which image and text an item has, Item fills in the
 * structure Windows would send, and DrawItem paints it onto a Canvas, so most tests need no
 * window. The last test creates a real control to check measuring and sorting.
 */
#include "common/ImageListBox.h"

#include "CommonUiRes.h"

#include "platform/framework/AfxGlobals.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The strip liststrip.bmp: three 16 x 16 images, a red, a green and a blue
// square (2 pixels in from each side) on white.
constexpr int kImageWidth = 16;
const COLORREF kImageColors[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};

// Item data is the image index; item 2's text is missing.
class TestListBox : public CImageListBox {
public:
    // Passing 0 gives a box without a strip, which one test needs.
    TestListBox(UINT bitmap = IDB_LIST_STRIP) : CImageListBox(bitmap, kImageWidth) {}
    int GetItemImage(int, DWORD_PTR data) override { return static_cast<int>(data); }
    // Item 0 gives PRT01, item 1 gives DSP02 and item 2 gives null, the case the placeholder is
    // for.
    LPCSTR GetItemText(int index, DWORD_PTR) override { return index == 2 ? nullptr : texts[index % 2]; }
    const char* texts[2] = {"PRT01", "DSP02"};
};

// A 24-bit white bitmap the item is drawn into, read back pixel by pixel.
class Canvas {
public:
    Canvas(int width, int height) : m_width(width), m_height(height)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        // A negative height makes the rows run from the top down, so row 0 is at the start of
        // m_bits and At needs no flipping.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        // Four bytes a pixel leave no padding at the end of a row, which is why At can use (y *
        // width + x) * 4.
        info.bmiHeader.biBitCount = 32;
        m_dc = CreateCompatibleDC(nullptr);
        m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits), nullptr, 0);
        m_old = SelectObject(m_dc, m_bitmap);
        // All bytes at 0xFF are white, so a pixel that was not drawn on can be told from a painted
        // one.
        std::memset(m_bits, 0xFF, static_cast<size_t>(width) * height * 4);
    }
    ~Canvas()
    {
        // A bitmap must be out of the device context before it is deleted, so the old one is
        // selected back first.
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    HDC Dc() const { return m_dc; }
    COLORREF At(int x, int y) const
    {
        // GDI may still hold drawing calls in a batch; they must be carried out before the memory
        // is read directly.
        GdiFlush();
        const uint8_t* p = m_bits + (static_cast<size_t>(y) * m_width + x) * 4;
        // The bytes lie in memory as blue, green, red, the reverse of the order RGB takes.
        return RGB(p[2], p[1], p[0]);
    }
    // Whether any pixel of the row band [top, bottom) between x0 and x1 has `color`.
    bool Has(int x0, int x1, int top, int bottom, COLORREF color) const
    {
        for (int y = top; y < bottom; ++y)
            for (int x = x0; x < x1; ++x)
                if (At(x, y) == color)
                    return true;
        return false;
    }

private:
    int m_width, m_height;
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
    // Points into the memory of m_bitmap and is freed with it.
    uint8_t* m_bits = nullptr;
};

DRAWITEMSTRUCT Item(HDC dc, int index, DWORD_PTR data, UINT state, UINT action = ODA_DRAWENTIRE)
{
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_LISTBOX;
    item.itemID = static_cast<UINT>(index);
    item.itemAction = action;
    item.itemState = state;
    item.hDC = dc;
    // Covers the same 200 x 16 area as the canvases, so the item fills the whole bitmap.
    item.rcItem = RECT{0, 0, 200, 16};
    item.itemData = data;
    return item;
}

TEST(ImageListBoxTest, DrawsItemsInTheSystemColoursOfTheirState)
{
    TestListBox box;
    ASSERT_EQ(box.GetItemHeight(), 16);
    // Disabled wins over selected: with both bits set the item gets grey text on the plain window
    // background.
    struct Case {
        UINT state;
        int textColor, backColor;
    } cases[] = {
        {0, COLOR_WINDOWTEXT, COLOR_WINDOW},
        {ODS_SELECTED, COLOR_HIGHLIGHTTEXT, COLOR_HIGHLIGHT},
        {ODS_DISABLED, COLOR_GRAYTEXT, COLOR_WINDOW},
        {ODS_SELECTED | ODS_DISABLED, COLOR_GRAYTEXT, COLOR_WINDOW},
    };
    for (const Case& c : cases) {
        Canvas canvas(200, 16);
        DRAWITEMSTRUCT item = Item(canvas.Dc(), 0, 1, c.state);
        box.DrawItem(&item);
        // The text area is filled from the image width + 2 on.
        EXPECT_EQ(canvas.At(190, 8), GetSysColor(c.backColor)) << c.state;
        EXPECT_EQ(canvas.At(kImageWidth + 2, 0), GetSysColor(c.backColor)) << c.state;
        // One pixel of the exact text colour is enough, since smoothed glyph edges may have
        // blended colours.
        EXPECT_TRUE(canvas.Has(kImageWidth + 2, 120, 0, 16, GetSysColor(c.textColor))) << c.state;
        // Image 1 (green) at the item's top-left corner, copied with SRCAND.
        EXPECT_EQ(canvas.At(8, 8), kImageColors[1]) << c.state;
        // The strip has a white margin of 2 pixels, and white combined by SRCAND with the white
        // canvas stays white.
        EXPECT_EQ(canvas.At(0, 0), RGB(255, 255, 255)) << c.state;
    }
}

TEST(ImageListBoxTest, MissingTextShowsAPlaceholderOnTheHighlight)
{
    TestListBox box;
    Canvas canvas(200, 16);
    DRAWITEMSTRUCT item = Item(canvas.Dc(), 2, 2, ODS_SELECTED);
    box.DrawItem(&item);
    EXPECT_EQ(canvas.At(190, 8), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_TRUE(canvas.Has(kImageWidth + 2, 150, 0, 16, GetSysColor(COLOR_HIGHLIGHTTEXT)));
    EXPECT_EQ(canvas.At(8, 8), kImageColors[2]);

    // The placeholder is "<NULL TEXT>": the same pixels as that text drawn plainly.
    Canvas expected(200, 16);
    RECT r{kImageWidth + 2, 0, 200, 16};
    HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
    FillRect(expected.Dc(), &r, brush);
    DeleteObject(brush);
    // DrawText fills behind the letters with the background colour, so it must match the brush
    // used for the rectangle.
    SetBkColor(expected.Dc(), GetSysColor(COLOR_HIGHLIGHT));
    SetTextColor(expected.Dc(), GetSysColor(COLOR_HIGHLIGHTTEXT));
    DrawTextA(expected.Dc(), "<NULL TEXT>", -1, &r, DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // Starts at x = 18, past the image, and compares 182 x 16 = 2912 pixels; the assertion stops
    // at the first difference.
    for (int x = kImageWidth + 2; x < 200; ++x)
        for (int y = 0; y < 16; ++y)
            ASSERT_EQ(canvas.At(x, y), expected.At(x, y)) << x << "," << y;
}

TEST(ImageListBoxTest, WithoutAStripNothingIsDrawn)
{
    TestListBox box(0);
    EXPECT_EQ(box.GetItemHeight(), 0);
    // A bitmap id that cannot be loaded is reported as false, and the drawing below must still
    // leave the canvas alone.
    EXPECT_FALSE(box.LoadImages(4242, kImageWidth));
    Canvas canvas(200, 16);
    // Asks for both the item and its focus frame, so the test covers both drawing paths.
    DRAWITEMSTRUCT item = Item(canvas.Dc(), 0, 0, ODS_SELECTED, ODA_DRAWENTIRE | ODA_FOCUS);
    box.DrawItem(&item);
    EXPECT_FALSE(canvas.Has(0, 200, 0, 16, GetSysColor(COLOR_HIGHLIGHT)));
    EXPECT_FALSE(canvas.Has(0, 200, 0, 16, RGB(0, 0, 0)));
}

TEST(ImageListBoxTest, FocusDrawsOnlyTheFocusRectangle)
{
    TestListBox box;
    Canvas canvas(200, 16);
    // The action is focus alone, so neither the background nor the image may be painted.
    DRAWITEMSTRUCT item = Item(canvas.Dc(), 0, 0, ODS_FOCUS, ODA_FOCUS);
    box.DrawItem(&item);
    EXPECT_EQ(canvas.At(190, 8), RGB(255, 255, 255));
    EXPECT_EQ(canvas.At(8, 8), RGB(255, 255, 255));
    EXPECT_TRUE(canvas.Has(0, 200, 0, 1, RGB(0, 0, 0))); // the dotted frame
}

TEST(ImageListBoxTest, AsAControlItMeasuresAndSortsItsItemsByImage)
{
    CWnd parent;
    // Windows sends the measuring and comparing messages of an owner-drawn list to its parent, so
    // the box needs a real one.
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "list parent", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200,
                                nullptr, nullptr));
    TestListBox box;
    RECT rect{5, 5, 250, 150};
    // Without LBS_HASSTRINGS the value given to AddString is stored as the item data and not read
    // as text, which lets the image number serve as the item.
    ASSERT_TRUE(box.Create(WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_SORT, rect, &parent, IDC_HELP_LIST));
    EXPECT_EQ(SendMessageA(box.m_hWnd, LB_GETITEMHEIGHT, 0, 0), 16);
    for (int image : {2, 0, 1})
        box.AddString(reinterpret_cast<LPCSTR>(static_cast<INT_PTR>(image)));
    ASSERT_EQ(box.GetCount(), 3);
    // Added as 2, 0, 1, the items must come out as 0, 1, 2.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(box.GetItemData(i), static_cast<DWORD_PTR>(i));
    parent.DestroyWindow();
}

} // namespace
