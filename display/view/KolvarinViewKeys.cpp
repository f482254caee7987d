// The view's keys for the host: typed characters, host keys from the key
// translation and the programming interface, and the host-key commands of
// the menus and the two key bars.
#include "display/view/KolvarinView.h"

#include "display/app/KolvarinApp.h"
#include "display/keyboard/ViewHostKeys.h"
#include "platform/framework/CCmdUI.h"

void CKolvarinView::TakeKeyboardBuffering()
{
    m_keys.SetBuffering(KolvarinApp()->Settings.Buffering != 0);
}

void CKolvarinView::OnChar(UINT ch, UINT repeat, UINT flags)
{
    m_focusClickPending = false;
    if (m_deadKeyPending) {
        m_deadKeyPending = false;
        UpdateIndicators();
        UpdateStatusBarNow();
    }
    TakeKeyboardBuffering();
    m_keys.SendHostKey(ch);
    CView::OnChar(ch, repeat, flags);
}

LRESULT CKolvarinView::OnHostKey(WPARAM code, LPARAM)
{
    if (!Device())
        return ApiResult::NoSession;
    TakeKeyboardBuffering();
    return ApiHostKeyResult(SendViewHostKey(m_keys, static_cast<UINT>(code), m_hWnd));
}

void CKolvarinView::OnHostKeyCommand(UINT id)
{
    TakeKeyboardBuffering();
    SendHostKeyCommand(m_keys, id, m_hWnd);
}

void CKolvarinView::OnUpdateHostKeyCommand(CCmdUI* cmdUI)
{
    cmdUI->Enable(Device() != 0);
}
