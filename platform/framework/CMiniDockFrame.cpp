#include "platform/framework/CMiniDockFrame.h"

#include "platform/framework/AfxGlobals.h"
#include "platform/framework/CControlBar.h"
#include "platform/framework/CFrameWnd.h"

BEGIN_MESSAGE_MAP(CMiniDockFrame, CWnd)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

namespace {

const DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
const DWORD kExStyle = WS_EX_TOOLWINDOW;

}  // namespace

CMiniDockFrame* CMiniDockFrame::Float(CFrameWnd* frame, CControlBar* bar, POINT topLeft)
{
    if (!frame || !bar || !bar->m_hWnd)
        return nullptr;
    CString caption;
    bar->GetWindowText(caption);
    auto* popup = new CMiniDockFrame(frame, bar);
    LPCSTR windowClass = AfxRegisterWndClass(0, LoadCursorA(nullptr, IDC_ARROW),
                                             reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    if (!popup->CreateEx(kExStyle, windowClass, caption, kStyle, topLeft.x, topLeft.y, 100, 40, frame->m_hWnd,
                         nullptr)) {
        delete popup;
        return nullptr;
    }
    ::SetParent(bar->m_hWnd, popup->m_hWnd);
    bar->m_pFloatFrame = popup;
    return popup;
}

void CMiniDockFrame::FitToBar()
{
    // The bar lays itself out in a row at the popup's top; the popup then
    // takes the bar's size plus its own caption and edges.
    RECT room = {0, 0, 0x4000, 0x4000};
    m_pBar->PlaceIn(room);
    RECT bar;
    ::GetWindowRect(m_pBar->m_hWnd, &bar);
    RECT window = {0, 0, bar.right - bar.left, bar.bottom - bar.top};
    ::AdjustWindowRectEx(&window, kStyle, FALSE, kExStyle);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, window.right - window.left, window.bottom - window.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CMiniDockFrame::Release()
{
    if (m_pBar && m_pBar->m_hWnd) {
        m_pBar->m_pFloatFrame = nullptr;
        ::SetParent(m_pBar->m_hWnd, m_pFrame->m_hWnd);
    }
    m_pBar = nullptr;
    DestroyWindow();
}

BOOL CMiniDockFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The buttons' commands are the frame's.
    m_pFrame->SendMessage(WM_COMMAND, wParam, lParam);
    return TRUE;
}

BOOL CMiniDockFrame::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    *result = m_pFrame->SendMessage(WM_NOTIFY, wParam, lParam);
    return TRUE;
}

void CMiniDockFrame::OnClose()
{
    if (m_pBar)
        m_pFrame->ShowControlBar(m_pBar, FALSE);
}

void CMiniDockFrame::PostNcDestroy()
{
    // Destroyed with its owner while the bar still floats: the bar goes
    // with it and must not point here any more.
    if (m_pBar)
        m_pBar->m_pFloatFrame = nullptr;
    delete this;
}
