// The trace list as a real list box: its items are the lines themselves,
// drawn, measured and sorted by the box's own object.
#include <gtest/gtest.h>

#include "platform/framework/AfxGlobals.h"
#include "tracer/trace/TraceLineArray.h"
#include "tracer/view/TraceListBox.h"

#include <string>

namespace {

// Fills a real list box with lines from a CTraceLineArray and checks their order, their texts and
// the box's character widths. An item's data is the address of its TraceLine, so m_lines has to
// hold the lines for as long as the box shows them. SetUp makes only the parent window; each test
// creates the box itself, because sorting is a style chosen at creation.
class TraceListBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "trace list parent", WS_OVERLAPPEDWINDOW, 0, 0,
                                      300, 200, nullptr, nullptr));
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    bool CreateBox(DWORD style)
    {
        RECT rect{0, 0, 280, 180};
        return m_box.Create(WS_VISIBLE | WS_HSCROLL | LBS_OWNERDRAWVARIABLE | style, rect, &m_parent, 1000) != FALSE;
    }
    TraceLine* Add(int32_t source, const char* text)
    {
        // AddLine writes into the text it is given, so the literal is copied to a writable buffer
        // first.
        std::string buffer = text;
        return m_lines.AddLine(source, &buffer[0], false);
    }

    CWnd m_parent;
    CTraceListBox m_box;
    CTraceLineArray m_lines;
};

TEST_F(TraceListBoxTest, ItemsAreTheLinesAndASortedBoxOrdersThemByPicture)
{
    ASSERT_TRUE(CreateBox(LBS_SORT));
    // Pictures: printer 2, unknown source 0, display 1, the viewer's own 3.
    TraceLine* printer = Add(6, "printer");
    TraceLine* unknown = Add(25, "unknown");
    TraceLine* display = Add(5, "display");
    TraceLine* viewer = Add(0, "viewer");
    m_box.FillList(m_lines);
    ASSERT_EQ(m_box.GetCount(), 4);
    const TraceLine* expected[] = {unknown, display, printer, viewer};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m_box.GetItemData(i), reinterpret_cast<DWORD_PTR>(expected[i])) << i;
    EXPECT_STREQ(m_box.GetItemText(0, m_box.GetItemData(0)), "unknown");
    // Item data of 0 stands for no line: it yields no text and picture 0.
    EXPECT_EQ(m_box.GetItemText(0, 0), nullptr);
    EXPECT_EQ(m_box.GetItemImage(0, 0), 0);

    // Refilling lets go of the old items first.
    m_lines.DeleteAll();
    Add(5, "again");
    m_box.FillList(m_lines);
    // After DeleteAll the four old items name lines the array no longer holds; a count of 1 shows
    // that none of them stayed.
    EXPECT_EQ(m_box.GetCount(), 1);
}

TEST_F(TraceListBoxTest, AnUnsortedBoxKeepsArrivalOrderAndScrollsByCharacterWidths)
{
    ASSERT_TRUE(CreateBox(0));
    // This line enters the array before "first" but the box after it, so the indexes below follow
    // the AddItem calls.
    TraceLine* second = Add(6, "second");
    EXPECT_EQ(m_box.AddItem(Add(5, "first")), 0);
    EXPECT_EQ(m_box.AddItem(second), 1);
    EXPECT_EQ(m_box.GetItemData(1), reinterpret_cast<DWORD_PTR>(second));

    m_box.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FIXED_FONT)), TRUE);
    HDC dc = GetDC(m_box.m_hWnd);
    // The width is measured apart from the box, so the DC needs the same font the box was just
    // given.
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FIXED_FONT));
    SIZE x = {};
    GetTextExtentPoint32A(dc, "X", 1, &x);
    SelectObject(dc, old);
    ReleaseDC(m_box.m_hWnd, dc);
    ASSERT_GT(x.cx, 0);
    EXPECT_EQ(m_box.GetCharWidth(), x.cx);
    m_box.SetHorizontalExtent(256);
    // The extent is set in characters but kept in pixels: with an X 8 pixels wide, 256 becomes
    // 2048.
    EXPECT_EQ(m_box.SendMessage(LB_GETHORIZONTALEXTENT), 256 * x.cx);
}

} // namespace
