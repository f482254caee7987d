// The document/view classes: single-document template, document and views,
// command routing to the document, the recent-file list and the toolbar's
// command states.
#include <gtest/gtest.h>

#include "platform/framework/CCmdUI.h"
#include "platform/framework/CDocManager.h"

#include <shlobj.h>
#include "platform/framework/CDocTemplate.h"
#include "platform/framework/CDocument.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CStatusBar.h"
#include "platform/framework/CToolBar.h"
#include "platform/framework/CView.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/FrameworkIds.h"

#include <commctrl.h>

#include <string>
#include <vector>

namespace {

constexpr UINT kTemplateId = 200;
constexpr UINT kHandledCommand = 40001;
constexpr UINT kCheckedCommand = 40002;
// Has no entry in ToolFrame's message map, so its button must come out disabled.
constexpr UINT kUnhandledCommand = 40003;

class DocViewApp : public CWinApp
{
public:
    DocViewApp() : CWinApp("docview_tests") {}
    // Records the prompt and returns the preset answer, so a test never waits for a user.
    int DoMessageBox(LPCSTR prompt, UINT, UINT) override
    {
        boxes.push_back(prompt);
        return answer;
    }
    std::vector<std::string> boxes;
    // SetUp doesn't reset this, so a test that changes it must put IDNO back.
    int answer = IDNO;
};

DocViewApp theApp;

// What happened to the documents, in order.
std::vector<std::string> g_events;

// Logs each call the framework makes on the document. Opening and saving touch no file, so the
// paths in the tests need not exist.
class TestDoc : public CDocument
{
public:
    ~TestDoc() override { g_events.push_back("deleted"); }
    BOOL OnNewDocument() override
    {
        g_events.push_back("new");
        // The base class calls DeleteContents, which is why a new document logs "new" and then
        // "contents"; an open logs no "contents" because OnOpenDocument doesn't call its base.
        return CDocument::OnNewDocument();
    }
    BOOL OnOpenDocument(LPCSTR path) override
    {
        g_events.push_back(std::string("open ") + path);
        return openWorks;
    }
    BOOL OnSaveDocument(LPCSTR path) override
    {
        g_events.push_back(std::string("save ") + path);
        return TRUE;
    }
    void DeleteContents() override { g_events.push_back("contents"); }
    // Static because the template creates the document itself, so a test has no object to set
    // before the open.
    static BOOL openWorks;
};
BOOL TestDoc::openWorks = TRUE;

// Keeps the arguments of each update so that tests can check who was told what.
class TestView : public CView
{
public:
    void OnDraw(CDC*) override {}
    void OnUpdate(CView* sender, LPARAM hint, void* object) override
    {
        updates.push_back({sender, hint, object});
    }
    struct Update
    {
        CView* sender;
        LPARAM hint;
        void* object;
    };
    std::vector<Update> updates;
};

class TestFrame : public CFrameWnd
{
public:
    BOOL OnCreateClient(LPCREATESTRUCTA, CCreateContext* context) override
    {
        // The context comes from the template and names the view to create; a null result makes
        // the frame's creation fail.
        return AfxCreateView(this, context) != nullptr;
    }
};

class DocViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_events.clear();
        theApp.boxes.clear();
        TestDoc::openWorks = TRUE;
        m_template = new CSingleDocTemplate(kTemplateId, &AfxCreateObject<TestDoc, CDocument>,
                                            &AfxCreateObject<TestFrame, CFrameWnd>,
                                            &AfxCreateObject<TestView, CView>);
        m_manager.AddDocTemplate(m_template);
    }
    void TearDown() override
    {
        // A test may have closed its frame already or never had one, so both the pointer and the
        // handle are checked.
        if (theApp.m_pMainWnd && theApp.m_pMainWnd->m_hWnd)
            theApp.m_pMainWnd->DestroyWindow();
        theApp.m_pMainWnd = nullptr;
        MSG msg;
        // Empties the thread's queue so that nothing posted in one test reaches the next. WM_QUIT
        // is removed but not dispatched, as it belongs to no window.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message != WM_QUIT)
                DispatchMessageA(&msg);
        }
    }
    // The cast holds because the fixture's template creates TestView objects; the document must
    // have at least one view.
    TestView* ViewOf(CDocument* doc) const { return static_cast<TestView*>(doc->GetViews().front()); }

    CDocManager m_manager;
    CSingleDocTemplate* m_template = nullptr;
};

} // namespace

TEST_F(DocViewTest, TemplateStringIsSplitIntoItsParts)
{
    CString part;
    EXPECT_TRUE(m_template->GetDocString(part, CDocTemplate::windowTitle));
    EXPECT_STREQ(part, "Emulation Trace");
    // A missing part returns FALSE and also clears the string, which still held the window title
    // from the call before.
    EXPECT_FALSE(m_template->GetDocString(part, CDocTemplate::docName));
    EXPECT_STREQ(part, "");
    EXPECT_TRUE(m_template->GetDocString(part, CDocTemplate::filterName));
    EXPECT_STREQ(part, "Trace Logs (*.qzt)");
    EXPECT_TRUE(m_template->GetDocString(part, CDocTemplate::filterExt));
    EXPECT_STREQ(part, ".QZT");
    EXPECT_TRUE(m_template->GetDocString(part, CDocTemplate::regFileTypeName));
    EXPECT_STREQ(part, "Quilmr Document");
}

TEST_F(DocViewTest, NewDocumentGetsAFrameAndAViewAndIsReusedByTheNextNew)
{
    CDocument* doc = m_template->OpenDocumentFile(nullptr, FALSE);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->GetViews().size(), 1u);
    CFrameWnd* frame = doc->GetViews().front()->GetParentFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(theApp.m_pMainWnd, frame);
    EXPECT_EQ(frame->GetActiveViewWnd(), doc->GetViews().front());
    EXPECT_EQ(::GetDlgCtrlID(doc->GetViews().front()->m_hWnd), AFX_IDW_PANE_FIRST);
    // The initial update reaches the view.
    EXPECT_EQ(ViewOf(doc)->updates.size(), 1u);
    char title[128] = {};
    GetWindowTextA(frame->m_hWnd, title, sizeof title);
    EXPECT_STREQ(title, "Untitled - Emulation Trace");

    // The single-document template reuses its document and frame: the log shows "new" and
    // "contents" twice with no "deleted" between them.
    EXPECT_EQ(m_template->OpenDocumentFile(nullptr, FALSE), doc);
    EXPECT_EQ(doc->GetViews().front()->GetParentFrame(), frame);
    EXPECT_EQ(g_events, (std::vector<std::string>{"new", "contents", "new", "contents"}));
}

TEST_F(DocViewTest, TheFocusGoesToTheActiveViewAndToAClickedView)
{
    CDocument* doc = m_template->OpenDocumentFile(nullptr, TRUE);
    ASSERT_NE(doc, nullptr);
    CView* view = doc->GetViews().front();
    CFrameWnd* frame = view->GetParentFrame();
    // A second child window that can hold the focus, so that the focus can be moved away from the
    // view.
    HWND other = CreateWindowA("EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, frame->m_hWnd, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(other, nullptr);

    ::SetFocus(frame->m_hWnd);
    // The frame passes a focus it receives on to its active view.
    EXPECT_EQ(::GetFocus(), view->m_hWnd);

    ::SetFocus(other);
    // Without this check the next one could pass simply because the focus had never left the view.
    ASSERT_EQ(::GetFocus(), other);
    ::SendMessageA(view->m_hWnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(frame->m_hWnd),
                   MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    // The message sent above is what Windows sends for a left click in the view's client area; the
    // view must answer it by taking the focus.
    EXPECT_EQ(::GetFocus(), view->m_hWnd);
    EXPECT_EQ(frame->GetActiveViewWnd(), view);
    DestroyWindow(other);
}

TEST_F(DocViewTest, OpenedDocumentTakesTheFullPathAndTheFileNameAsTitle)
{
    CDocument* doc = m_template->OpenDocumentFile("c:\\logs\\run1.qzt", FALSE);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(g_events, (std::vector<std::string>{"open c:\\logs\\run1.qzt"}));
    EXPECT_STREQ(doc->GetPathName(), "c:\\logs\\run1.qzt");
    EXPECT_STREQ(doc->GetTitle(), "run1.qzt");
}

TEST_F(DocViewTest, FileDroppedOnTheFrameOpensAsTheDocument)
{
    CDocument* doc = m_template->OpenDocumentFile(nullptr, FALSE);
    ASSERT_NE(doc, nullptr);
    CFrameWnd* frame = doc->GetViews().front()->GetParentFrame();
    // Drops the entries of the first document, so the log holds just what the drop causes.
    g_events.clear();
    const std::string file = "c:\\logs\\dropped.qzt";
    // The two extra bytes are the zero ending the path and the zero ending the list. GHND fills
    // the block with zeros, so neither has to be written, and the wide-character flag stays off,
    // which marks the path as ANSI.
    HGLOBAL drop = GlobalAlloc(GHND, sizeof(DROPFILES) + file.size() + 2);
    ASSERT_NE(drop, nullptr);
    auto* files = static_cast<DROPFILES*>(GlobalLock(drop));
    // An offset in bytes from the start of the structure, not a pointer.
    files->pFiles = sizeof(DROPFILES);
    memcpy(reinterpret_cast<char*>(files) + sizeof(DROPFILES), file.c_str(), file.size());
    GlobalUnlock(drop);
    frame->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(drop));  // the frame frees it
    EXPECT_EQ(g_events, (std::vector<std::string>{"open c:\\logs\\dropped.qzt"}));
    // The document pointer from before the drop is still good because the template reuses the
    // object.
    EXPECT_STREQ(doc->GetPathName(), file.c_str());
}

TEST_F(DocViewTest, FailedFirstOpenLeavesNoDocumentAndNoFrame)
{
    // Must be set before the open, as the document doesn't exist yet.
    TestDoc::openWorks = FALSE;
    EXPECT_EQ(m_template->OpenDocumentFile("c:\\missing.qzt", FALSE), nullptr);
    EXPECT_EQ(m_template->GetOnlyDocument(), nullptr);
    ASSERT_FALSE(g_events.empty());
    // The document was created and tried first, so its deletion is the last entry; template and
    // application must keep no pointer to it.
    EXPECT_EQ(g_events.back(), "deleted");
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
}

// A frame whose window cannot be made; counts the objects alive.
class RefusedFrame : public CFrameWnd
{
public:
    static inline int alive = 0;
    RefusedFrame() { ++alive; }
    ~RefusedFrame() override { --alive; }

protected:
    // Returning FALSE here stops the creation before any window exists.
    BOOL PreCreateWindow(CREATESTRUCTA&) override { return FALSE; }
};

TEST_F(DocViewTest, FrameWhoseWindowIsNotMadeIsDeleted)
{
    CSingleDocTemplate* refusing = new CSingleDocTemplate(kTemplateId, &AfxCreateObject<TestDoc, CDocument>,
                                                          &AfxCreateObject<RefusedFrame, CFrameWnd>,
                                                          &AfxCreateObject<TestView, CView>);
    m_manager.AddDocTemplate(refusing);
    EXPECT_EQ(refusing->OpenDocumentFile(nullptr, FALSE), nullptr);
    // Zero shows that the frame object was freed even though it had no window whose destruction
    // could have done it.
    EXPECT_EQ(RefusedFrame::alive, 0);
    EXPECT_EQ(refusing->GetOnlyDocument(), nullptr);
}

TEST_F(DocViewTest, UpdateAllViewsSkipsTheSenderAndPassesTheHint)
{
    CDocument* doc = m_template->OpenDocumentFile(nullptr, FALSE);
    ASSERT_NE(doc, nullptr);
    TestView* view = ViewOf(doc);
    // Removes the initial update that came with opening the document.
    view->updates.clear();
    int object = 0;
    doc->UpdateAllViews(nullptr, 7, &object);
    doc->UpdateAllViews(view, 8, nullptr);
    // The first call has no sender and reaches the view; the second names the view as sender and
    // skips it. One record with hint 7 remains.
    ASSERT_EQ(view->updates.size(), 1u);
    EXPECT_EQ(view->updates[0].hint, 7);
    EXPECT_EQ(view->updates[0].object, &object);
}

TEST_F(DocViewTest, ClosingTheFrameClosesTheDocument)
{
    CDocument* doc = m_template->OpenDocumentFile(nullptr, FALSE);
    ASSERT_NE(doc, nullptr);
    g_events.clear();
    doc->GetViews().front()->GetParentFrame()->DestroyWindow();
    // The contents are cleared before the object goes. From here on doc is a dangling pointer, so
    // the test asks the template instead.
    EXPECT_EQ(g_events, (std::vector<std::string>{"contents", "deleted"}));
    EXPECT_EQ(m_template->GetOnlyDocument(), nullptr);
}

TEST_F(DocViewTest, SaveCommandsReachTheDocumentThroughTheFrame)
{
    CDocument* doc = m_template->OpenDocumentFile("c:\\logs\\run2.qzt", FALSE);
    ASSERT_NE(doc, nullptr);
    CFrameWnd* frame = doc->GetViews().front()->GetParentFrame();
    AFX_CMDHANDLERINFO info = {};
    EXPECT_TRUE(frame->OnCmdMsg(ID_FILE_SAVE, CN_COMMAND, nullptr, &info));
    // The command is sent to the frame, but the handler found is the document's, so it was routed
    // on from frame to document.
    EXPECT_EQ(info.pTarget, doc);
    g_events.clear();
    // The high word of the parameter is zero, as for a menu command.
    frame->SendMessage(WM_COMMAND, ID_FILE_SAVE);
    // A document that already has a path is saved under it, with no question about the name.
    EXPECT_EQ(g_events, (std::vector<std::string>{"save c:\\logs\\run2.qzt"}));
}

TEST_F(DocViewTest, ModifiedDocumentAsksBeforeItIsReplaced)
{
    CDocument* doc = m_template->OpenDocumentFile(nullptr, FALSE);
    ASSERT_NE(doc, nullptr);
    doc->SetModifiedFlag(TRUE);
    theApp.answer = IDCANCEL;
    // Cancelling stops the replacement, and the null result tells the caller that no new document
    // was opened.
    EXPECT_EQ(m_template->OpenDocumentFile(nullptr, FALSE), nullptr);
    ASSERT_EQ(theApp.boxes.size(), 1u);
    EXPECT_EQ(theApp.boxes[0], "Save changes to Untitled?");
    theApp.answer = IDNO;
    // IDNO drops the changes and goes on: the same object is reused and its modified flag is
    // cleared.
    EXPECT_EQ(m_template->OpenDocumentFile(nullptr, FALSE), doc);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(DocViewTest, RecentFilesKeepTheNewestFirstWithoutRepeats)
{
    // Room for three names. After a, b and c the list is c, b, a; "C:\A.QZT" matches a whatever
    // the case and moves to the front in its new spelling; d then pushes out b, leaving d, A, c.
    m_manager.LoadStdProfileSettings(3);
    for (const char* file : {"c:\\a.qzt", "c:\\b.qzt", "c:\\c.qzt", "C:\\A.QZT", "c:\\d.qzt"})
        m_manager.AddToRecentFileList(file);
    EXPECT_STREQ(m_manager.GetRecentFile(0), "c:\\d.qzt");
    EXPECT_STREQ(m_manager.GetRecentFile(1), "C:\\A.QZT");
    EXPECT_STREQ(m_manager.GetRecentFile(2), "c:\\c.qzt");
    // An index past the last entry gives an empty string, not an error.
    EXPECT_STREQ(m_manager.GetRecentFile(3), "");

    // The list comes back from the profile.
    CDocManager again;
    // A second manager starts with no entries of its own, so what it returns must have been stored
    // by the first one without an explicit save.
    again.LoadStdProfileSettings(3);
    EXPECT_STREQ(again.GetRecentFile(0), "c:\\d.qzt");
    EXPECT_STREQ(again.GetRecentFile(2), "c:\\c.qzt");
    // A null key deletes the whole section, so the stored list can't leak into the next run.
    WritePrivateProfileStringA("Recent File List", nullptr, nullptr, "docview_tests.ini");
}

namespace {

class ToolFrame : public CFrameWnd
{
public:
    CToolBar bar;
    BOOL checked = TRUE;

protected:
    // Does nothing; having a handler is enough to enable the command's button.
    afx_msg void OnHandled() {}
    // Reads the flag at each update, so a test can flip it and update again.
    afx_msg void OnUpdateChecked(CCmdUI* ui) { ui->SetCheck(checked ? 1 : 0); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ToolFrame, CFrameWnd)
    ON_COMMAND(kHandledCommand, OnHandled)
    ON_COMMAND(kCheckedCommand, OnHandled)
    ON_UPDATE_COMMAND_UI(kCheckedCommand, OnUpdateChecked)
END_MESSAGE_MAP()

} // namespace

TEST(ToolBar, ButtonsFollowTheirCommandsState)
{
    auto* frame = new ToolFrame;
    ASSERT_TRUE(frame->Create(nullptr, "tools"));
    const UINT buttons[] = {kHandledCommand, ID_SEPARATOR, kCheckedCommand, kUnhandledCommand};
    ASSERT_TRUE(frame->bar.Create(frame));
    // A missing bitmap must be reported as a failure, and the bar must still accept a valid one
    // afterwards.
    ASSERT_FALSE(frame->bar.LoadBitmap(201)) << "no such bitmap";
    ASSERT_TRUE(frame->bar.LoadBitmap(200));
    ASSERT_TRUE(frame->bar.SetButtons(buttons, 4));
    // The separator counts as a button and keeps its place, so index 1 is ID_SEPARATOR.
    EXPECT_EQ(frame->bar.GetCount(), 4);
    EXPECT_EQ(frame->bar.GetItemID(1), static_cast<UINT>(ID_SEPARATOR));

    frame->bar.OnUpdateCmdUI(frame, TRUE);
    EXPECT_TRUE(frame->bar.SendMessage(TB_ISBUTTONENABLED, kHandledCommand));
    EXPECT_TRUE(frame->bar.SendMessage(TB_ISBUTTONCHECKED, kCheckedCommand));
    // TRUE in the update call above asks for commands without a handler to be disabled; this one
    // has none.
    EXPECT_FALSE(frame->bar.SendMessage(TB_ISBUTTONENABLED, kUnhandledCommand));
    frame->checked = FALSE;
    frame->bar.OnUpdateCmdUI(frame, TRUE);
    // The check mark must also be taken off again, not just set.
    EXPECT_FALSE(frame->bar.SendMessage(TB_ISBUTTONCHECKED, kCheckedCommand));

    // The bar takes its strip at the top of the frame's client area.
    RECT client = {0, 0, 300, 200};
    frame->bar.PlaceIn(client);
    // PlaceIn changes the rectangle it is given: the top moves down by the bar's height, leaving
    // the rest for the view.
    EXPECT_GT(client.top, 0);
    frame->DestroyWindow();
}

TEST(StatusBar, MessagePaneAndKeyboardIndicators)
{
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "status"));
    CStatusBar bar;
    const UINT panes[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
    ASSERT_TRUE(bar.Create(frame));
    ASSERT_TRUE(bar.SetIndicators(panes, 4));
    // One part for each id; the leading separator stands for the message pane, which is pane 0.
    EXPECT_EQ(bar.SendMessage(SB_GETPARTS, 0, 0), 4);

    // The text is given to the frame, which must pass it on to the status bar created as its
    // child.
    frame->SetMessageText("Ready for lines");
    char text[64] = {};
    // SB_GETTEXTA takes no buffer size, so the buffer must be larger than the text.
    bar.SendMessage(SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "Ready for lines");

    // Each keyboard indicator shows its name exactly while its key is toggled on.
    bar.OnUpdateCmdUI(frame, TRUE);
    const struct
    {
        int pane;
        int key;
        const char* name;
    } indicators[] = {{1, VK_CAPITAL, "CAP"}, {2, VK_NUMLOCK, "NUM"}, {3, VK_SCROLL, "SCRL"}};
    for (const auto& indicator : indicators) {
        char shown[16] = {};
        bar.SendMessage(SB_GETTEXTA, indicator.pane, reinterpret_cast<LPARAM>(shown));
        // The low bit of GetKeyState is the toggle state. The expected text follows the real
        // keyboard, so the test holds whichever lock keys are on.
        EXPECT_STREQ(shown, (GetKeyState(indicator.key) & 1) ? indicator.name : "") << indicator.name;
    }

    RECT client = {0, 0, 300, 200};
    bar.PlaceIn(client);
    EXPECT_LT(client.bottom, 200);
    // The bar takes its strip from the bottom, and it must be less than 50 pixels high.
    EXPECT_GT(client.bottom, 150);
    // Destroys the bar's window along with the frame while the local bar object still exists.
    frame->DestroyWindow();
}
