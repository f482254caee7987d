/*
 * Ties C++ objects to window handles and carries window messages to them. CreateEx arms a hook
 * that binds the new window, SubclassWindow binds an existing one; either way a process-wide map
 * then leads from the handle to the object. WindowProc offers a message to OnWndMsg, which sorts
 * out commands, notifications and owner-draw before the message map, and passes what is left to
 * the procedure the window had earlier. FinishNcDestroy undoes the binding. Handles without a
 * bound object get temporary per-thread wrappers, which last until DeleteTempMap or until the
 * handle is bound.
 */
#include "platform/framework/CWnd.h"

#include "platform/framework/AfxGlobals.h"
#include "platform/framework/CCmdUI.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CWinApp.h"

#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace {

// The object bound to each window. Every message looks its window up here; a
// window property would serve too, but under Wine each property look-up is a
// round trip to the window server. Built on first use and never destroyed,
// so that a window unbound during the program's exit still finds it.
class PermanentMap {
public:
    static PermanentMap& Get()
    {
        static PermanentMap* const map = new PermanentMap;
        return *map;
    }
    // The lock covers the look-up only; it does not keep the returned object alive.
    CWnd* Find(HWND wnd)
    {
        std::lock_guard<std::mutex> hold(m_lock);
        const auto found = m_objects.find(wnd);
        return found == m_objects.end() ? nullptr : found->second;
    }
    // Replaces an earlier entry for the same handle, as Windows may reuse handle values.
    void Set(HWND wnd, CWnd* object)
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_objects[wnd] = object;
    }
    void Remove(HWND wnd)
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_objects.erase(wnd);
    }

private:
    std::mutex m_lock;
    std::unordered_map<HWND, CWnd*> m_objects;
};

// Per thread, so it needs no lock. Clearing it deletes the wrappers but no windows, because the
// destructor returns early for temporary objects.
thread_local std::map<HWND, std::unique_ptr<CWnd>> t_tempMap;
thread_local bool t_createMadeWindow = false;

// Finds out whether a command is enabled without touching any item.
class CTestCmdUI : public CCmdUI {
public:
    void Enable(BOOL on) override
    {
        m_bEnabled = on;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCSTR) override {}

    // Starts as TRUE, so a command without an update handler counts as enabled.
    BOOL m_bEnabled = TRUE;
};

}  // namespace

BOOL AfxCreateMadeWindow()
{
    return t_createMadeWindow;
}

CWnd* CWndFromHandle(HWND wnd)
{
    return CWnd::FromHandle(wnd);
}

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::CWnd() = default;

// A window the framework created dies with its object; a subclassed one lives on with its former
// procedure restored.
CWnd::~CWnd()
{
    if (m_bTemporary || !m_hWnd)
        return;
    // Both values are copied first because Unbind clears them.
    HWND wnd = m_hWnd;
    const bool created = m_bCreated;
    Unbind();  // no message may reach a half-destroyed object
    if (created && ::IsWindow(wnd))
        ::DestroyWindow(wnd);
}

CWnd* CWnd::FromHandlePermanent(HWND wnd)
{
    return wnd ? PermanentMap::Get().Find(wnd) : nullptr;
}

CWnd* CWnd::FromHandle(HWND wnd)
{
    if (!wnd)
        return nullptr;
    if (CWnd* permanent = FromHandlePermanent(wnd))
        return permanent;
    // Repeated calls for one handle give the same wrapper until the map is cleared, so callers
    // must not keep the pointer longer.
    std::unique_ptr<CWnd>& temp = t_tempMap[wnd];
    if (!temp) {
        temp = std::make_unique<CWnd>();
        temp->m_hWnd = wnd;
        temp->m_bTemporary = true;
    }
    return temp.get();
}

void CWnd::DeleteTempMap()
{
    t_tempMap.clear();
}

// Leaves m_bCreated alone, so a window that was merely subclassed is not destroyed with the
// object.
void CWnd::Bind(HWND wnd)
{
    m_hWnd = wnd;
    // The map entry comes before the procedure swap, so that AfxWndProc can find the object from
    // its first message on.
    PermanentMap::Get().Set(wnd, this);
    auto previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    // If the window already used AfxWndProc, keeping that as the former procedure would make
    // DefWindowProc call back into it without end; null selects the system default instead.
    m_pfnSuper = previous == &AfxWndProc ? nullptr : previous;
    t_tempMap.erase(wnd);
}

// A repeated call does nothing, since the first one clears m_hWnd.
void CWnd::Unbind()
{
    if (!m_hWnd)
        return;
    PermanentMap::Get().Remove(m_hWnd);
    if (m_pfnSuper)
        SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    m_hWnd = nullptr;
    m_bCreated = false;
}

void CWnd::FinishNcDestroy()
{
    CWinApp* app = AfxGetApp();
    // Losing the main window ends the program: the posted WM_QUIT stops the message loop.
    if (app && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        PostQuitMessage(0);
    }
    // Unbinding comes first so that a destructor run from PostNcDestroy finds no window to
    // destroy. PostNcDestroy comes last because the object may delete itself there, and no member
    // may be touched afterwards.
    Unbind();
    PostNcDestroy();
}

void CWnd::PostNcDestroy() {}

// Turns the rectangle's corners into a size: left 10 and right 110 give a width of 100. For a
// child window the menu argument carries the control id.
BOOL CWnd::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  LPVOID createParam)
{
    return CreateEx(0, className, windowName, style | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), createParam);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menuOrId, LPVOID createParam)
{
    CREATESTRUCTA cs = {};
    cs.dwExStyle = exStyle;
    cs.lpszClass = className;
    cs.lpszName = windowName;
    cs.style = style;
    cs.x = x;
    cs.y = y;
    cs.cx = width;
    cs.cy = height;
    cs.hwndParent = parent;
    cs.hMenu = menuOrId;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = createParam;
    // Reset before PreCreateWindow, so that a refusal there is not taken for a window that was
    // made.
    t_createMadeWindow = false;
    if (!PreCreateWindow(cs))
        return FALSE;
    // Armed only once PreCreateWindow has agreed, so a refusal leaves no hook behind. The creation
    // below uses cs, including whatever PreCreateWindow changed.
    AfxHookWindowCreate(this);
    HWND wnd = CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy,
                               cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // Saved at once, as unhooking may overwrite the error the caller wants to read.
    const DWORD error = GetLastError();
    t_createMadeWindow = AfxUnhookWindowCreate() != FALSE;
    SetLastError(error);
    // When WM_CREATE failed the window is gone and the object may be too.
    return wnd != nullptr;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCTA& cs)
{
    // Without a class name a default class is registered. A system colour used as a class brush
    // must be given as its index plus one.
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, LoadCursorA(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    return cs.lpszClass != nullptr;
}

BOOL CWnd::DestroyWindow()
{
    return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE;
}

BOOL CWnd::SubclassWindow(HWND wnd)
{
    // Keeps the pairing one to one: refuses a null handle, an object that already has a window and
    // a window that already has an object.
    if (!wnd || m_hWnd || FromHandlePermanent(wnd))
        return FALSE;
    Bind(wnd);
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    HWND control = parent ? ::GetDlgItem(parent->m_hWnd, static_cast<int>(id)) : nullptr;
    return SubclassWindow(control);
}

HWND CWnd::UnsubclassWindow()
{
    HWND wnd = m_hWnd;
    Unbind();
    return wnd;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *result = 0;
        return TRUE;
    }
    // OnNotify reads the header through lParam, so a null one is left to the default processing.
    if (message == WM_NOTIFY)
        return lParam != 0 && OnNotify(wParam, lParam, result);
    // The control's own object is asked before this window's map, which sees an owner-draw message
    // only if the control declines.
    if (AfxReflectOwnerDraw(this, message, wParam, lParam, result))
        return TRUE;
    const MessageMapEntry* entry = FindMessageEntry(message);
    if (!entry)
        return FALSE;
    *result = entry->invoke(this, MessageArgs{message, wParam, lParam, 0, nullptr});
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    int code = HIWORD(wParam);
    // lParam is the control's handle, and zero for menus and accelerators. An accelerator with
    // wParam 0x000103E9 gives id 1001 and code 1, which CN_COMMAND replaces.
    if (lParam == 0) {
        // A menu item or an accelerator: a command that is disabled right
        // now must not run, however it arrived.
        code = CN_COMMAND;
        CTestCmdUI state;
        state.m_nID = id;
        OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr);
        // TRUE marks the disabled command as handled, so it does not reach the default processing
        // either.
        if (!state.m_bEnabled)
            return TRUE;
    }
    return OnCmdMsg(id, code, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result)
{
    auto header = reinterpret_cast<NMHDR*>(lParam);
    const MessageMapEntry* entry = FindNotifyEntry(header->code, static_cast<UINT>(header->idFrom));
    if (!entry)
        return FALSE;
    *result =
        entry->invoke(this, MessageArgs{WM_NOTIFY, header->idFrom, lParam, static_cast<UINT>(header->idFrom), nullptr});
    return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // CallWindowProcA is required because the stored value may be a special handle rather than a
    // callable address.
    if (m_pfnSuper)
        return CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    // Works from the message recorded for this thread, so changes a handler makes to its own
    // parameters have no effect here.
    const MSG& msg = AfxGetCurrentMessage();
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

LRESULT CWnd::ProcessWndProcException(const CString& what, const MSG& msg)
{
    if (CWinApp* app = AfxGetApp())
        app->ReportFailure(what);
    else
        OutputDebugStringA(what + "\n");
    // For WM_CREATE, -1 makes the system destroy the window and the creation fail.
    return msg.message == WM_CREATE ? -1 : 0;
}

BOOL CWnd::WalkPreTranslateTree(HWND stop, MSG* msg)
{
    for (HWND wnd = msg->hwnd; wnd; wnd = ::GetParent(wnd)) {
        CWnd* object = FromHandlePermanent(wnd);
        if (object && object->PreTranslateMessage(msg))
            return TRUE;
        // Tested after the offer, so stop itself is asked too. The walk ends at the first window
        // that is not a child, since GetParent would go on from a popup to its owner.
        if (wnd == stop || !(GetWindowLongA(wnd, GWL_STYLE) & WS_CHILD))
            break;
    }
    return FALSE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessageA(m_hWnd, message, wParam, lParam);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep) const
{
    for (HWND child = ::GetTopWindow(m_hWnd); child; child = ::GetNextWindow(child, GW_HWNDNEXT)) {
        ::SendMessageA(child, message, wParam, lParam);
        // The child has already had the message, so parents receive it before their descendants.
        // FromHandle also covers children that have no bound object.
        if (deep && ::GetTopWindow(child)) {
            CWnd* object = FromHandle(child);
            object->SendMessageToDescendants(message, wParam, lParam, TRUE);
        }
    }
}

void CWnd::SetWindowText(LPCSTR text)
{
    ::SetWindowTextA(m_hWnd, text);
}

int CWnd::GetWindowText(LPSTR buffer, int max) const
{
    return ::GetWindowTextA(m_hWnd, buffer, max);
}

void CWnd::GetWindowText(CString& text) const
{
    // One more than the length leaves room for the terminator. The reported length may exceed the
    // real one, and ReleaseBuffer then trims the string.
    const int length = ::GetWindowTextLengthA(m_hWnd);
    ::GetWindowTextA(m_hWnd, text.GetBufferSetLength(length + 1), length + 1);
    text.ReleaseBuffer();
}

int CWnd::GetWindowTextLength() const
{
    return ::GetWindowTextLengthA(m_hWnd);
}

BOOL CWnd::ShowWindow(int show)
{
    return ::ShowWindow(m_hWnd, show);
}

void CWnd::UpdateWindow()
{
    ::UpdateWindow(m_hWnd);
}

BOOL CWnd::EnableWindow(BOOL enable)
{
    return ::EnableWindow(m_hWnd, enable);
}

BOOL CWnd::IsWindowEnabled() const
{
    return ::IsWindowEnabled(m_hWnd);
}

BOOL CWnd::IsWindowVisible() const
{
    return ::IsWindowVisible(m_hWnd);
}

void CWnd::Invalidate(BOOL erase)
{
    ::InvalidateRect(m_hWnd, nullptr, erase);
}

void CWnd::InvalidateRect(const RECT* rect, BOOL erase)
{
    ::InvalidateRect(m_hWnd, rect, erase);
}

void CWnd::GetClientRect(LPRECT rect) const
{
    ::GetClientRect(m_hWnd, rect);
}

void CWnd::GetWindowRect(LPRECT rect) const
{
    ::GetWindowRect(m_hWnd, rect);
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

void CWnd::MoveWindow(const RECT& rect, BOOL repaint)
{
    MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
}

BOOL CWnd::SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    return ::SetWindowPos(m_hWnd, insertAfter, x, y, cx, cy, flags);
}

void CWnd::CenterWindow(CWnd* alternateOwner)
{
    HWND owner = alternateOwner ? alternateOwner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
    RECT area;
    // A hidden or minimised owner gives no useful position, so the desktop's work area is used
    // instead.
    if (owner && ::IsWindowVisible(owner) && !::IsIconic(owner))
        ::GetWindowRect(owner, &area);
    else
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    RECT self;
    ::GetWindowRect(m_hWnd, &self);
    const int width = self.right - self.left, height = self.bottom - self.top;
    // With an area from 100 to 500 and a width of 200, x is (100 + 500 - 200) / 2 = 200.
    int x = (area.left + area.right - width) / 2, y = (area.top + area.bottom - height) / 2;
    // The result is in screen coordinates, but a child is placed relative to its parent's client
    // area.
    if (GetStyle() & WS_CHILD) {
        POINT origin = {x, y};
        ::ScreenToClient(::GetParent(m_hWnd), &origin);
        x = origin.x;
        y = origin.y;
    }
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc)
{
    return ::SetTimer(m_hWnd, id, elapse, proc);
}

BOOL CWnd::KillTimer(UINT_PTR id)
{
    return ::KillTimer(m_hWnd, id);
}

CWnd* CWnd::SetFocus()
{
    return FromHandle(::SetFocus(m_hWnd));
}

CWnd* CWnd::GetFocus()
{
    return FromHandle(::GetFocus());
}

CWnd* CWnd::GetParent() const
{
    return FromHandle(::GetParent(m_hWnd));
}

// Starts above this window, so a frame never finds itself. Unbound ancestors are skipped, and
// since GetParent yields a popup's owner, a dialog can reach the frame that owns it.
CFrameWnd* CWnd::GetParentFrame() const
{
    for (HWND wnd = ::GetParent(m_hWnd); wnd; wnd = ::GetParent(wnd)) {
        if (auto frame = dynamic_cast<CFrameWnd*>(FromHandlePermanent(wnd)))
            return frame;
    }
    return nullptr;
}

DWORD CWnd::GetStyle() const
{
    return static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_STYLE));
}

DWORD CWnd::GetExStyle() const
{
    return static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_EXSTYLE));
}

HMENU CWnd::GetMenu() const
{
    return ::GetMenu(m_hWnd);
}

BOOL CWnd::SetMenu(HMENU menu)
{
    return ::SetMenu(m_hWnd, menu);
}

void CWnd::DrawMenuBar()
{
    ::DrawMenuBar(m_hWnd);
}

CWnd* CWnd::GetDlgItem(int id) const
{
    return FromHandle(::GetDlgItem(m_hWnd, id));
}

int CWnd::GetDlgCtrlID() const
{
    return ::GetDlgCtrlID(m_hWnd);
}

void CWnd::SetDlgItemText(int id, LPCSTR text)
{
    ::SetDlgItemTextA(m_hWnd, id, text);
}

int CWnd::GetDlgItemText(int id, CString& text) const
{
    // Emptied first, so a missing control leaves no old text behind; 0 can mean either a missing
    // control or an empty one.
    text.Empty();
    HWND item = ::GetDlgItem(m_hWnd, id);
    if (!item)
        return 0;
    FromHandle(item)->GetWindowText(text);
    return text.GetLength();
}

UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const
{
    return ::GetDlgItemInt(m_hWnd, id, translated, isSigned);
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned)
{
    ::SetDlgItemInt(m_hWnd, id, value, isSigned);
}

void CWnd::CheckDlgButton(int id, UINT check)
{
    ::CheckDlgButton(m_hWnd, id, check);
}

UINT CWnd::IsDlgButtonChecked(int id) const
{
    return ::IsDlgButtonChecked(m_hWnd, id);
}

// This handler and those below ignore their arguments, because Default takes the message from the
// thread's record.
int CWnd::OnCreate(LPCREATESTRUCTA)
{
    return static_cast<int>(Default());
}

void CWnd::OnDestroy()
{
    Default();
}

// The system's default for WM_CLOSE destroys the window, so an override that skips this keeps it
// open.
void CWnd::OnClose()
{
    Default();
}

// The default processing validates the update region; a handler that neither paints nor calls this
// would keep getting WM_PAINT.
void CWnd::OnPaint()
{
    Default();
}

void CWnd::OnTimer(UINT_PTR)
{
    Default();
}

void CWnd::OnSize(UINT, int, int)
{
    Default();
}

BOOL CWnd::OnCopyData(CWnd*, COPYDATASTRUCT*)
{
    return static_cast<BOOL>(Default());
}

void CWnd::OnSetFocus(CWnd*)
{
    Default();
}

void CWnd::OnKillFocus(CWnd*)
{
    Default();
}

void CWnd::OnInitMenuPopup(HMENU, UINT, BOOL)
{
    Default();
}

void CWnd::OnMenuSelect(UINT, UINT, HMENU)
{
    Default();
}

void CWnd::OnKeyDown(UINT, UINT, UINT)
{
    Default();
}

void CWnd::OnKeyUp(UINT, UINT, UINT)
{
    Default();
}

void CWnd::OnChar(UINT, UINT, UINT)
{
    Default();
}

// The default processing turns system keys into menu and window commands, such as Alt+F4 into
// closing.
void CWnd::OnSysKeyDown(UINT, UINT, UINT)
{
    Default();
}

void CWnd::OnSysKeyUp(UINT, UINT, UINT)
{
    Default();
}

// The system's default answers TRUE, which lets the session end.
BOOL CWnd::OnQueryEndSession()
{
    return static_cast<BOOL>(Default());
}
