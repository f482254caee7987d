/*
 * Checks a toolbar that breaks its buttons into a set number of columns, using a live frame window
 * with the bar above a plain child pane. The fixture makes a new frame for each test and reads the
 * button size from the control. The layout test changes the column count and compares the
 * control's wrap flags, rows and rectangles with sizes worked out from that count. The other test
 * reads pixels from the painted borders.
 */
#include "common/WrapToolBar.h"

#include "platform/framework/CFrameWnd.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kButtons = 24;
constexpr int kBorder = 5;

// A frame with a key bar of 24 buttons above its client pane.
class KeysFrame : public CFrameWnd {
public:
    CWrapToolBar bar;
    CWnd pane;

protected:
    afx_msg int OnCreate(LPCREATESTRUCTA cs)
    {
        std::vector<UINT> ids;
        for (UINT i = 0; i < kButtons; ++i)
            ids.push_back(32810 + i);
        // The frame's own creation comes before its children, and the || chain stops at the first
        // step that fails; -1 then makes the window creation fail, so SetUp stops at its
        // assertion. The pane starts with an empty rectangle and relies on the frame's layout for
        // its place.
        if (CFrameWnd::OnCreate(cs) == -1 || !bar.Create(this) || !bar.SetButtons(ids.data(), kButtons) ||
            !pane.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{}, this, AFX_IDW_PANE_FIRST))
            return -1;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(KeysFrame, CFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

class WrapToolBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new KeysFrame;
        ASSERT_TRUE(m_frame->Create(nullptr, "Keys", WS_OVERLAPPEDWINDOW, RECT{0, 0, 640, 400}));
        m_frame->ShowWindow(SW_SHOWNA);
        const DWORD size = static_cast<DWORD>(Bar().SendMessage(TB_GETBUTTONSIZE));
        m_buttonWidth = LOWORD(size);
        m_buttonHeight = HIWORD(size);
    }
    void TearDown() override
    {
        if (m_frame)
            m_frame->DestroyWindow();
    }
    CWrapToolBar& Bar() { return m_frame->bar; }

    // The buttons (numbered from 1) after which a new row starts.
    std::vector<int> Wrapped()
    {
        std::vector<int> wrapped;
        for (int i = 0; i < Bar().GetCount(); ++i) {
            TBBUTTON button{};
            Bar().SendMessage(TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button));
            // The flag sits on the last button of a row. With 4 columns that is index 3, listed as
            // 4; the very last button is expected to carry it too.
            if (button.fsState & TBSTATE_WRAP)
                wrapped.push_back(i + 1);
        }
        return wrapped;
    }

    // The client area in screen coordinates.
    RECT ScreenClient()
    {
        RECT client;
        Bar().GetClientRect(&client);
        MapWindowPoints(Bar().m_hWnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
        return client;
    }

    // The bar's size follows its columns and the frame's pane starts below it.
    void ExpectFits(int columns)
    {
        SCOPED_TRACE(columns);
        // Rounds up, so a part-filled last row counts: 24 buttons in 4 columns give 27 / 4 = 6
        // rows, and 5 columns would give 28 / 5 = 5.
        const int rows = (kButtons + columns - 1) / columns;
        EXPECT_EQ(Bar().SendMessage(TB_GETROWS), rows);
        RECT window, pane, last;
        Bar().GetWindowRect(&window);
        m_frame->pane.GetWindowRect(&pane);
        const RECT client = ScreenClient();
        EXPECT_EQ(client.right - client.left, columns * m_buttonWidth);
        Bar().SendMessage(TB_GETITEMRECT, kButtons - 1, reinterpret_cast<LPARAM>(&last));
        EXPECT_EQ(last.right, columns * m_buttonWidth);
        EXPECT_EQ(last.bottom - last.top, m_buttonHeight);
        EXPECT_LE(client.top + last.bottom, client.bottom);  // the last row is inside
        // Less than one row may be left over: with 4 columns and 6 rows the client area must stay
        // under 7 button heights.
        EXPECT_LT(client.bottom - client.top, (rows + 1) * m_buttonHeight);
        EXPECT_EQ(client.left - window.left, kBorder);
        EXPECT_EQ(window.right - client.right, kBorder);
        EXPECT_EQ(window.bottom - client.bottom, kBorder);
        EXPECT_GE(client.top - window.top, kBorder);  // and the control's divider above
        EXPECT_EQ(pane.top, window.bottom);
    }

    KeysFrame* m_frame = nullptr;
    int m_buttonWidth = 0;
    int m_buttonHeight = 0;
};

TEST_F(WrapToolBarTest, BreaksTheButtonsIntoColumnsAndSizesTheBarToThem)
{
    EXPECT_EQ(Bar().GetColumns(), 2);
    Bar().SetColumns(4);
    EXPECT_EQ(Wrapped(), (std::vector<int>{4, 8, 12, 16, 20, 24}));
    ExpectFits(4);
    // Fewer rows: the frame lays its bars out again and the pane moves up.
    Bar().SetColumns(12);
    EXPECT_EQ(Wrapped(), (std::vector<int>{12, 24}));
    ExpectFits(12);
    Bar().SetColumns(0);  // at least one column
    EXPECT_EQ(Bar().GetColumns(), 1);
    EXPECT_EQ(Wrapped().size(), static_cast<size_t>(kButtons));
    ExpectFits(1);
}

TEST_F(WrapToolBarTest, BordersArePaintedInTheButtonFace)
{
    Bar().SetColumns(4);
    RedrawWindow(Bar().m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASENOW);
    RECT window;
    Bar().GetWindowRect(&window);
    const int width = window.right - window.left, height = window.bottom - window.top;
    HDC dc = GetWindowDC(Bar().m_hWnd);
    ASSERT_NE(dc, nullptr);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // The window DC counts from the window's corner, not the client's, so 1, width - 2 and height
    // - 2 fall inside the 5-pixel borders.
    EXPECT_EQ(GetPixel(dc, 1, height / 2), face);
    EXPECT_EQ(GetPixel(dc, width - 2, height / 2), face);
    EXPECT_EQ(GetPixel(dc, width / 2, height - 2), face);
    ReleaseDC(Bar().m_hWnd, dc);
}

}  // namespace
