#include "platform/framework/COleCntrFrameWnd.h"

#include "platform/framework/CControlBar.h"

COleCntrFrameWnd::COleCntrFrameWnd(HWND containerWindow, IOleInPlaceUIWindow* uiWindow, CFrameWnd* inPlaceFrame)
    : m_uiWindow(ComPtr<IOleInPlaceUIWindow>::Share(uiWindow)), m_inPlaceFrame(inPlaceFrame)
{
    // Never bound and never created by us: the base destructor leaves the
    // container's window alone.
    m_hWnd = containerWindow;
}

COleCntrFrameWnd::~COleCntrFrameWnd()
{
    DestroyControlBars();
    m_hWnd = nullptr;
}

void COleCntrFrameWnd::DestroyControlBars()
{
    // A bar leaves the list when its window is gone.
    const std::vector<CControlBar*> bars = m_controlBars;
    for (CControlBar* bar : bars) {
        if (bar->m_hWnd)
            bar->DestroyWindow();
    }
    m_controlBars.clear();
}

void COleCntrFrameWnd::RecalcLayout(BOOL)
{
    if (!m_uiWindow)
        return;
    RECT border = {};
    if (FAILED(m_uiWindow->GetBorder(&border)))
        return;
    for (CControlBar* bar : m_controlBars) {
        if (bar->m_hWnd)
            ::SetWindowPos(bar->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    RECT remaining = border;
    PlaceControlBars(remaining);
    BORDERWIDTHS wanted = {remaining.left - border.left, remaining.top - border.top, border.right - remaining.right,
                           border.bottom - remaining.bottom};
    if (SUCCEEDED(m_uiWindow->RequestBorderSpace(&wanted)) && SUCCEEDED(m_uiWindow->SetBorderSpace(&wanted))) {
        m_granted = wanted;
        return;
    }
    m_granted = {};
    for (CControlBar* bar : m_controlBars) {
        if (bar->m_hWnd && !bar->IsFloating())
            bar->ShowWindow(SW_HIDE);
    }
    // No tools of ours stand there: the container keeps its own.
    m_uiWindow->SetBorderSpace(nullptr);
}

BOOL COleCntrFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* handlerInfo)
{
    return m_inPlaceFrame && m_inPlaceFrame->OnCmdMsg(nID, nCode, pExtra, handlerInfo);
}
