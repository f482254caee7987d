/*
 * Runs a top-level frame window from creation to its own deletion. Creation loads the resources,
 * makes the window and lets OnCreateClient build the client pane; each resize then places the
 * control bars and gives the pane the space left over. Commands and the queries that enable menu
 * items take one route: active view, frame, application. Status-bar prompts and tool tips share
 * one string resource per command, split at the newline. The frame refers to its view and bars
 * without owning them, and deletes itself once its window is gone.
 */
#include "platform/framework/CFrameWnd.h"

#include "platform/framework/AfxGlobals.h"
#include "platform/framework/CCmdUI.h"
#include "platform/framework/CControlBar.h"
#include "platform/framework/CWinApp.h"

#include <algorithm>
#include <iterator>

// Create looks at the left value to recognise this default, so the zeros in right and bottom are
// not used as a size.
const RECT CFrameWnd::rectDefault = {static_cast<LONG>(CW_USEDEFAULT), static_cast<LONG>(CW_USEDEFAULT), 0, 0};

// The ranges are inclusive and need their first id to be the lowest. The toolbar and status bar
// commands use the bar's own window id, which is how their handlers find the bar.
BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_INITMENUPOPUP()
    ON_WM_MENUSELECT()
    ON_MESSAGE(WM_EXITMENULOOP, OnExitMenuLoop)
    ON_MESSAGE(WM_ENTERIDLE, OnEnterIdle)
    ON_NOTIFY_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
    ON_NOTIFY_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipTextW)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
    ON_COMMAND_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, OnBarCheck)
    ON_UPDATE_COMMAND_UI_RANGE(ID_INDICATOR_CAPS, ID_INDICATOR_SCRL, OnUpdateKeyIndicator)
    ON_MESSAGE(WM_DROPFILES, OnDropFiles)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() = default;

void CFrameWnd::OnSetFocus(CWnd* old)
{
    // The view's window may already be destroyed while the pointer is still set, so the handle is
    // checked before the focus moves.
    if (m_pViewActive && m_pViewActive->m_hWnd && ::IsWindow(m_pViewActive->m_hWnd))
        ::SetFocus(m_pViewActive->m_hWnd);
    else
        CWnd::OnSetFocus(old);
}

CFrameWnd::~CFrameWnd()
{
    // The bars are not deleted here and may outlive the frame, so their pointers back to it are
    // cleared.
    for (CControlBar* bar : m_controlBars)
        bar->m_pFrame = nullptr;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD style, CWnd* parent, CCreateContext* context)
{
    LPCSTR name = MAKEINTRESOURCEA(nIDResource);
    CString title;
    // A string "Editor\nUntitled" gives the title "Editor"; without a newline the whole string is
    // used.
    if (title.LoadString(nIDResource)) {
        const int newline = title.Find('\n');
        m_strTitle = newline >= 0 ? title.Left(newline) : title;
    }
    HINSTANCE iconModule = AfxFindResourceHandle(name, reinterpret_cast<LPCSTR>(RT_GROUP_ICON));
    // Loaded before the window is created, because PreCreateWindow puts m_hIcon into the window
    // class.
    m_hIcon = LoadIconA(iconModule, name);
    HINSTANCE accelModule = AfxFindResourceHandle(name, reinterpret_cast<LPCSTR>(RT_ACCELERATOR));
    // Accelerators and menu are optional: without the resource the handle stays null and the frame
    // is still created.
    if (FindResourceA(accelModule, name, reinterpret_cast<LPCSTR>(RT_ACCELERATOR)))
        m_hAccelTable = LoadAcceleratorsA(accelModule, name);
    HINSTANCE menuModule = AfxFindResourceHandle(name, reinterpret_cast<LPCSTR>(RT_MENU));
    MenuHandle menu;
    if (FindResourceA(menuModule, name, reinterpret_cast<LPCSTR>(RT_MENU)))
        menu.Reset(LoadMenuA(menuModule, name));
    // Set before CreateEx, since the window already receives messages during its creation. The
    // local handle object still owns the menu until KeepMenuIfWindowMade decides. FWS_ADDTOTITLE
    // is the framework's own flag and is removed from the style passed to Windows.
    m_hMenuDefault = menu.Get();
    const BOOL created = CreateEx(0, nullptr, m_strTitle, style & ~FWS_ADDTOTITLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, parent ? parent->m_hWnd : nullptr, menu.Get(), context);
    return KeepMenuIfWindowMade(created, menu);
}

BOOL CFrameWnd::KeepMenuIfWindowMade(BOOL created, MenuHandle& menu)
{
    // A window that was made owns its menu and destroys it; when it failed
    // during its creation this object may be gone with it. A window that was
    // never made leaves the menu to us.
    if (created || AfxCreateMadeWindow()) {
        // Touches only the caller's local object and no member, as the frame may already be
        // deleted.
        menu.Release();
        return created;
    }
    // The caller's handle object destroys the menu when it returns, so the copy here must not stay
    // behind.
    m_hMenuDefault = nullptr;
    return FALSE;
}

BOOL CFrameWnd::Create(LPCSTR className, LPCSTR title, DWORD style, const RECT& rect, CWnd* parent, LPCSTR menuName,
                       DWORD exStyle, CCreateContext* context)
{
    m_strTitle = title;
    MenuHandle menu;
    if (menuName) {
        HINSTANCE module = AfxFindResourceHandle(menuName, reinterpret_cast<LPCSTR>(RT_MENU));
        menu.Reset(LoadMenuA(module, menuName));
        // A menu that was asked for but cannot be loaded fails the call before any window exists.
        if (!menu)
            return FALSE;
    }
    m_hMenuDefault = menu.Get();
    // A default left edge makes both sizes default. Otherwise they are differences: left 10, top
    // 20, right 410, bottom 320 gives 400 by 300.
    const int width = rect.left == static_cast<LONG>(CW_USEDEFAULT) ? CW_USEDEFAULT : rect.right - rect.left;
    const int height = rect.left == static_cast<LONG>(CW_USEDEFAULT) ? CW_USEDEFAULT : rect.bottom - rect.top;
    const BOOL created = CreateEx(exStyle, className, title, style, rect.left, rect.top, width, height,
                                  parent ? parent->m_hWnd : nullptr, menu.Get(), context);
    return KeepMenuIfWindowMade(created, menu);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCTA& cs)
{
    // A class name given by the caller is kept. FALSE is returned when there was none and
    // registering one failed.
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, LoadCursorA(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), m_hIcon);
    return cs.lpszClass != nullptr;
}

void CFrameWnd::PostNcDestroy()
{
    // The window's last step, so nothing may use the frame afterwards. It is also why a frame must
    // be allocated with new.
    delete this;
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    // -1 lets the frame choose: a minimized window is restored, any other is shown as it is.
    if (nCmdShow == -1)
        nCmdShow = IsIconic(m_hWnd) ? SW_RESTORE : SW_SHOW;
    ShowWindow(nCmdShow);
    BringWindowToTop(m_hWnd);
}

int CFrameWnd::OnCreate(LPCREATESTRUCTA cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    // The creation context travels as the window's create parameter. Returning -1 makes Windows
    // destroy the window and the creation fail.
    return OnCreateClient(cs, static_cast<CCreateContext*>(cs->lpCreateParams)) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCTA, CCreateContext*)
{
    return TRUE;
}

void CFrameWnd::OnClose()
{
    DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
    // Cleared first, so that commands and focus changes arriving during the teardown no longer go
    // to the view.
    m_pViewActive = nullptr;
    // The window destroys the menu it has; a menu lent to it (an embedded
    // document's) stays with its owner, and the frame's own goes.
    if (m_hMenuDefault && ::GetMenu(m_hWnd) != m_hMenuDefault)
        ::SetMenu(m_hWnd, m_hMenuDefault);
    Default();
}

void CFrameWnd::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // A minimized window has no useful client area, and laying out in it would squash the pane to
    // nothing.
    if (type != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::RecalcLayout(BOOL)
{
    if (!m_hWnd)
        return;
    RECT remaining;
    GetClientRect(&remaining);
    // PlaceControlBars cuts the bars' space out of the rectangle. With a client height of 300 and
    // bars taking 48, the pane gets 252; with a height of 30 the result would be -18, so it is
    // raised to 0.
    PlaceControlBars(remaining);
    if (HWND pane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST))
        ::MoveWindow(pane, remaining.left, remaining.top, std::max<LONG>(remaining.right - remaining.left, 0),
                     std::max<LONG>(remaining.bottom - remaining.top, 0), TRUE);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* handlerInfo)
{
    // The first TRUE ends the search, so a view's handler takes precedence over the frame's, and
    // the frame's over the application's.
    if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, handlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, handlerInfo))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pExtra, handlerInfo);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* msg)
{
    // TRUE means the key became a command and must not be dispatched as ordinary input too.
    if (m_hAccelTable && msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST)
        return TranslateAcceleratorA(m_hWnd, m_hAccelTable, msg) != 0;
    return FALSE;
}

void CFrameWnd::OnInitMenuPopup(HMENU popup, UINT, BOOL sysMenu)
{
    if (sysMenu)
        return;
    CCmdUI state;
    state.m_hMenu = popup;
    state.m_nIndexMax = static_cast<UINT>(GetMenuItemCount(popup));
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = GetMenuItemID(popup, static_cast<int>(state.m_nIndex));
        if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1))
            continue;  // separators and submenus
        // Items with ids from 0xF000 up are still updated, but are not disabled for lack of a
        // handler.
        state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
    }
}

void CFrameWnd::OnMenuSelect(UINT itemId, UINT flags, HMENU menu)
{
    // Windows sends these two values when the menu closes. Submenus, separators and system menu
    // items match neither branch and leave the text as it was.
    if (flags == 0xFFFF && !menu)
        SetMessageText(AFX_IDS_IDLEMESSAGE);
    else if (!(flags & (MF_POPUP | MF_SEPARATOR | MF_SYSMENU)))
        SetMessageText(itemId);
}

LRESULT CFrameWnd::OnExitMenuLoop(WPARAM, LPARAM)
{
    SetMessageText(AFX_IDS_IDLEMESSAGE);
    return Default();
}

LRESULT CFrameWnd::OnEnterIdle(WPARAM wParam, LPARAM)
{
    // A dialog box of ours runs its own loop: the bars keep following the
    // commands' state meanwhile, as at the application's idle time.
    if (wParam == MSGF_DIALOGBOX)
        SendMessageToDescendants(AfxIdleUpdateCmdUIMessage(), TRUE, 0, TRUE);
    return Default();
}

CString CFrameWnd::ToolTipText(const NMHDR* header, UINT flags) const
{
    // A tool that is a window of its own sends its handle in idFrom, so the id has to be read from
    // that window. With the string "Save the document\nSave" the tip is "Save"; without a newline
    // there is no tip.
    UINT id = static_cast<UINT>(header->idFrom);
    if (flags & TTF_IDISHWND)
        id = static_cast<UINT>(::GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom)));
    CString prompt;
    if (!id || !prompt.LoadString(id))
        return CString();
    const int newline = prompt.Find('\n');
    return newline >= 0 ? prompt.Mid(newline + 1) : CString();
}

void CFrameWnd::OnToolTipText(UINT, NMHDR* header, LRESULT* result)
{
    auto tip = reinterpret_cast<NMTTDISPINFOA*>(header);
    lstrcpynA(tip->szText, ToolTipText(header, tip->uFlags), sizeof tip->szText);
    *result = 0;
}

void CFrameWnd::OnToolTipTextW(UINT, NMHDR* header, LRESULT* result)
{
    auto tip = reinterpret_cast<NMTTDISPINFOW*>(header);
    const CString text = ToolTipText(header, tip->uFlags);
    // The conversion fails when the text does not fit and may then leave no terminator. The first
    // zero covers a conversion that writes nothing, the last one a buffer filled to its end.
    tip->szText[0] = L'\0';
    MultiByteToWideChar(CP_ACP, 0, text, -1, tip->szText, static_cast<int>(std::size(tip->szText)));
    tip->szText[std::size(tip->szText) - 1] = L'\0';
    *result = 0;
}

void CFrameWnd::SetMessageText(LPCSTR text)
{
    if (CWnd* bar = GetMessageBar())
        bar->SetWindowText(text);
}

void CFrameWnd::SetMessageText(UINT id)
{
    // Id 0 leaves the prompt empty, which clears the bar. The final call picks the text overload,
    // as a CString converts to LPCSTR.
    CString prompt;
    if (id && prompt.LoadString(id)) {
        const int newline = prompt.Find('\n');
        if (newline >= 0)
            prompt = prompt.Left(newline);
    }
    SetMessageText(prompt);
}

CWnd* CFrameWnd::GetMessageBar() const
{
    return GetControlBar(AFX_IDW_STATUS_BAR);
}

CControlBar* CFrameWnd::GetControlBar(UINT id) const
{
    for (CControlBar* bar : m_controlBars) {
        // A bar whose window is not created yet has no id to compare, so it is skipped.
        if (bar->m_hWnd && static_cast<UINT>(bar->GetDlgCtrlID()) == id)
            return bar;
    }
    return nullptr;
}

void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show, BOOL delay)
{
    if (!bar || !bar->m_hWnd)
        return;
    // SW_SHOWNA shows the bar without activating it, so the user's focus stays where it is. A
    // floating bar's popup has to follow, or an empty frame would remain on screen.
    bar->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
    if (CWnd* floating = bar->GetFloatingFrame())
        floating->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
    // A caller that passes delay must call RecalcLayout itself, for instance once after changing
    // several bars.
    if (!delay)
        RecalcLayout();
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* cmdUI)
{
    CControlBar* bar = GetControlBar(cmdUI->m_nID);
    cmdUI->Enable(bar != nullptr);
    cmdUI->SetCheck(bar && bar->IsWindowVisible());
}

void CFrameWnd::OnBarCheck(UINT id)
{
    if (CControlBar* bar = GetControlBar(id))
        ShowControlBar(bar, !bar->IsWindowVisible());
}

void CFrameWnd::AddControlBar(CControlBar* bar)
{
    // Adding a bar twice has no effect; a second entry would have the same bar handled twice.
    if (std::find(m_controlBars.begin(), m_controlBars.end(), bar) == m_controlBars.end())
        m_controlBars.push_back(bar);
}

void CFrameWnd::RemoveControlBar(CControlBar* bar)
{
    m_controlBars.erase(std::remove(m_controlBars.begin(), m_controlBars.end(), bar), m_controlBars.end());
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* cmdUI)
{
    const int key = cmdUI->m_nID == ID_INDICATOR_CAPS  ? VK_CAPITAL
                    : cmdUI->m_nID == ID_INDICATOR_NUM ? VK_NUMLOCK
                                                       : VK_SCROLL;
    // The low bit of GetKeyState is the toggle state and the high bit says whether the key is
    // down. The mask keeps only the first, so holding a key does not light its indicator.
    cmdUI->Enable(GetKeyState(key) & 1);
}
