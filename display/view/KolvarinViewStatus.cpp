// The view's indicators, status-bar panes, message-line text, mouse pointer
// and the keyboard's own shift and dead-key state.
#include "display/document/KolvarinDoc.h"
#include "display/view/KolvarinView.h"
#include "platform/framework/AfxGlobals.h"
#include "platform/framework/CCmdUI.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/FrameworkIds.h"

// Collects the indicator state and shows it in the status bar, the mouse pointer and the caret.
// Key handlers change m_shiftState or m_deadKeyPending first and then call UpdateIndicators, which
// reads both. The panes normally follow at idle time through the update handlers;
// UpdateStatusBarNow brings them up at once after a key. The pointer is chosen from the II
// indicator, a hot spot under it and macro recording.
void CKolvarinView::UpdateIndicators()
{
    const bool insertChanged = m_indicators.Update(m_link, Device(), m_shiftState, m_deadKeyPending);
    SetViewCursor(false);
    if (insertChanged && HasFocus) {
        DestroyScreenCaret();
        CreateScreenCaret();
    }
    m_indicators.NotifyApiServer();
    // The panes follow at the idle time after this tick.
    if (CWinApp* app = AfxGetApp())
        app->RequestIdleUpdate();
}

void CKolvarinView::OnUpdateIndicator(CCmdUI* cmdUI)
{
    cmdUI->Enable(m_indicators.PaneOn(cmdUI->m_nID) ? TRUE : FALSE);
}

void CKolvarinView::OnUpdatePosition(CCmdUI* cmdUI)
{
    const bool session = m_connected && Device();
    cmdUI->Enable(session ? TRUE : FALSE);
    // Without a session there is no host cursor to describe, so the pane is only disabled and its
    // text is not set.
    if (session)
        cmdUI->SetText(CursorPaneText(m_refresh.Status().CursorOffset, m_planes.Columns()).c_str());
}

void CKolvarinView::UpdateStatusBarNow()
{
    CFrameWnd* frame = GetParentFrame();
    HWND bar = frame ? ::GetDlgItem(frame->m_hWnd, AFX_IDW_STATUS_BAR) : nullptr;
    // Sends the bar the message it otherwise gets at idle time, so its panes run their update
    // handlers before this returns.
    if (bar)
        ::SendMessageA(bar, AfxIdleUpdateCmdUIMessage(), TRUE, 0);
}

void CKolvarinView::UpdateConnectionText()
{
    CKolvarinDoc* doc = GetSessionDocument();
    m_connectionText.clear();
    // A format of 0 means there is no description; the text stays empty and the idle prompt is
    // shown below.
    if (doc && doc->DescriptionFormat) {
        char format[256] = {};
        // LoadString cuts a longer text to fit and ends it with a null, and if it fails the zeroed
        // buffer remains an empty format.
        LoadStringA(AfxGetResourceHandle(), static_cast<UINT>(doc->DescriptionFormat), format, sizeof(format));
        const DeviceDescription& d = doc->ConnectionDescription;
        m_connectionText = FormatConnectionText(format, d.Method.c_str(), d.Device.c_str(), d.Host.c_str());
    }
    // The message line shows the connection in place of the idle prompt.
    if (CFrameWnd* frame = GetParentFrame()) {
        if (m_connectionText.empty())
            frame->SetMessageText(AFX_IDS_IDLEMESSAGE);
        else
            frame->SetMessageText(m_connectionText.c_str());
    }
}

void CKolvarinView::SetViewCursor(bool overHotSpot)
{
    // Only while the pointer is over the screen.
    POINT at;
    // The pointer belongs to whichever window it is over; without this test a timer or key update
    // could change it above another window.
    if (!GetCursorPos(&at) || WindowFromPoint(at) != m_hWnd)
        return;
    const ViewPointer pointer = ChooseViewPointer(m_indicators.State().II, overHotSpot, m_macros.Recording());
    SetCursor(m_pointers[static_cast<int>(pointer)]);
}

LRESULT CKolvarinView::OnSetCursor(WPARAM wParam, LPARAM lParam)
{
    // Borders, scroll bars and child windows keep their default pointers.
    if (LOWORD(lParam) == HTCLIENT && reinterpret_cast<HWND>(wParam) == m_hWnd) {
        POINT at = {};
        GetCursorPos(&at);
        ::ScreenToClient(m_hWnd, &at);
        const bool overHotSpot = IsOverHotSpot(at.x, at.y) != FALSE;
        const ViewPointer pointer = ChooseViewPointer(m_indicators.State().II, overHotSpot, m_macros.Recording());
        SetCursor(m_pointers[static_cast<int>(pointer)]);
        // TRUE stops further processing, which would otherwise set the window class's pointer over
        // this one.
        return TRUE;
    }
    return Default();
}

bool CKolvarinView::TakeShiftState()
{
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
    // Shift and Caps Lock cancel each other: either one alone gives true, both together or neither
    // give false. The sign of GetKeyState tells that a key is down, its lowest bit that it is
    // toggled on.
    const bool state = shift != caps;
    const bool changed = state != m_shiftState;
    m_shiftState = state;
    return changed;
}

void CKolvarinView::FollowShiftKey(UINT key)
{
    m_focusClickPending = false;
    // A held Shift key repeats its key-down message, but the state changes only once, so the
    // repeats cause no update. TakeShiftState is called only for the two keys that can change it.
    if ((key == VK_SHIFT || key == VK_CAPITAL) && TakeShiftState()) {
        UpdateIndicators();
        UpdateStatusBarNow();
    }
}

void CKolvarinView::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    FollowShiftKey(key);
    CView::OnKeyDown(key, repeat, flags);
}

void CKolvarinView::OnKeyUp(UINT key, UINT repeat, UINT flags)
{
    FollowShiftKey(key);
    CView::OnKeyUp(key, repeat, flags);
}

LRESULT CKolvarinView::OnDeadChar(WPARAM, LPARAM)
{
    // The flag stays set until OnChar receives the next character, so a second dead key before
    // that needs no new update.
    if (!m_deadKeyPending) {
        m_deadKeyPending = true;
        UpdateIndicators();
        UpdateStatusBarNow();
    }
    return 0;
}
