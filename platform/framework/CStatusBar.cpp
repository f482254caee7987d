/*
 * Keeps a list of panes in m_panes beside the native status control: texts are stored there first
 * and then sent on, so reading a pane never asks the control. Create makes the window with one
 * message pane, and SetIndicators replaces the list with one pane per id. UpdateParts turns the
 * pane widths into the control's right edges and has to run again whenever the panes or the bar's
 * width change, which is why PlaceIn ends with it. At idle time OnUpdateCmdUI lends one
 * CStatusCmdUI to each indicator pane in turn, and its Enable writes the pane's text back through
 * SetPaneText.
 */
#include "platform/framework/CStatusBar.h"

#include "platform/framework/CCmdUI.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/win32/Handles.h"

#include <algorithm>
#include <commctrl.h>

namespace {

// CCmdUI for one status pane.
class CStatusCmdUI : public CCmdUI {
public:
    // An enabled pane shows its indicator string, a disabled one an empty string. The stored text
    // is compared first, so an idle pass that changes nothing sends nothing to the control.
    void Enable(BOOL on) override
    {
        m_bEnableChanged = TRUE;
        auto bar = static_cast<CStatusBar*>(m_pOther);
        const CString wanted = on ? indicator : CString();
        if (bar->GetPaneText(static_cast<int>(m_nIndex)) != wanted)
            bar->SetPaneText(static_cast<int>(m_nIndex), wanted);
    }
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCSTR text) override
    {
        auto bar = static_cast<CStatusBar*>(m_pOther);
        if (bar->GetPaneText(static_cast<int>(m_nIndex)) != text)
            bar->SetPaneText(static_cast<int>(m_nIndex), text);
    }

    CString indicator;
};

const int kPanePadding = 12;

}  // namespace

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_GETTEXT, OnGetText)
    ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
END_MESSAGE_MAP()

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id)
{
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    if (!CreateEx(0, STATUSCLASSNAMEA, nullptr, style | WS_CHILD | SBARS_SIZEGRIP | CCS_BOTTOM, 0, 0, 0, 0,
                  parent ? parent->m_hWnd : nullptr, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id))))
        return FALSE;
    // The message pane must exist before the idle text is set, because SetPaneText refuses an
    // index outside m_panes.
    m_panes.push_back(Pane{ID_SEPARATOR, 0, CString(), CString()});
    AttachToFrame(parent);
    CString ready;
    if (ready.LoadString(AFX_IDS_IDLEMESSAGE))
        SetPaneText(0, ready);
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count)
{
    // Saved before the list is cleared, so the message on show survives the rebuilding of the
    // panes.
    const CString message = m_panes.empty() ? CString() : m_panes[0].text;
    m_panes.clear();
    BOOL allFound = TRUE;
    for (int i = 0; i < count; ++i) {
        Pane pane{ids[i], 0, CString(), CString()};
        // An id without a string still gets its pane, with an empty indicator; the caller learns
        // of it through the FALSE result alone.
        if (ids[i] != ID_SEPARATOR && !pane.indicator.LoadString(ids[i]))
            allFound = FALSE;
        pane.text = ids[i] == ID_SEPARATOR ? message : pane.indicator;
        m_panes.push_back(pane);
    }
    UpdateParts();
    if (m_pFrame)
        m_pFrame->RecalcLayout();
    return allFound;
}

int CStatusBar::CommandToIndex(UINT id) const
{
    for (size_t i = 0; i < m_panes.size(); ++i) {
        if (m_panes[i].id == id)
            return static_cast<int>(i);
    }
    return -1;
}

UINT CStatusBar::GetItemID(int index) const
{
    // An index out of range gives ID_SEPARATOR, the same answer as for the message pane.
    return index >= 0 && index < GetCount() ? m_panes[static_cast<size_t>(index)].id : ID_SEPARATOR;
}

BOOL CStatusBar::SetPaneText(int index, LPCSTR text, BOOL update)
{
    if (index < 0 || index >= GetCount())
        return FALSE;
    m_panes[static_cast<size_t>(index)].text = text;
    // Null text goes to the control as an empty string, matching the empty CString stored above.
    DefWindowProc(SB_SETTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text ? text : ""));
    if (update)
        UpdateWindow();
    return TRUE;
}

CString CStatusBar::GetPaneText(int index) const
{
    return index >= 0 && index < GetCount() ? m_panes[static_cast<size_t>(index)].text : CString();
}

void CStatusBar::UpdateParts()
{
    // The empty check also protects the edge loop below, where count - 1 would wrap around for a
    // count of 0.
    if (!m_hWnd || m_panes.empty())
        return;
    RECT client;
    GetClientRect(&client);
    std::vector<int> widths;
    {
        CClientDC dc(m_hWnd);
        // Measured in the control's own font; with the context's default font the widths would not
        // fit the text drawn.
        SelectedObject font(dc.GetSafeHdc(), reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
        for (const Pane& pane : m_panes) {
            SIZE size = {0, 0};
            if (!pane.indicator.IsEmpty())
                GetTextExtentPoint32A(dc.GetSafeHdc(), pane.indicator, pane.indicator.GetLength(), &size);
            // A width set on the pane wins. Otherwise a 30 pixel indicator gives 30 + 12 = 42, and
            // an empty one just the padding.
            widths.push_back(pane.width ? pane.width : size.cx + kPanePadding);
        }
    }
    // Right edges, the message pane taking what the others leave; the last
    // pane reaches under the size grip.
    const size_t count = m_panes.size();
    // An edge of -1 tells the control to run that part to the right border. The loop below
    // overwrites all but the last.
    std::vector<int> edges(count, -1);
    int left = client.right - GetSystemMetrics(SM_CXVSCROLL);
    // Works from right to left, each pane's width fixing the edge of the pane before it. With left
    // starting at 383 and two indicators of 42, edges become 299, 341, -1. In a narrow window the
    // edges stop at 0.
    for (size_t i = count - 1; i >= 1; --i) {
        left -= widths[i];
        edges[i - 1] = std::max(left, 0);
    }
    DefWindowProc(SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
    for (size_t i = 0; i < m_panes.size(); ++i)
        DefWindowProc(SB_SETTEXTA, i, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(m_panes[i].text)));
}

void CStatusBar::PlaceIn(RECT& remaining)
{
    RECT rect;
    GetWindowRect(&rect);
    const int height = rect.bottom - rect.top;
    MoveWindow(remaining.left, remaining.bottom - height, remaining.right - remaining.left, height);
    remaining.bottom -= height;
    // The part edges are absolute positions taken from the client width, so they are computed
    // after the move.
    UpdateParts();
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    CStatusCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    // Starts at 1 because pane 0 holds messages and follows no command.
    for (state.m_nIndex = 1; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        const Pane& pane = m_panes[state.m_nIndex];
        if (pane.id == ID_SEPARATOR)
            continue;
        state.m_nID = pane.id;
        state.indicator = pane.indicator;
        state.DoUpdate(target, disableIfNoHandler);
    }
}

LRESULT CStatusBar::OnSetText(WPARAM, LPARAM lParam)
{
    SetPaneText(0, reinterpret_cast<LPCSTR>(lParam));
    return TRUE;
}

LRESULT CStatusBar::OnGetText(WPARAM wParam, LPARAM lParam)
{
    const CString text = GetPaneText(0);
    // wParam is the buffer size including the terminator: "Ready" with a size of 4 is copied as
    // "Rea" and 3 is returned.
    if (wParam == 0 || !lParam)
        return 0;
    lstrcpynA(reinterpret_cast<LPSTR>(lParam), text, static_cast<int>(wParam));
    return lstrlenA(reinterpret_cast<LPSTR>(lParam));
}

LRESULT CStatusBar::OnGetTextLength(WPARAM, LPARAM)
{
    return GetPaneText(0).GetLength();
}
