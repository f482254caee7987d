/*
 * Runs a main window with a toolbar, a status bar and one child pane, which another window can
 * query and drive through WM_COPYDATA. Commands change counters and option members, and the update
 * handlers turn that state into enabled, checked or text states. A query formats the same members
 * as name=value lines and sends them back to the asking window. The options dialog and the
 * set-options message write the same five members, so either way of setting them shows in the next
 * query.
 */
#include "tests/framework/demo/DemoFrame.h"

#include "platform/framework/AfxGlobals.h"
#include "platform/framework/CCmdUI.h"
#include "platform/framework/CFileException.h"
#include "platform/framework/DataExchange.h"
#include "tests/framework/demo/DemoIds.h"
#include "tests/framework/demo/DemoOptionsDlg.h"
#include "tests/framework/demo/DemoProtocol.h"

#include <iterator>
#include <vector>

namespace {

const UINT kButtons[] = {ID_DEMO_HELLO, ID_DEMO_OPTIONS, ID_SEPARATOR, ID_DEMO_PICK1, ID_DEMO_PICK2,
                         ID_DEMO_PICK3, ID_SEPARATOR, ID_DEMO_DISABLED};
const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_PICK, ID_INDICATOR_CAPS, ID_INDICATOR_NUM};

}  // namespace

BEGIN_MESSAGE_MAP(DemoFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_COPYDATA()
    ON_COMMAND(ID_DEMO_HELLO, OnHello)
    ON_COMMAND(ID_DEMO_OPTIONS, OnOptions)
    ON_COMMAND(ID_DEMO_DISABLED, OnDisabled)
    ON_UPDATE_COMMAND_UI(ID_DEMO_DISABLED, OnUpdateDisabled)
    ON_COMMAND(ID_DEMO_CHECK, OnCheck)
    ON_UPDATE_COMMAND_UI(ID_DEMO_CHECK, OnUpdateCheck)
    ON_COMMAND_RANGE(ID_DEMO_PICK1, ID_DEMO_PICK3, OnPick)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_PICK, OnUpdatePickPane)
END_MESSAGE_MAP()

BOOL DemoFrame::PreCreateWindow(CREATESTRUCTA& cs)
{
    WNDCLASSA wc = {};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // Win32 takes a system colour as its index plus one here, because a plain 0 would mean no
    // background brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = DEMO_WINDOW_CLASS;
    // The class must exist before its name goes into cs; a FALSE return stops the creation.
    if (!AfxRegisterClass(&wc))
        return FALSE;
    cs.lpszClass = DEMO_WINDOW_CLASS;
    return TRUE;
}

// Returning -1 from WM_CREATE makes Windows destroy the window, so a missing pane or bar fails the
// whole frame. The base class goes first, and the bars need this window as their parent.
int DemoFrame::OnCreate(LPCREATESTRUCTA cs)
{
    if (CFrameWnd::OnCreate(cs) == -1)
        return -1;
    // Created with an empty rectangle; its size has to come from the frame's layout, which finds
    // the pane by its id.
    if (!m_pane.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, RECT{0, 0, 0, 0}, this,
                       AFX_IDW_PANE_FIRST))
        return -1;
    if (!m_toolBar.Create(this) || !m_toolBar.LoadBitmap(IDB_DEMOTOOLBAR) ||
        !m_toolBar.SetButtons(kButtons, static_cast<int>(std::size(kButtons))))
        return -1;
    if (!m_statusBar.Create(this) ||
        !m_statusBar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators))))
        return -1;
    return 0;
}

void DemoFrame::OnHello()
{
    ++m_helloCount;
    SetWindowText(CString(MAKEINTRESOURCEA(IDS_DEMO_HELLO_TITLE)));
}

void DemoFrame::OnOptions()
{
    // The dialog works on copies of the five options. They are copied back only after OK, so
    // Cancel leaves the frame's values as they were.
    DemoOptionsDlg dialog(this);
    dialog.m_name = m_name;
    dialog.m_count = m_count;
    dialog.m_enabled = m_enabled;
    dialog.m_mode = m_mode;
    dialog.m_color = m_color;
    // Counted before the modal loop starts, so a query that arrives while the dialog is open
    // already includes it, and a cancelled dialog counts too.
    ++m_optionsShown;
    if (dialog.DoModal() != IDOK)
        return;
    m_name = dialog.m_name;
    m_count = dialog.m_count;
    m_enabled = dialog.m_enabled;
    m_mode = dialog.m_mode;
    m_color = dialog.m_color;
}

void DemoFrame::OnDisabled()
{
    // Reported as disabledRuns, which lets a tester see whether the disabled command ever got
    // through.
    ++m_disabledRuns;
}

void DemoFrame::OnUpdateDisabled(CCmdUI* cmdUI)
{
    cmdUI->Enable(FALSE);
}

void DemoFrame::OnCheck()
{
    m_checked = !m_checked;
}

void DemoFrame::OnUpdateCheck(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(m_checked);
}

void DemoFrame::OnPick(UINT id)
{
    // Turns the id into a number starting at 1: ID_DEMO_PICK1 gives 1 and the id after it 2. This
    // needs consecutive ids. 0 is left to mean that nothing was picked yet.
    m_lastPick = static_cast<int>(id - ID_DEMO_PICK1) + 1;
    CString title;
    title.Format(IDS_DEMO_PICK_TITLE, m_lastPick);
    SetWindowText(title);
}

void DemoFrame::OnUpdatePickPane(CCmdUI* cmdUI)
{
    CString text;
    // Before the first pick the text stays empty, which clears the pane.
    if (m_lastPick)
        text.Format(IDS_DEMO_PICK_PANE, m_lastPick);
    cmdUI->SetText(text);
}

BOOL DemoFrame::OnCopyData(CWnd* from, COPYDATASTRUCT* data)
{
    if (!data)
        return FALSE;
    switch (data->dwData) {
    case kDemoQuery:
        // The answer goes to the sender's window, so a query without one is refused.
        if (!from)
            return FALSE;
        ReplyState(from->m_hWnd);
        return TRUE;
    case kDemoMenuState:
        if (!from || !data->lpData || data->cbData == 0 || data->cbData > 16)
            return FALSE;
        // The text is built from pointer and length, so the sender need not append a terminating
        // zero.
        ReplyMenuState(from->m_hWnd, CString(static_cast<LPCSTR>(data->lpData), static_cast<int>(data->cbData)));
        return TRUE;
    case kDemoThrow:
        // Leaves by an exception, so control does not run on into the next case. The throw comes
        // from inside a window message on purpose of the request, and no reply is sent.
        CFileException::ThrowOsError(ERROR_DISK_FULL, "A:\\FULL.QZD");
    case kDemoSetOptions:
        if (!data->lpData || data->cbData == 0 || data->cbData > 1024)
            return FALSE;
        return SetOptions(CString(static_cast<LPCSTR>(data->lpData), static_cast<int>(data->cbData)));
    default:
        return FALSE;
    }
}

void DemoFrame::ReplyState(HWND to)
{
    CString state;
    state.Format("hello=%d\ndisabledRuns=%d\noptionsShown=%d\nchecked=%d\npick=%d\nname=%s\ncount=%d\n"
                 "enabled=%d\nmode=%d\ncolor=%d\n",
                 m_helloCount, m_disabledRuns, m_optionsShown, m_checked, m_lastPick, static_cast<LPCSTR>(m_name),
                 m_count, m_enabled, m_mode, m_color);
    Reply(to, state);
}

void DemoFrame::Reply(HWND to, const CString& text)
{
    // The length leaves out the terminating zero, so the receiver must go by cbData. Replies to a
    // menu-state request carry kDemoQuery as well. WM_COPYDATA data is valid only during the call,
    // which is why this is sent and not posted; a sender still waiting in SendMessage gets the
    // reply before its own call returns.
    COPYDATASTRUCT reply = {kDemoQuery, static_cast<DWORD>(text.GetLength()),
                            const_cast<LPSTR>(static_cast<LPCSTR>(text))};
    ::SendMessageA(to, WM_COPYDATA, reinterpret_cast<WPARAM>(m_hWnd), reinterpret_cast<LPARAM>(&reply));
}

void DemoFrame::ReplyMenuState(HWND to, const CString& idText)
{
    int id = 0;
    // Stays -1, and is sent as "state=-1", when the text is no number, there is no menu or no
    // popup holds the id.
    UINT state = static_cast<UINT>(-1);
    HMENU bar = GetMenu();
    if (AfxParseInt(idText, id)) {
        for (int i = 0; bar && i < GetMenuItemCount(bar); ++i) {
            HMENU popup = GetSubMenu(bar, i);
            if (popup && GetMenuState(popup, static_cast<UINT>(id), MF_BYCOMMAND) != static_cast<UINT>(-1)) {
                // Acts as if the popup were being opened, so that the update handlers set its
                // items first. Without it the state read next could be out of date, for example
                // the check mark after OnCheck. The lParam holds the popup's position and FALSE
                // for not being the system menu.
                SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(i, FALSE));
                state = GetMenuState(popup, static_cast<UINT>(id), MF_BYCOMMAND);
                break;
            }
        }
    }
    CString text;
    text.Format("state=%d\n", static_cast<int>(state));
    Reply(to, text);
}

BOOL DemoFrame::SetOptions(const CString& text)
{
    std::vector<CString> fields;
    int start = 0;
    // Splits at line feeds: "ab\n3\n1\n2\n255" gives "ab", "3", "1", "2" and, from the push after
    // the loop, "255". A line feed at the end would add an empty sixth field, and the text would
    // be refused.
    for (int end; (end = text.Find('\n', start)) >= 0; start = end + 1)
        fields.push_back(text.Mid(start, end - start));
    fields.push_back(text.Mid(start));
    int values[4];
    if (fields.size() != 5)
        return FALSE;
    // All four numbers are parsed before any member is written, so a bad field leaves the old
    // options whole. Field 0 is the name, hence the + 1.
    for (int i = 0; i < 4; ++i) {
        if (!AfxParseInt(fields[static_cast<size_t>(i) + 1], values[i]))
            return FALSE;
    }
    m_name = fields[0];
    m_count = values[0];
    m_enabled = values[1];
    m_mode = values[2];
    m_color = values[3];
    return TRUE;
}
