/*
 * Checks that a toolbar is broken into rows of a given number of columns. The fixture builds a
 * real toolbar with 24 buttons, ApplyToolbarWrap changes their wrap flags, and Wrapped reads the
 * flags back from the control. The row-end rule is also tested alone, without a window.
 */
#include "common/ToolbarWrap.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

class ToolbarWrapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        INITCOMMONCONTROLSEX init{sizeof init, ICC_BAR_CLASSES};
        InitCommonControlsEx(&init);
        m_parent = CreateWindowExA(0, "STATIC", "toolbar parent", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr,
                                   nullptr, nullptr, nullptr);
        ASSERT_NE(m_parent, nullptr);
        m_toolbar = CreateWindowExA(0, TOOLBARCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | CCS_NORESIZE, 0, 0, 0, 0,
                                    m_parent, nullptr, nullptr, nullptr);
        ASSERT_NE(m_toolbar, nullptr);
        // The control must know the structure size before any buttons are added, so this message
        // comes first.
        SendMessageA(m_toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
        std::vector<TBBUTTON> buttons(24);
        for (int i = 0; i < 24; ++i) {
            buttons[i].iBitmap = I_IMAGENONE;
            buttons[i].idCommand = 100 + i;
            buttons[i].fsState = TBSTATE_ENABLED;
            buttons[i].fsStyle = TBSTYLE_BUTTON;
        }
        // Two buttons start wrapped where no row ends, as a stale layout would.
        buttons[1].fsState |= TBSTATE_WRAP;
        buttons[6].fsState |= TBSTATE_WRAP;
        SendMessageA(m_toolbar, TB_ADDBUTTONSA, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
    }
    void TearDown() override
    {
        // Destroying the parent destroys the toolbar too. The parent is null if SetUp stopped at
        // its first assertion, as TearDown still runs then.
        if (m_parent)
            DestroyWindow(m_parent);
    }

    std::vector<int> Wrapped() const
    {
        std::vector<int> wrapped;
        int count = static_cast<int>(SendMessageA(m_toolbar, TB_BUTTONCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            TBBUTTON button{};
            SendMessageA(m_toolbar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button));
            // Numbers are reported from 1, so index 3 appears as 4, the count of buttons up to
            // that row end.
            if (button.fsState & TBSTATE_WRAP)
                wrapped.push_back(i + 1);
        }
        return wrapped;
    }

    HWND m_parent = nullptr;
    HWND m_toolbar = nullptr;
};

TEST_F(ToolbarWrapTest, FourColumnsWrapAfterEveryFourthButton)
{
    ApplyToolbarWrap(m_toolbar, 4);
    EXPECT_EQ(Wrapped(), (std::vector<int>{4, 8, 12, 16, 20, 24}));
    // The same toolbar is used again, so the flags set for 4 columns must be cleared as well. With
    // 5 columns button 24 sits in an unfinished row and gets no flag.
    ApplyToolbarWrap(m_toolbar, 5);
    EXPECT_EQ(Wrapped(), (std::vector<int>{5, 10, 15, 20}));
    ApplyToolbarWrap(m_toolbar, 1);
    EXPECT_EQ(Wrapped().size(), 24u);
}

TEST(WrapsAfterTest, RowEnds)
{
    // The index counts from 0: index 3 is the fourth button and ends a row of 4, index 4 starts
    // the next. Zero columns means no wrapping.
    EXPECT_TRUE(WrapsAfter(3, 4));
    EXPECT_FALSE(WrapsAfter(4, 4));
    EXPECT_TRUE(WrapsAfter(0, 1));
    EXPECT_FALSE(WrapsAfter(0, 2));
    EXPECT_FALSE(WrapsAfter(5, 0));
}

} // namespace
