// A frame made from its resources, the CCmdUI update of a menu popup, and
// the message filter hook inside a modal dialog's own loop.
#include "platform/framework/Framework.h"
#include "tests/framework/FrameworkTestIds.h"
#include "tests/framework/TestApp.h"

#include <gtest/gtest.h>

namespace {

// Builds frames from the test resources and drives them with messages sent directly, without a
// running message loop until the modal dialog tests. One message map serves both menu and bars:
// the command handlers do nothing, but their presence decides whether an item counts as handled,
// and the update handlers set its state and text. The fixture keeps the frame and its first popup;
// frames with a window delete themselves when it is destroyed, so they are made with new. The
// dialog tests share the application object with the rest and look at what its filter recorded.
class MenuFrame : public CFrameWnd {
protected:
    afx_msg void OnHandled() {}
    afx_msg void OnChecked() {}
    afx_msg void OnDisabled() {}
    afx_msg void OnRange(UINT) {}
    afx_msg void OnUpdateDisabled(CCmdUI* cmdUI) { cmdUI->Enable(FALSE); }
    afx_msg void OnUpdateChecked(CCmdUI* cmdUI) { cmdUI->SetCheck(1); }
    // Serves the whole range with one handler and tells the ends apart by the id, so the labels
    // also prove that both ends of the range are routed here.
    afx_msg void OnUpdateRange(CCmdUI* cmdUI) { cmdUI->SetText(cmdUI->m_nID == ID_CMD_RANGE_LAST ? "Last" : "First"); }

    DECLARE_MESSAGE_MAP()
};

// ID_CMD_NOHANDLER is left out of both the command and the update entries; the tests rely on it as
// the item nobody handles.
BEGIN_MESSAGE_MAP(MenuFrame, CFrameWnd)
    ON_COMMAND(ID_CMD_HANDLED, OnHandled)
    ON_COMMAND(ID_CMD_CHECKED, OnChecked)
    ON_COMMAND(ID_CMD_DISABLED, OnDisabled)
    ON_COMMAND_RANGE(ID_CMD_RANGE_FIRST, ID_CMD_RANGE_LAST, OnRange)
    ON_UPDATE_COMMAND_UI(ID_CMD_DISABLED, OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(ID_CMD_CHECKED, OnUpdateChecked)
    ON_UPDATE_COMMAND_UI_RANGE(ID_CMD_RANGE_FIRST, ID_CMD_RANGE_LAST, OnUpdateRange)
END_MESSAGE_MAP()

// A frame whose window cannot be made; notes the menu it was given.
class RefusingFrame : public CFrameWnd {
public:
    // Kept as a bare handle after the menu is gone. It is good for IsMenu, not for use as a menu.
    HMENU menu = nullptr;

protected:
    // Returning FALSE stops the creation after the menu was loaded and put into the structure, the
    // point at which no window exists that could own and destroy it.
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override
    {
        menu = cs.hMenu;
        return FALSE;
    }
};

TEST(FrameCreate, MenuOfAWindowNotMadeIsDestroyed)
{
    // These frames stand on the stack, unlike the others, so a refused creation must leave the
    // object itself alone.
    RefusingFrame created;
    EXPECT_FALSE(created.Create(nullptr, "refused", WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, nullptr,
                                MAKEINTRESOURCEA(IDR_TESTFRAME)));
    // Checked first because IsMenu is also false for a null handle, and the next line would pass
    // for a menu that was not loaded at all.
    ASSERT_NE(created.menu, nullptr);
    EXPECT_FALSE(IsMenu(created.menu));
    RefusingFrame loaded;
    EXPECT_FALSE(loaded.LoadFrame(IDR_TESTFRAME, WS_OVERLAPPEDWINDOW));
    ASSERT_NE(loaded.menu, nullptr);
    EXPECT_FALSE(IsMenu(loaded.menu));
}

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new MenuFrame;
        ASSERT_TRUE(frame->LoadFrame(IDR_TESTFRAME, WS_OVERLAPPEDWINDOW));
        // Belongs to the frame's menu and is valid only as long as that menu is.
        popup = GetSubMenu(frame->GetMenu(), 0);
        ASSERT_NE(popup, nullptr);
    }
    void TearDown() override
    {
        // Destroying the window also deletes the object, so there is no delete here. A test that
        // destroys the frame itself sets the pointer to null.
        if (frame)
            frame->DestroyWindow();
    }

    // The result is a set of MF_ flags. For an id that is not in the popup Windows returns -1,
    // which has the bits of every flag set.
    UINT State(UINT id) { return GetMenuState(popup, id, MF_BYCOMMAND); }
    CString Label(UINT id)
    {
        char text[64] = "";
        GetMenuStringA(popup, id, text, sizeof text, MF_BYCOMMAND);
        return text;
    }

    MenuFrame* frame = nullptr;
    HMENU popup = nullptr;
};

TEST_F(FrameTest, TitleAndMenuComeFromTheResources)
{
    CString title;
    frame->GetWindowText(title);
    EXPECT_EQ(title, "Test Frame");
    EXPECT_EQ(frame->m_strTitle, "Test Frame");
    EXPECT_EQ(GetMenuItemCount(popup), 7);
}

TEST_F(FrameTest, PopupItemsFollowTheirUpdateHandlers)
{
    // Sends what Windows sends before it opens a popup: the menu handle, position 0 and FALSE for
    // "not the system menu". The update runs without the menu being shown.
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(0, FALSE));
    EXPECT_FALSE(State(ID_CMD_HANDLED) & MF_GRAYED);
    EXPECT_TRUE(State(ID_CMD_NOHANDLER) & MF_GRAYED);  // no handler anywhere on the route
    EXPECT_TRUE(State(ID_CMD_DISABLED) & MF_GRAYED);
    EXPECT_TRUE(State(ID_CMD_CHECKED) & MF_CHECKED);
    EXPECT_FALSE(State(ID_CMD_CHECKED) & MF_GRAYED);
    EXPECT_EQ(Label(ID_CMD_RANGE_FIRST), "First");
    EXPECT_EQ(Label(ID_CMD_RANGE_LAST), "Last");
}

TEST_F(FrameTest, ToolTipsAreThePromptsSecondPart)
{
    NMTTDISPINFOA ansi = {};
    ansi.hdr.code = TTN_NEEDTEXTA;
    ansi.hdr.idFrom = ID_CMD_HANDLED;
    frame->SendMessage(WM_NOTIFY, ID_CMD_HANDLED, reinterpret_cast<LPARAM>(&ansi));
    EXPECT_STREQ(ansi.szText, "Handled");

    NMTTDISPINFOW wide = {};
    wide.hdr.code = TTN_NEEDTEXTW;
    wide.hdr.idFrom = ID_CMD_HANDLED;
    frame->SendMessage(WM_NOTIFY, ID_CMD_HANDLED, reinterpret_cast<LPARAM>(&wide));
    EXPECT_STREQ(wide.szText, L"Handled");

    // The structure still holds "Handled" from the first request, so the empty text shows that the
    // handler clears it and does not merely leave it alone.
    ansi.hdr.idFrom = ID_CMD_NOHANDLER;  // no prompt: no tip
    frame->SendMessage(WM_NOTIFY, ID_CMD_NOHANDLER, reinterpret_cast<LPARAM>(&ansi));
    EXPECT_STREQ(ansi.szText, "");
}

TEST_F(FrameTest, WithoutAutoEnableUnhandledItemsStayAsTheyAre)
{
    // Has to be set before the popup message, which is when the flag is read. The popup item then
    // keeps the enabled state it had.
    frame->m_bAutoMenuEnable = FALSE;
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(0, FALSE));
    EXPECT_FALSE(State(ID_CMD_NOHANDLER) & MF_GRAYED);
}

TEST_F(FrameTest, DestroyingTheFrameDeletesItAndQuitsWhenItIsTheMainWindow)
{
    TheTestApp().m_pMainWnd = frame;
    frame->DestroyWindow();
    // The object is already deleted; null keeps TearDown from destroying it a second time.
    frame = nullptr;
    EXPECT_EQ(TheTestApp().m_pMainWnd, nullptr);
    MSG msg;
    // Takes the quit message out of the queue as well as checking it. Left there, it would end the
    // modal loop of a later test in this process.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

// Toolbar buttons and status panes follow the same update handlers at idle
// time, and the frame lays the bars out around its client pane.
class BarFrame : public MenuFrame {
public:
    CToolBar toolBar;
    CStatusBar statusBar;
    // Created with AFX_IDW_PANE_FIRST, the id by which a frame finds the child that gets the room
    // left by the bars.
    CWnd pane;

protected:
    afx_msg int OnCreate(LPCREATESTRUCTA cs)
    {
        static const UINT buttons[] = {ID_CMD_HANDLED, ID_SEPARATOR, ID_CMD_NOHANDLER, ID_CMD_DISABLED, ID_CMD_CHECKED};
        static const UINT panes[] = {ID_SEPARATOR, ID_CMD_RANGE_FIRST, ID_CMD_NOHANDLER};
        // The base class comes first and the chain stops at the first failure; returning -1 then
        // makes the creation of the frame fail.
        if (MenuFrame::OnCreate(cs) == -1 || !toolBar.Create(this) || !toolBar.SetButtons(buttons, 5) ||
            !statusBar.Create(this) ||
            !pane.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{}, this, AFX_IDW_PANE_FIRST))
            return -1;
        statusBar.SetIndicators(panes, 3);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BarFrame, MenuFrame)
    ON_WM_CREATE()
END_MESSAGE_MAP()

TEST(FrameBars, IdleUpdateAndLayout)
{
    auto frame = new BarFrame;
    ASSERT_TRUE(frame->LoadFrame(IDR_TESTFRAME, WS_OVERLAPPEDWINDOW));
    frame->MoveWindow(0, 0, 400, 300);
    frame->ShowWindow(SW_SHOWNA);
    // No idle loop runs here, so the update is sent by hand. The first TRUE asks for items without
    // a handler to be disabled, on which the NOHANDLER checks below depend; the last one reaches
    // nested children too.
    frame->SendMessageToDescendants(AfxIdleUpdateCmdUIMessage(), TRUE, 0, TRUE);

    EXPECT_TRUE(frame->toolBar.IsButtonEnabled(ID_CMD_HANDLED));
    EXPECT_FALSE(frame->toolBar.IsButtonEnabled(ID_CMD_NOHANDLER));
    EXPECT_FALSE(frame->toolBar.IsButtonEnabled(ID_CMD_DISABLED));
    EXPECT_TRUE(frame->toolBar.IsButtonChecked(ID_CMD_CHECKED));
    EXPECT_EQ(frame->toolBar.GetItemID(1), static_cast<UINT>(ID_SEPARATOR));
    EXPECT_EQ(frame->statusBar.GetPaneText(1), "First");  // SetText from the range's update handler
    EXPECT_EQ(frame->statusBar.GetPaneText(2), "");       // no handler: disabled, blank

    frame->SetMessageText(ID_CMD_HANDLED);  // the prompt's first part
    CString message;
    frame->statusBar.GetWindowText(message);
    EXPECT_EQ(message, "Runs the handled command");

    RECT client, bar, status, pane;
    frame->GetClientRect(&client);
    frame->toolBar.GetWindowRect(&bar);
    frame->statusBar.GetWindowRect(&status);
    frame->pane.GetWindowRect(&pane);
    EXPECT_EQ(pane.top, bar.bottom);
    EXPECT_EQ(pane.bottom, status.top);
    // The bar and pane rectangles are in screen coordinates and the client rectangle starts at 0,
    // so only the pane's width is compared with client.right.
    EXPECT_EQ(pane.right - pane.left, client.right);

    frame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);  // hides it; the pane takes the room
    EXPECT_FALSE(frame->statusBar.IsWindowVisible());
    RECT grown;
    frame->pane.GetWindowRect(&grown);
    EXPECT_GT(grown.bottom, pane.bottom);
    frame->DestroyWindow();
}

// A modal dialog runs the system's loop; the filter hook still sees the
// messages it dispatches.
class ModalDialog : public CDialog {
public:
    ModalDialog() : CDialog(IDD_EXCHANGE) {}
    static constexpr UINT kProbe = WM_APP + 5;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // Posted, so that it is dispatched by the modal loop. Sent directly, it would end the
        // dialog before that loop ran, and the filter would have nothing to see.
        PostMessage(kProbe, 17);
        return TRUE;
    }
    // Hands the posted 17 on as the result of DoModal, which proves that the dialog ended through
    // this message.
    afx_msg LRESULT OnProbe(WPARAM wParam, LPARAM)
    {
        EndDialog(static_cast<int>(wParam));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ModalDialog, CDialog)
    ON_MESSAGE(kProbe, OnProbe)
END_MESSAGE_MAP()

TEST(ModalDialog, MessageFilterRunsInsideTheModalLoop)
{
    TheTestApp().Clear();
    // Set before DoModal, which does not return until the dialog has ended.
    TheTestApp().watchedMessage = ModalDialog::kProbe;
    ModalDialog dialog;
    EXPECT_EQ(dialog.DoModal(), 17);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    ASSERT_EQ(TheTestApp().filtered.size(), 1u);
    EXPECT_EQ(TheTestApp().filtered[0].first, MSGF_DIALOGBOX);
}

TEST(ModalDialog, MissingTemplateFails)
{
    // No template has this id; the failure is told by -1, apart from the values a dialog ends
    // with.
    CDialog dialog(4321);
    EXPECT_EQ(dialog.DoModal(), -1);
}

}  // namespace
