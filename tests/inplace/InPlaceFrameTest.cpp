// The session's in-place frame inside a container made of test doubles: UI
// activation puts the six-entry toolbar in the container's frame within the
// border space it grants, shares the menu bar group by group, and puts the
// resize bar around the object; ESC ends UI activation and in-place
// deactivation gives the view back; a drag of a handle asks for a new size.
#include <gtest/gtest.h>

#include "display/server/InPlaceFrame.h"
#include "platform/framework/COleCntrFrameWnd.h"
#include "platform/framework/COleInPlaceServer.h"
#include "platform/framework/CWinApp.h"
#include "resources/kolvarin/KolvarinIds.h"

#include <commctrl.h>

#include <string>
#include <vector>

namespace {

// The tests run OnIdle on this object by hand and watch its m_pMainWnd, which points to the
// in-place frame while the object is active.
class InPlaceTestApp : public CWinApp {
public:
    InPlaceTestApp() : CWinApp("inplace_tests") {}
};
InPlaceTestApp theApp;

// IUnknown for doubles that live on the test's stack.
template <class I>
class StackObject : public I {
public:
    // Counts but deletes nothing at 0, since a double belongs to the test that declares it.
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }
    // The test's own reference; a balanced run of activation and deactivation ends at 1 again.
    LONG refs = 1;
};

// A double of one of the container's windows: IOleWindow and the
// interfaces of I that it answers for.
template <class I>
class WindowDouble : public StackObject<I> {
public:
    HWND window = nullptr;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        // IUnknown and IOleWindow are common to the frame and the site; anything further is up to
        // Answers().
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleWindow) || Answers(iid)) {
            *out = static_cast<I*>(this);
            this->AddRef();
            return S_OK;
        }
        *out = nullptr;
        // The out pointer is null by now, as COM requires of a failed QueryInterface.
        return E_NOINTERFACE;
    }
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* out) override
    {
        *out = window;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

protected:
    virtual bool Answers(REFIID iid) const = 0;
};

// The container's frame: a top-level window with a menu group of its own
// on each side of the server's.
class FakeFrame : public WindowDouble<IOleInPlaceFrame> {
public:
    // A test sets this to FALSE before it activates, to play a container that refuses room for
    // tools.
    BOOL grantBorder = TRUE;
    std::vector<BORDERWIDTHS> borders;  // each SetBorderSpace; {-1...} for nullptr
    HMENU menu = nullptr;
    HWND menuObjectWindow = nullptr;
    // Only compared by the tests, not called, so no reference is held.
    IOleInPlaceActiveObject* activeObject = nullptr;
    // Made in InsertMenus and destroyed in RemoveMenus, where the handles tell the container's
    // popups from the server's.
    HMENU containerFile = nullptr, containerWindow = nullptr;

    HRESULT STDMETHODCALLTYPE GetBorder(LPRECT border) override
    {
        ::GetClientRect(window, border);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE RequestBorderSpace(LPCBORDERWIDTHS) override
    {
        // Only answers the request; what the server finally sets is recorded by SetBorderSpace.
        return grantBorder ? S_OK : INPLACE_E_NOTOOLSPACE;
    }
    HRESULT STDMETHODCALLTYPE SetBorderSpace(LPCBORDERWIDTHS widths) override
    {
        // Null is a legal argument that differs from four zero widths. It is stored as -1, which
        // no real width has, so that a test can tell the two apart.
        borders.push_back(widths ? *widths : BORDERWIDTHS{-1, -1, -1, -1});
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetActiveObject(IOleInPlaceActiveObject* object, LPCOLESTR) override
    {
        activeObject = object;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE InsertMenus(HMENU shared, LPOLEMENUGROUPWIDTHS widths) override
    {
        containerFile = CreatePopupMenu();
        containerWindow = CreatePopupMenu();
        AppendMenuA(shared, MF_POPUP, reinterpret_cast<UINT_PTR>(containerFile), "&File");
        AppendMenuA(shared, MF_POPUP, reinterpret_cast<UINT_PTR>(containerWindow), "&Window");
        // OLE splits a shared menu bar into six groups: 0, 2 and 4 belong to the container, 1, 3
        // and 5 to the server. File is group 0, Window is group 4 and group 2 stays empty; the odd
        // entries are the server's to fill.
        widths->width[0] = 1;
        widths->width[2] = 0;
        widths->width[4] = 1;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetMenu(HMENU shared, HOLEMENU, HWND objectWindow) override
    {
        // A null menu is stored as it comes, which is how a test sees that the shared menu was
        // taken away.
        menu = shared;
        menuObjectWindow = objectWindow;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE RemoveMenus(HMENU shared) override
    {
        // Goes from the last item down, because removing one shifts the positions after it.
        // RemoveMenu only detaches a popup, so DestroyMenu must follow to free it. The server's
        // popups are left alone, as their owner has to take them out.
        for (int i = GetMenuItemCount(shared) - 1; i >= 0; --i) {
            HMENU popup = GetSubMenu(shared, i);
            if (popup == containerFile || popup == containerWindow) {
                RemoveMenu(shared, static_cast<UINT>(i), MF_BYPOSITION);
                DestroyMenu(popup);
            }
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetStatusText(LPCOLESTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE EnableModeless(BOOL) override { return S_OK; }
    // S_FALSE tells the server that the container has no use for the keystroke.
    HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

protected:
    bool Answers(REFIID iid) const override
    {
        // IOleInPlaceFrame derives from IOleInPlaceUIWindow, so one pointer serves for both.
        return IsEqualIID(iid, IID_IOleInPlaceUIWindow) || IsEqualIID(iid, IID_IOleInPlaceFrame);
    }
};

// The container's site, a child window of its frame; it answers for the
// client site too.
class FakeSite : public WindowDouble<IOleInPlaceSite> {
public:
    // Not owned, and used without a check in GetWindowContext, so it must be set before
    // activation; SetUp does that.
    FakeFrame* frame = nullptr;
    // In the site window's client coordinates: an object 200 wide and 100 high.
    RECT position = {10, 10, 210, 110};
    RECT clip = {0, 0, 400, 300};
    // The notifications in the order they arrived, so a test can check the sequence as well as the
    // calls.
    std::vector<std::string> calls;
    std::vector<RECT> asked;  // OnPosRectChange

    HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override { return Note("OnInPlaceActivate"); }
    HRESULT STDMETHODCALLTYPE OnUIActivate() override { return Note("OnUIActivate"); }
    // Tells the server where it may place itself. The null document window means, by OLE's rules,
    // that the document window is the frame window, so tools are negotiated with the frame alone.
    HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** outFrame, IOleInPlaceUIWindow** doc, LPRECT pos,
                                               LPRECT clipRect, LPOLEINPLACEFRAMEINFO info) override
    {
        // The caller gets a counted reference and has to release it; a test checks that frame.refs
        // is back at 1 after deactivation.
        frame->AddRef();
        *outFrame = frame;
        *doc = nullptr;
        *pos = position;
        *clipRect = clip;
        info->fMDIApp = FALSE;
        info->hwndFrame = frame->window;
        // No table and no entries: the container has no accelerators for the server to honour.
        info->haccel = nullptr;
        info->cAccelEntries = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Scroll(SIZE) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL undoable) override
    {
        // The flag becomes part of the recorded text, so a test can check its value along with the
        // call.
        return Note(undoable ? "OnUIDeactivate(TRUE)" : "OnUIDeactivate(FALSE)");
    }
    HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override { return Note("OnInPlaceDeactivate"); }
    HRESULT STDMETHODCALLTYPE DiscardUndoState() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnPosRectChange(LPCRECT rect) override
    {
        // Only records the wish and moves nothing. A container answers with SetObjectRects, which
        // the drag test calls itself.
        asked.push_back(*rect);
        return S_OK;
    }

protected:
    bool Answers(REFIID iid) const override { return IsEqualIID(iid, IID_IOleInPlaceSite); }

private:
    HRESULT Note(const char* call)
    {
        calls.emplace_back(call);
        return S_OK;
    }
};

// The client site the object is given; its in-place site is the one above.
class FakeClientSite : public StackObject<IOleClientSite> {
public:
    // The site is not owned and must outlive this object; in the fixture it is declared first.
    explicit FakeClientSite(FakeSite* site) : m_site(site) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        // The server gets from its client site to the in-place site this way. The reference then
        // counts on the FakeSite, which is why the tests watch site.refs.
        if (IsEqualIID(iid, IID_IOleInPlaceSite))
            return m_site->QueryInterface(iid, out);
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleClientSite)) {
            *out = static_cast<IOleClientSite*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT STDMETHODCALLTYPE SaveObject() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer**) override { return E_NOINTERFACE; }
    HRESULT STDMETHODCALLTYPE ShowObject() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }

private:
    FakeSite* m_site;
};

// The server document: its in-place side, and a view that ends UI
// activation on the ESC command as the session's view does.
class FakeDocument : public COleRefCounted {
public:
    COleInPlaceServer inPlace{this};

protected:
    // The in-place object stands in as the document's primary interface, and other requests go to
    // the server object.
    IUnknown* GetPrimaryInterface() override { return inPlace.GetInPlaceObject(); }
    IUnknown* GetInterface(REFIID iid) override { return inPlace.GetInterface(iid); }
    // Empty because the document is a member of the fixture and not on the heap; deleting it at
    // the last release would corrupt memory.
    void OnFinalRelease() override {}
};

class TestView : public CWnd {
public:
    // Set in SetUp; OnCancelEdit uses it without a check, so it has to be there before ESC can
    // arrive.
    COleInPlaceServer* server = nullptr;
    int cancels = 0;

protected:
    afx_msg void OnCancelEdit()
    {
        ++cancels;
        // The FALSE reaches the site as OnUIDeactivate(FALSE), which the ESC test looks for.
        server->OnDeactivateUI(FALSE);
    }
    // Its entry in the message map is what matters: a command with a handler is enabled at idle.
    // Cut has no entry here and ends up disabled.
    afx_msg void OnEditCopy() {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestView, CWnd)
    ON_COMMAND(ID_CANCEL_EDIT_SRVR, OnCancelEdit)
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
END_MESSAGE_MAP()

std::string MenuText(HMENU menu, int position)
{
    // Filled with zeros, so a position without text gives an empty string.
    char text[64] = {};
    GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
    return text;
}

RECT RectIn(HWND window, HWND parent)
{
    RECT rect;
    GetWindowRect(window, &rect);
    // A null source window means screen coordinates. The count of 2 treats the RECT as its two
    // corner points and maps both into the parent's client area.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

::testing::AssertionResult SameRect(const RECT& a, const RECT& b)
{
    if (EqualRect(&a, &b))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "{" << a.left << "," << a.top << "," << a.right << "," << a.bottom
                                         << "} != {" << b.left << "," << b.top << "," << b.right << ","
                                         << b.bottom << "}";
}

// Builds a container frame with a site window in it, and a separate home window for the server's
// view. The view starts under home, moves into the in-place frame while the object is active, and
// must be back under home afterwards. Activate() is the common way in; a test then reads what the
// doubles recorded and what the real windows look like.
class InPlaceFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // OLE drag and drop needs a thread set up by OleInitialize, and the in-place frame has a
        // drop target.
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        frame.window = CreateWindowExA(0, "STATIC", "Container", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE,
                                       0, 0, 500, 400, nullptr, nullptr, nullptr, nullptr);
        // The site begins 40 pixels down the frame's client area, so a rectangle measured against
        // the wrong one of the two windows comes out different.
        site.window = CreateWindowExA(0, "STATIC", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 40, 400, 300,
                                      frame.window, nullptr, nullptr, nullptr);
        home = CreateWindowExA(0, "STATIC", "Home", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr, nullptr,
                               nullptr);
        site.frame = &frame;
        // For a child window the menu argument carries the control id, here that of the first
        // pane.
        ASSERT_TRUE(view.CreateEx(0, "STATIC", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, home,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST))));
        view.server = &document.inPlace;
        // Taken when the document already exists and nothing is active yet, so the comparison in
        // TearDown sees only what activation has created.
        liveObjects = COleRefCounted::LiveObjects();
    }
    void TearDown() override
    {
        // Comes first, so that the view is out of the in-place frame before the windows go and the
        // live count can be compared. Some tests have already deactivated by then, so the call
        // must also work on an inactive object.
        document.inPlace.Deactivate();
        EXPECT_EQ(COleRefCounted::LiveObjects(), liveObjects);  // the frame and its drop target are gone
        view.DestroyWindow();
        DestroyWindow(home);
        DestroyWindow(frame.window);
        OleUninitialize();
    }

    // Sends one activation request. With FALSE it stops at the in-place state, and a later call
    // with TRUE takes the same object on to UI activation.
    BOOL Activate(BOOL uiActivate = TRUE)
    {
        COleInPlaceServer::Request request;
        request.clientSite = &clientSite;
        request.uiActivate = uiActivate;
        request.view = &view;
        request.resourceId = IDR_SRVR_INPLACE;
        // The server calls this to make its frame. The object is on the heap and must be gone
        // after deactivation, which TearDown verifies by the live count.
        request.newFrame = [] { return new CInPlaceFrame; };
        request.objectName = "Session A";
        return document.inPlace.Activate(request);
    }
    // Searches the direct children of the container's frame, so null means that no toolbar is
    // there.
    HWND Toolbar() const { return GetDlgItem(frame.window, AFX_IDW_TOOLBAR); }
    // Null when there is no in-place frame or it is of another class, so a test that goes on to
    // use the result checks it first.
    CInPlaceFrame* InPlaceFrame() { return dynamic_cast<CInPlaceFrame*>(document.inPlace.GetInPlaceFrame()); }

    // Members are destroyed in reverse order, so the document goes before the view, the sites and
    // the frame it works with.
    FakeFrame frame;
    FakeSite site;
    FakeClientSite clientSite{&site};
    HWND home = nullptr;
    TestView view;
    FakeDocument document;
    LONG liveObjects = 0;
};

TEST_F(InPlaceFrameTest, UIActivationPutsTheSixEntryToolbarInTheContainersFrameWithinItsBorderSpace)
{
    ASSERT_TRUE(Activate());
    HWND bar = Toolbar();
    ASSERT_NE(bar, nullptr);
    char className[64] = {};
    GetClassNameA(bar, className, sizeof className);
    EXPECT_STREQ(className, TOOLBARCLASSNAMEA);
    EXPECT_TRUE(IsWindowVisible(bar));
    // A separator counts as a button too: five commands and one separator, at index 3 with id 0,
    // make six.
    ASSERT_EQ(SendMessageA(bar, TB_BUTTONCOUNT, 0, 0), 6);
    const int expected[6] = {57635, 57634, 57637, 0, 57664, 57669};
    for (int i = 0; i < 6; ++i) {
        TBBUTTON button = {};
        SendMessageA(bar, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&button));
        EXPECT_EQ(button.idCommand, expected[i]) << "button " << i;
        EXPECT_EQ((button.fsStyle & BTNS_SEP) != 0, i == 3) << "button " << i;
    }
    // The bar lies along the top of the frame's border rectangle, and
    // exactly its height was asked for and set.
    const RECT placed = RectIn(bar, frame.window);
    RECT client;
    GetClientRect(frame.window, &client);
    EXPECT_EQ(placed.top, 0);
    EXPECT_EQ(placed.left, 0);
    EXPECT_EQ(placed.right, client.right);
    ASSERT_FALSE(frame.borders.empty());
    const BORDERWIDTHS& granted = frame.borders.back();
    EXPECT_EQ(granted.top, placed.bottom - placed.top);
    EXPECT_GT(granted.top, 0);
    EXPECT_EQ(granted.left, 0);
    EXPECT_EQ(granted.right, 0);
    EXPECT_EQ(granted.bottom, 0);
    // Its clicks reach the in-place frame, not the container.
    CInPlaceFrame* ipFrame = InPlaceFrame();
    ASSERT_NE(ipFrame, nullptr);
    EXPECT_EQ(ipFrame->ToolBar.m_hWnd, bar);
    // Parent and owner differ here: the window sits in the container's frame, while commands go to
    // the owner, so the owner has to be the in-place frame.
    EXPECT_EQ(ipFrame->ToolBar.GetOwner(), ipFrame);
    EXPECT_EQ(frame.activeObject, document.inPlace.GetInPlaceActiveObject());
    EXPECT_EQ(site.calls, (std::vector<std::string>{"OnInPlaceActivate", "OnUIActivate"}));
}

TEST_F(InPlaceFrameTest, TheIdleUpdateReachesTheToolbarInTheContainersFrameThroughTheView)
{
    ASSERT_TRUE(Activate());
    HWND bar = Toolbar();
    ASSERT_NE(bar, nullptr);
    // The test runs no message loop that could become idle, so the update is started by hand.
    theApp.OnIdle(0);
    // The view answers Copy; nothing answers Cut.
    EXPECT_TRUE(SendMessageA(bar, TB_ISBUTTONENABLED, ID_EDIT_COPY, 0));
    EXPECT_FALSE(SendMessageA(bar, TB_ISBUTTONENABLED, ID_EDIT_CUT, 0));
}

TEST_F(InPlaceFrameTest, TheFrameHoldsTheViewAtTheObjectsPositionInsideTheResizeBar)
{
    ASSERT_TRUE(Activate());
    CInPlaceFrame* ipFrame = InPlaceFrame();
    ASSERT_NE(ipFrame, nullptr);
    EXPECT_EQ(GetParent(ipFrame->m_hWnd), site.window);
    // The resize bar lies outside the object, so the in-place frame is larger than the object by
    // the bar's border on each side while the view keeps the object's exact rectangle.
    RECT around = site.position;
    InflateRect(&around, COleResizeBar::BorderWidth, COleResizeBar::BorderWidth);
    EXPECT_TRUE(SameRect(RectIn(ipFrame->m_hWnd, site.window), around));
    HWND resize = GetDlgItem(ipFrame->m_hWnd, AFX_IDW_RESIZE_BAR);
    ASSERT_EQ(resize, ipFrame->ResizeBar.m_hWnd);
    EXPECT_TRUE(IsWindowVisible(resize));
    EXPECT_TRUE(SameRect(RectIn(resize, site.window), around));
    EXPECT_EQ(GetParent(view.m_hWnd), ipFrame->m_hWnd);
    EXPECT_TRUE(SameRect(RectIn(view.m_hWnd, site.window), site.position));
}

TEST_F(InPlaceFrameTest, TheMenuBarHoldsTheContainersAndTheServersGroupsInTheirOrder)
{
    ASSERT_TRUE(Activate());
    ASSERT_NE(frame.menu, nullptr);
    EXPECT_EQ(frame.menuObjectWindow, InPlaceFrame()->m_hWnd);
    std::vector<std::string> titles;
    for (int i = 0; i < GetMenuItemCount(frame.menu); ++i)
        titles.push_back(MenuText(frame.menu, i));
    EXPECT_EQ(titles, (std::vector<std::string>{"&File", "&Edit", "&Session", "&Macro", "&Window", "&Help"}));
    const OLEMENUGROUPWIDTHS& widths = InPlaceFrame()->GetSharedMenu().GetGroupWidths();
    // File is group 0, Edit 1, Session and Macro 3, Window 4 and Help 5; 1 + 1 + 0 + 2 + 1 + 1
    // makes the six titles above.
    const LONG expected[6] = {1, 1, 0, 2, 1, 1};
    for (int group = 0; group < 6; ++group)
        EXPECT_EQ(widths.width[group], expected[group]) << "group " << group;
}

TEST_F(InPlaceFrameTest, EscapeEndsUIActivationAndTheContainersToolsAndMenuReturn)
{
    ASSERT_TRUE(Activate());
    CInPlaceFrame* ipFrame = InPlaceFrame();
    // Position 1 comes right after the container's File. The handle is kept now because the shared
    // menu cannot be asked for it after ESC.
    HMENU serverMenu = GetSubMenu(frame.menu, 1);  // the in-place menu's Edit popup, lent
    MSG escape = {view.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0x00010001, 0, {}};
    // TRUE means that the frame used up the key; it turned it into the cancel command, which the
    // view counts once.
    EXPECT_TRUE(ipFrame->PreTranslateMessage(&escape));
    EXPECT_EQ(view.cancels, 1);
    EXPECT_FALSE(document.inPlace.IsUIActive());
    // Only the tools and the menu go at this point. The object stays active in place until
    // InPlaceDeactivate below.
    EXPECT_TRUE(document.inPlace.IsInPlaceActive());
    EXPECT_EQ(Toolbar(), nullptr);
    EXPECT_EQ(frame.menu, nullptr);
    EXPECT_EQ(frame.activeObject, nullptr);
    EXPECT_FALSE(IsMenu(serverMenu));  // given back with the in-place menu, which is gone
    EXPECT_FALSE(IsWindowVisible(ipFrame->ResizeBar.m_hWnd));
    EXPECT_EQ(site.calls.back(), "OnUIDeactivate(FALSE)");

    // In-place deactivation gives the view back to its own frame.
    ASSERT_TRUE(SUCCEEDED(document.inPlace.GetInPlaceObject()->InPlaceDeactivate()));
    EXPECT_FALSE(document.inPlace.IsInPlaceActive());
    EXPECT_EQ(GetParent(view.m_hWnd), home);
    EXPECT_EQ(site.calls.back(), "OnInPlaceDeactivate");
    // Back at the starting count: what activation took from the frame and the site has been given
    // back.
    EXPECT_EQ(frame.refs, 1);
    EXPECT_EQ(site.refs, 1);
}

TEST_F(InPlaceFrameTest, AContainerWindowDestroyedWhileActiveLeavesTheViewAndTheMainWindowToTheServer)
{
    // Activation replaces the main window with the in-place frame, so the earlier value is saved
    // to check that it returns.
    CWnd* mainWindow = theApp.m_pMainWnd;
    ASSERT_TRUE(Activate());
    EXPECT_EQ(theApp.m_pMainWnd, InPlaceFrame());
    // Windows destroys child windows along with their parent, and the in-place frame is a child of
    // the site. The view survives only if it is moved out before its turn comes.
    DestroyWindow(site.window);
    EXPECT_FALSE(document.inPlace.IsInPlaceActive());
    EXPECT_EQ(theApp.m_pMainWnd, mainWindow);
    ASSERT_TRUE(IsWindow(view.m_hWnd));
    EXPECT_EQ(GetParent(view.m_hWnd), home);
    HWND window = reinterpret_cast<HWND>(1);
    EXPECT_EQ(document.inPlace.GetInPlaceObject()->GetWindow(&window), E_FAIL);
    // A second deactivation, after the windows are gone, must not release the site again.
    document.inPlace.Deactivate();
    EXPECT_EQ(site.refs, 1);
}

TEST_F(InPlaceFrameTest, AContainerThatRefusesBorderSpaceKeepsItsToolsAndShowsNoBar)
{
    frame.grantBorder = FALSE;
    ASSERT_TRUE(Activate());
    // The toolbar window is still created in the container's frame; the refusal only keeps it
    // hidden.
    ASSERT_NE(Toolbar(), nullptr);
    EXPECT_FALSE(IsWindowVisible(Toolbar()));
    ASSERT_FALSE(frame.borders.empty());
    EXPECT_EQ(frame.borders.back().top, -1);  // SetBorderSpace(nullptr)
}

TEST_F(InPlaceFrameTest, InPlaceActivationAloneShowsNoToolsUntilUIActivation)
{
    ASSERT_TRUE(Activate(FALSE));
    EXPECT_TRUE(document.inPlace.IsInPlaceActive());
    EXPECT_EQ(Toolbar(), nullptr);
    EXPECT_EQ(frame.menu, nullptr);
    EXPECT_FALSE(IsWindowVisible(InPlaceFrame()->ResizeBar.m_hWnd));
    // With no resize bar showing, the frame takes exactly the object's rectangle, without the
    // extra border.
    EXPECT_TRUE(SameRect(RectIn(InPlaceFrame()->m_hWnd, site.window), site.position));
    ASSERT_TRUE(Activate(TRUE));
    EXPECT_NE(Toolbar(), nullptr);
    // OnInPlaceActivate appears once, since the second request continues from the in-place state
    // and does not start over.
    EXPECT_EQ(site.calls, (std::vector<std::string>{"OnInPlaceActivate", "OnUIActivate"}));
}

TEST_F(InPlaceFrameTest, DraggingTheBottomRightHandleAsksTheContainerForTheNewSize)
{
    ASSERT_TRUE(Activate());
    HWND resize = InPlaceFrame()->ResizeBar.m_hWnd;
    RECT client;
    GetClientRect(resize, &client);
    // Two pixels in from the corner, which lies on the bottom-right handle.
    const POINT grab = {client.right - 2, client.bottom - 2};
    SendMessageA(resize, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(grab.x, grab.y));
    SendMessageA(resize, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(grab.x + 15, grab.y + 5));
    // The release is further from the grab point than the last move, 30 and 20 against 15 and 5.
    // The release point decides: 210 + 30 = 240 and 110 + 20 = 130.
    SendMessageA(resize, WM_LBUTTONUP, 0, MAKELPARAM(grab.x + 30, grab.y + 20));
    // The whole drag makes one request, so moving the mouse alone asks for nothing.
    ASSERT_EQ(site.asked.size(), 1u);
    EXPECT_TRUE(SameRect(site.asked[0], RECT{10, 10, 240, 130}));
    // The container answers with the new rectangles.
    const RECT position = site.asked[0];
    // FakeSite has moved nothing so far; the view follows only when these rectangles arrive.
    ASSERT_TRUE(SUCCEEDED(document.inPlace.GetInPlaceObject()->SetObjectRects(&position, &site.clip)));
    EXPECT_TRUE(SameRect(RectIn(view.m_hWnd, site.window), position));
}

TEST_F(InPlaceFrameTest, ObjectRectsBeforeActivationAreRefused)
{
    const RECT rect = {0, 0, 10, 10};
    EXPECT_EQ(document.inPlace.GetInPlaceObject()->SetObjectRects(&rect, &rect), OLE_E_NOT_INPLACEACTIVE);
    // A start value other than null shows that the failing GetWindow clears the pointer itself.
    HWND window = reinterpret_cast<HWND>(1);
    EXPECT_EQ(document.inPlace.GetInPlaceObject()->GetWindow(&window), E_FAIL);
    EXPECT_EQ(window, nullptr);
}

// A point to hit-test, the handle expected there, a drag offset and the rectangle that the drag
// must give.
struct HandleCase {
    POINT point;
    COleResizeBar::Handle handle;
    POINT offset;
    RECT resized;
};

TEST(ResizeBarHandles, EachHandleMovesItsOwnEdgesAndNeverBelowTheBorders)
{
    const RECT client = {0, 0, 100, 60};
    const int w = COleResizeBar::BorderWidth;
    // An edge handle ignores the other axis: Top dragged by {5, -6} changes only the top. The
    // offsets of 500 run into the smallest size, 2 * w + 1, which is both borders and one pixel,
    // measured from the edge that stays put; for Left that is the right edge at 100. The point
    // {20, 1} lies on the border between two handles and hits none.
    const HandleCase cases[] = {
        {{1, 1}, COleResizeBar::TopLeft, {5, 6}, {5, 6, 100, 60}},
        {{50, 2}, COleResizeBar::Top, {5, -6}, {0, -6, 100, 60}},
        {{98, 1}, COleResizeBar::TopRight, {5, 6}, {0, 6, 105, 60}},
        {{98, 30}, COleResizeBar::Right, {-500, 0}, {0, 0, 2 * w + 1, 60}},
        {{98, 58}, COleResizeBar::BottomRight, {10, 20}, {0, 0, 110, 80}},
        {{50, 58}, COleResizeBar::Bottom, {3, -500}, {0, 0, 100, 2 * w + 1}},
        {{1, 58}, COleResizeBar::BottomLeft, {-4, 4}, {-4, 0, 100, 64}},
        {{2, 30}, COleResizeBar::Left, {500, 9}, {100 - 2 * w - 1, 0, 100, 60}},
        {{50, 30}, COleResizeBar::None, {1, 1}, {0, 0, 100, 60}},
        {{20, 1}, COleResizeBar::None, {1, 1}, {0, 0, 100, 60}},
    };
    for (const HandleCase& c : cases) {
        EXPECT_EQ(COleResizeBar::HitTest(client, c.point), c.handle) << c.point.x << "," << c.point.y;
        EXPECT_TRUE(SameRect(COleResizeBar::Resize(client, c.handle, c.offset), c.resized)) << "handle " << c.handle;
    }
}

}  // namespace
