#include "platform/framework/CControlBar.h"

#include "platform/framework/AfxGlobals.h"
#include "platform/framework/CFrameWnd.h"

#include <algorithm>

namespace {

const UINT g_idleUpdateMessage = AfxIdleUpdateCmdUIMessage();

}  // namespace

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_REGISTERED_MESSAGE(g_idleUpdateMessage, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSize)
    ON_MESSAGE(WM_NCPAINT, OnNcPaint)
END_MESSAGE_MAP()

CControlBar::~CControlBar()
{
    if (m_pFrame)
        m_pFrame->RemoveControlBar(this);
}

void CControlBar::AttachToFrame(CWnd* parent)
{
    m_pFrame = dynamic_cast<CFrameWnd*>(parent);
    if (m_pFrame)
        m_pFrame->AddControlBar(this);
}

void CControlBar::PostNcDestroy()
{
    if (m_pFrame)
        m_pFrame->RemoveControlBar(this);
    m_pFrame = nullptr;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    if (m_pFrame && IsWindowVisible())
        OnUpdateCmdUI(m_pFrame, static_cast<BOOL>(wParam));
    return 0;
}

void CControlBar::SetBorders(int left, int top, int right, int bottom)
{
    m_cxLeftBorder = left;
    m_cyTopBorder = top;
    m_cxRightBorder = right;
    m_cyBottomBorder = bottom;
    if (m_hWnd)
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CControlBar::OnNcCalcSize(WPARAM, LPARAM lParam)
{
    // Either form of the message starts with the new client rectangle.
    const LRESULT result = Default();
    RECT& client = *reinterpret_cast<RECT*>(lParam);
    client.left += m_cxLeftBorder;
    client.top += m_cyTopBorder;
    client.right = std::max(client.left, client.right - m_cxRightBorder);
    client.bottom = std::max(client.top, client.bottom - m_cyBottomBorder);
    return result;
}

LRESULT CControlBar::OnNcPaint(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    if (!m_cxLeftBorder && !m_cyTopBorder && !m_cxRightBorder && !m_cyBottomBorder)
        return result;
    // The band around the client area, in window coordinates.
    RECT window, client;
    ::GetWindowRect(m_hWnd, &window);
    ::GetClientRect(m_hWnd, &client);
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    ::OffsetRect(&client, -window.left, -window.top);
    RECT band = {client.left - m_cxLeftBorder, client.top - m_cyTopBorder, client.right + m_cxRightBorder,
                 client.bottom + m_cyBottomBorder};
    if (HDC dc = ::GetWindowDC(m_hWnd)) {
        ::ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
        ::FillRect(dc, &band, ::GetSysColorBrush(COLOR_BTNFACE));
        ::ReleaseDC(m_hWnd, dc);
    }
    return result;
}
