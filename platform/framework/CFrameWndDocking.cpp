// The frame's side of docking: which sides take bars, where each bar lies,
// the floating popups, the layout of docked bars, and dropped files.
#include "platform/framework/CFrameWnd.h"

#include "platform/framework/CControlBar.h"
#include "platform/framework/CDocManager.h"
#include "platform/framework/CMiniDockFrame.h"

#include <shellapi.h>

namespace {

// Gives the alignment bit of a dock bar id. An id that is not one of the four sides, such as
// AFX_IDW_DOCKBAR_FLOAT or 0, gives 0, which fails every mask test and so makes DockControlBar
// look for a side itself.
DWORD AlignOfDockBar(UINT dockBarId)
{
    switch (dockBarId) {
    case AFX_IDW_DOCKBAR_TOP: return CBRS_ALIGN_TOP;
    case AFX_IDW_DOCKBAR_BOTTOM: return CBRS_ALIGN_BOTTOM;
    case AFX_IDW_DOCKBAR_LEFT: return CBRS_ALIGN_LEFT;
    case AFX_IDW_DOCKBAR_RIGHT: return CBRS_ALIGN_RIGHT;
    default: return 0;
    }
}

// Shown once its frame shows, whether or not the frame shows yet.
BOOL HasVisibleStyle(const CWnd* wnd)
{
    return (::GetWindowLongA(wnd->m_hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

bool IsColumn(UINT dockBarId)
{
    return dockBarId == AFX_IDW_DOCKBAR_LEFT || dockBarId == AFX_IDW_DOCKBAR_RIGHT;
}

}  // namespace

// Only alignment bits are kept, because DockControlBar ANDs this value with the bar's own
// m_dwDockStyle.
void CFrameWnd::EnableDocking(DWORD sides)
{
    m_dwDockStyle = sides & CBRS_ALIGN_ANY;
}

void CFrameWnd::DockControlBar(CControlBar* bar, UINT dockBarId)
{
    if (!bar || !bar->m_hWnd)
        return;
    // A side counts only when bar and frame both take it. If the requested one does not, the first
    // shared side in the order top, bottom, left, right is used: asked for left with only bottom
    // and right shared, the bar goes to the bottom.
    const DWORD allowed = bar->m_dwDockStyle & m_dwDockStyle;
    if (!(AlignOfDockBar(dockBarId) & allowed)) {
        dockBarId = 0;
        for (UINT side : {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT}) {
            if (AlignOfDockBar(side) & allowed) {
                dockBarId = side;
                break;
            }
        }
        if (!dockBarId)
            return;  // neither the bar nor the frame takes any side
    }
    if (CWnd* floating = bar->m_pFloatFrame) {
        // Read before Release, which destroys the popup. The popup's style tells whether the bar
        // was shown, since FloatControlBar shows the bar inside it even when the popup is hidden.
        const BOOL visible = HasVisibleStyle(floating);
        static_cast<CMiniDockFrame*>(floating)->Release();
        bar->ShowWindow(visible ? SW_SHOWNA : SW_HIDE);
    }
    bar->m_nDockBarID = dockBarId;
    bar->m_dwStyle = (bar->m_dwStyle & ~CBRS_ALIGN_ANY) | AlignOfDockBar(dockBarId);
    bar->OnDockPlaceChanged();
    RecalcLayout();
}

// Moves the popup when the bar already floats, else makes one. If that fails, the method returns
// before the bar's id and style are touched, so it stays docked.
void CFrameWnd::FloatControlBar(CControlBar* bar, POINT topLeft)
{
    if (!bar || !bar->m_hWnd)
        return;
    const BOOL visible = HasVisibleStyle(bar->m_pFloatFrame ? bar->m_pFloatFrame : bar);
    CMiniDockFrame* floating = static_cast<CMiniDockFrame*>(bar->m_pFloatFrame);
    if (!floating) {
        floating = CMiniDockFrame::Float(this, bar, topLeft);
        if (!floating)
            return;
    } else {
        ::SetWindowPos(floating->m_hWnd, nullptr, topLeft.x, topLeft.y, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    bar->m_nDockBarID = AFX_IDW_DOCKBAR_FLOAT;
    bar->m_dwStyle &= ~CBRS_ALIGN_ANY;
    bar->OnDockPlaceChanged();
    // Comes after the bar has taken its floating state, because FitToBar lays the bar out and
    // copies the resulting size.
    floating->FitToBar();
    bar->ShowWindow(SW_SHOWNA);
    floating->ShowWindow(visible ? SW_SHOWNA : SW_HIDE);
    RecalcLayout();
}

void CFrameWnd::UpdateFloatingBars(BOOL disableIfNoHandler)
{
    for (CControlBar* bar : m_controlBars) {
        // IsWindowVisible also looks at the parents, so a bar in a hidden popup is skipped.
        if (bar->m_hWnd && bar->IsFloating() && bar->IsWindowVisible())
            bar->OnUpdateCmdUI(this, disableIfNoHandler);
    }
}

// The passes share `remaining`: what an earlier bar takes is gone for later ones, and the caller
// reads the room left over from it. Within a pass the order of m_controlBars decides.
void CFrameWnd::PlaceControlBars(RECT& remaining)
{
    // Bars that do not dock (the status bar) lie outermost, then the rows
    // of the top and bottom dock bars, then the columns at the sides.
    enum Pass { Fixed, Rows, Columns };
    for (int pass = Fixed; pass <= Columns; ++pass) {
        for (CControlBar* bar : m_controlBars) {
            if (!bar->m_hWnd || bar->IsFloating() || !HasVisibleStyle(bar))
                continue;
            const int barPass = !bar->m_nDockBarID ? Fixed : IsColumn(bar->m_nDockBarID) ? Columns : Rows;
            if (barPass == pass)
                bar->PlaceIn(remaining);
        }
    }
}

LRESULT CFrameWnd::OnDropFiles(WPARAM wParam, LPARAM)
{
    HDROP drop = reinterpret_cast<HDROP>(wParam);
    char path[MAX_PATH] = {};
    const UINT length = DragQueryFileA(drop, 0, path, sizeof path);
    // The path is already copied, and finishing here frees the drop's memory on the early return
    // as well.
    DragFinish(drop);
    if (length == 0 || length >= sizeof path)
        return 0;
    ::SetForegroundWindow(m_hWnd);
    if (CDocManager* manager = AfxGetDocManager())
        manager->OpenDocumentFile(path);
    return 0;
}
