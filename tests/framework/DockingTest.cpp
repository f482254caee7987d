// Bars docked on every side of a frame, floating in their captioned popup,
// and their places and visibility kept in an ini file and read back.
#include "platform/framework/Framework.h"
#include "platform/framework/CMiniDockFrame.h"
#include "tests/framework/FrameworkTestIds.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

constexpr UINT kSideBarId = 0xE804;

class DockFrame : public CFrameWnd {
public:
    CToolBar topBar;
    CToolBar sideBar;
    CStatusBar statusBar;
    CWnd pane;
    int handled = 0;

protected:
    afx_msg int OnCreate(LPCREATESTRUCTA cs)
    {
        static const UINT buttons[] = {ID_CMD_HANDLED, ID_CMD_CHECKED, ID_CMD_DISABLED};
        static const UINT panes[] = {ID_SEPARATOR};
        if (CFrameWnd::OnCreate(cs) == -1 || !topBar.Create(this) || !topBar.SetButtons(buttons, 3) ||
            !sideBar.Create(this, WS_CHILD | WS_VISIBLE, kSideBarId) || !sideBar.SetButtons(buttons, 3) ||
            !statusBar.Create(this) || !statusBar.SetIndicators(panes, 1) ||
            !pane.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{}, this, AFX_IDW_PANE_FIRST))
            return -1;
        sideBar.SetWindowText("Side Keys");
        EnableDocking(CBRS_ALIGN_ANY);
        topBar.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
        sideBar.EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(&topBar);
        DockControlBar(&sideBar, AFX_IDW_DOCKBAR_LEFT);
        return 0;
    }
    afx_msg void OnHandled() { ++handled; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DockFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_CMD_HANDLED, OnHandled)
END_MESSAGE_MAP()

RECT WindowRect(const CWnd& wnd)
{
    RECT rect;
    wnd.GetWindowRect(&rect);
    return rect;
}

class Docking : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new DockFrame;
        ASSERT_TRUE(frame->LoadFrame(IDR_TESTFRAME, WS_OVERLAPPEDWINDOW));
        frame->MoveWindow(0, 0, 500, 400);
        frame->ShowWindow(SW_SHOWNA);
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        profile = std::string(temp) + "docking-test-" + std::to_string(GetCurrentProcessId()) + ".ini";
        DeleteFileA(profile.c_str());
    }
    void TearDown() override
    {
        if (frame)
            frame->DestroyWindow();
        DeleteFileA(profile.c_str());
    }

    DockFrame* frame = nullptr;
    std::string profile;
};

TEST_F(Docking, StatusBarOutermostThenRowsThenColumns)
{
    const RECT top = WindowRect(frame->topBar);
    const RECT side = WindowRect(frame->sideBar);
    const RECT status = WindowRect(frame->statusBar);
    const RECT pane = WindowRect(frame->pane);
    // The column lies below the row and beside the pane, one button wide.
    EXPECT_EQ(side.top, top.bottom);
    EXPECT_EQ(side.right, pane.left);
    EXPECT_EQ(pane.top, top.bottom);
    EXPECT_EQ(pane.bottom, status.top);
    EXPECT_LT(side.right - side.left, (top.right - top.left) / 2);

    // Moved to the bottom the bar lies between the pane and the status bar.
    frame->DockControlBar(&frame->topBar, AFX_IDW_DOCKBAR_BOTTOM);
    const RECT bottom = WindowRect(frame->topBar);
    EXPECT_EQ(bottom.bottom, WindowRect(frame->statusBar).top);
    EXPECT_EQ(WindowRect(frame->pane).bottom, bottom.top);

    // A side the bar does not take is not used.
    frame->DockControlBar(&frame->topBar, AFX_IDW_DOCKBAR_LEFT);
    EXPECT_EQ(frame->topBar.GetDockBarID(), static_cast<UINT>(AFX_IDW_DOCKBAR_TOP));
}

TEST_F(Docking, FloatingBarStandsInItsCaptionedPopupAndItsCommandsReachTheFrame)
{
    frame->FloatControlBar(&frame->sideBar, POINT{120, 140});
    ASSERT_TRUE(frame->sideBar.IsFloating());
    CWnd* popup = frame->sideBar.GetFloatingFrame();
    ASSERT_NE(popup, nullptr);
    CString caption;
    popup->GetWindowText(caption);
    EXPECT_EQ(caption, "Side Keys");
    EXPECT_EQ(WindowRect(*popup).left, 120);
    EXPECT_EQ(GetParent(frame->sideBar.m_hWnd), popup->m_hWnd);
    // The pane takes the column back.
    POINT origin = {0, 0};
    ClientToScreen(frame->m_hWnd, &origin);
    EXPECT_EQ(WindowRect(frame->pane).left, origin.x);

    popup->SendMessage(WM_COMMAND, ID_CMD_HANDLED);
    EXPECT_EQ(frame->handled, 1);

    // Its close box hides the bar as the View menu would; docked again it
    // stays hidden until shown.
    popup->SendMessage(WM_CLOSE);
    EXPECT_FALSE(popup->IsWindowVisible());
    frame->DockControlBar(&frame->sideBar, AFX_IDW_DOCKBAR_RIGHT);
    EXPECT_EQ(frame->sideBar.GetFloatingFrame(), nullptr);
    EXPECT_EQ(GetParent(frame->sideBar.m_hWnd), frame->m_hWnd);
    EXPECT_FALSE(frame->sideBar.IsWindowVisible());
    frame->ShowControlBar(&frame->sideBar, TRUE);
    EXPECT_EQ(WindowRect(frame->sideBar).left, WindowRect(frame->pane).right);
}

TEST_F(Docking, BarStateComesBackAndWhatItCannotUseIsSkipped)
{
    frame->DockControlBar(&frame->topBar, AFX_IDW_DOCKBAR_BOTTOM);
    frame->ShowControlBar(&frame->sideBar, FALSE);
    frame->SaveBarState("Bars", profile.c_str());
    char value[32] = {};
    GetPrivateProfileStringA("Bars-Summary", "Bars", "", value, sizeof value, profile.c_str());
    EXPECT_STREQ(value, "2");

    frame->DestroyWindow();
    frame = new DockFrame;
    ASSERT_TRUE(frame->LoadFrame(IDR_TESTFRAME, WS_OVERLAPPEDWINDOW));
    frame->LoadBarState("Bars", profile.c_str());
    EXPECT_EQ(frame->topBar.GetDockBarID(), static_cast<UINT>(AFX_IDW_DOCKBAR_BOTTOM));
    EXPECT_FALSE(GetWindowLongA(frame->sideBar.m_hWnd, GWL_STYLE) & WS_VISIBLE);

    // An unknown bar, a place that is no place and a visibility that is no
    // flag change nothing; the count is not trusted beyond the sections.
    std::ofstream(profile, std::ios::trunc) << "[Bars-Summary]\r\nBars=99\r\n"
                                             << "[Bars-Bar0]\r\nBarID=4242\r\nVisible=0\r\nDockBarID=59419\r\n"
                                             << "[Bars-Bar1]\r\nBarID=59392\r\nVisible=yes\r\nDockBarID=7\r\n"
                                             << "[Bars-Bar2]\r\nBarID=59396\r\nVisible=1\r\nDockBarID=59423\r\n";
    frame->LoadBarState("Bars", profile.c_str());
    EXPECT_EQ(frame->topBar.GetDockBarID(), static_cast<UINT>(AFX_IDW_DOCKBAR_BOTTOM));
    // A floating place without its position stays docked, and is shown.
    EXPECT_FALSE(frame->sideBar.IsFloating());
    EXPECT_TRUE(GetWindowLongA(frame->sideBar.m_hWnd, GWL_STYLE) & WS_VISIBLE);
}

}  // namespace
