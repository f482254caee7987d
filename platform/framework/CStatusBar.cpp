#include "platform/framework/CStatusBar.h"

#include "platform/framework/CCmdUI.h"
#include "platform/framework/CFrameWnd.h"

#include <commctrl.h>

namespace {

// A status pane's state for its indicator id.
class CStatusCmdUI : public CCmdUI {
public:
    void Enable(BOOL on) override
    {
        m_bEnableChanged = TRUE;
        static_cast<CStatusBar*>(m_pOther)->SetPaneText(static_cast<int>(m_nIndex), on ? m_text : "");
    }
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCSTR text) override
    {
        static_cast<CStatusBar*>(m_pOther)->SetPaneText(static_cast<int>(m_nIndex), text);
    }
    CString m_text;
};

int ToggleKeyOf(UINT id)
{
    switch (id) {
    case ID_INDICATOR_CAPS:
        return VK_CAPITAL;
    case ID_INDICATOR_NUM:
        return VK_NUMLOCK;
    case ID_INDICATOR_SCRL:
        return VK_SCROLL;
    default:
        return 0;
    }
}

}  // namespace

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CStatusBar::CStatusBar() = default;

CStatusBar::~CStatusBar() = default;

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id)
{
    RECT none = {0, 0, 0, 0};
    if (!CWnd::Create(STATUSCLASSNAMEA, nullptr, style | SBARS_SIZEGRIP | CCS_NOPARENTALIGN | CCS_NORESIZE,
                      none, parent, id))
        return FALSE;
    AttachToFrame(parent);
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count)
{
    m_ids.assign(ids, ids + count);
    m_texts.assign(static_cast<size_t>(count), CString());
    m_widths.assign(static_cast<size_t>(count), 0);
    HDC dc = ::GetDC(m_hWnd);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
    for (size_t i = 0; i < m_ids.size(); ++i) {
        if (m_ids[i] == ID_SEPARATOR)
            continue;
        if (!m_texts[i].LoadString(m_ids[i])) {
            SelectObject(dc, old);
            ::ReleaseDC(m_hWnd, dc);
            return FALSE;
        }
        SIZE size = {};
        GetTextExtentPoint32A(dc, m_texts[i], m_texts[i].GetLength(), &size);
        m_widths[i] = size.cx + 12;
    }
    SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    LayoutPanes();
    return TRUE;
}

void CStatusBar::LayoutPanes()
{
    if (!m_hWnd || m_ids.empty())
        return;
    RECT client;
    GetClientRect(&client);
    // Each pane's right edge; the message pane takes what the indicators
    // leave, and the last pane runs to the grip.
    std::vector<int> edges(m_ids.size());
    edges.back() = -1;
    int right = client.right - GetSystemMetrics(SM_CXVSCROLL);
    for (size_t i = m_ids.size() - 1; i-- > 0;) {
        right -= m_widths[i + 1];
        edges[i] = right > 0 ? right : 0;
    }
    SendMessage(SB_SETPARTS, static_cast<WPARAM>(edges.size()), reinterpret_cast<LPARAM>(edges.data()));
}

BOOL CStatusBar::SetPaneText(int index, LPCSTR text)
{
    return SendMessage(SB_SETTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text ? text : "")) != 0;
}

void CStatusBar::OnSize(UINT type, int cx, int cy)
{
    CControlBar::OnSize(type, cx, cy);
    LayoutPanes();
}

void CStatusBar::PlaceIn(RECT& remaining)
{
    RECT own;
    GetWindowRect(&own);
    int height = own.bottom - own.top;
    if (height <= 0) {
        HDC dc = ::GetDC(m_hWnd);
        TEXTMETRICA metrics = {};
        GetTextMetricsA(dc, &metrics);
        ::ReleaseDC(m_hWnd, dc);
        height = metrics.tmHeight + 8;
    }
    remaining.bottom -= height;
    MoveWindow(remaining.left, remaining.bottom, remaining.right - remaining.left, height);
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    CStatusCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(m_ids.size());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = m_ids[state.m_nIndex];
        if (state.m_nID == ID_SEPARATOR)
            continue;
        state.m_text = m_texts[state.m_nIndex];
        if (state.DoUpdate(target, FALSE))
            continue;
        // Without a handler a keyboard indicator follows its key.
        if (const int key = ToggleKeyOf(state.m_nID))
            state.Enable((GetKeyState(key) & 1) != 0);
        else if (disableIfNoHandler)
            state.Enable(FALSE);
    }
}
