/*
 * Runs a dialog template as a modal or modeless window for one CDialog object. Both ways load the
 * template, choose an owner and put the creation call between hooking and unhooking this object.
 * WM_INITDIALOG then leads to OnInitDialog, which copies members to controls. OK copies them back
 * and closes the dialog only if every value was accepted.
 */
#include "platform/framework/CDialog.h"

#include "platform/framework/AfxGlobals.h"
#include "platform/framework/CDataExchange.h"
#include "platform/framework/CUserException.h"
#include "platform/framework/CWinApp.h"

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog() = default;

CDialog::CDialog(UINT templateId, CWnd* parent) : m_lpszTemplateName(MAKEINTRESOURCEA(templateId)), m_pParentWnd(parent)
{
}

CDialog::CDialog(LPCSTR templateName, CWnd* parent) : m_lpszTemplateName(templateName), m_pParentWnd(parent) {}

LPCDLGTEMPLATEA CDialog::LoadTemplate(HINSTANCE& module) const
{
    if (!m_lpszTemplateName)
        return nullptr;
    module = AfxFindResourceHandle(m_lpszTemplateName, reinterpret_cast<LPCSTR>(RT_DIALOG));
    HRSRC info = FindResourceA(module, m_lpszTemplateName, reinterpret_cast<LPCSTR>(RT_DIALOG));
    if (!info)
        return nullptr;
    return static_cast<LPCDLGTEMPLATEA>(LockResource(LoadResource(module, info)));
}

HWND CDialog::OwnerWindow() const
{
    // An explicit parent wins. Otherwise the owner is the main window's last active popup, so a
    // dialog raised from another dialog sits above that one; a disabled popup gives way to the
    // main window.
    if (m_pParentWnd)
        return m_pParentWnd->m_hWnd;
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd && app->m_pMainWnd->m_hWnd) {
        HWND popup = GetLastActivePopup(app->m_pMainWnd->m_hWnd);
        return popup && ::IsWindowEnabled(popup) ? popup : app->m_pMainWnd->m_hWnd;
    }
    return nullptr;
}

INT_PTR CDialog::DoModal()
{
    HINSTANCE module = nullptr;
    LPCDLGTEMPLATEA dialogTemplate = LoadTemplate(module);
    if (!dialogTemplate)
        return -1;
    // Set before the call because PreTranslateMessage reads it while the dialog is up, and
    // DialogBoxIndirectParamA returns only when the dialog has ended.
    m_bModal = TRUE;
    AfxHookWindowCreate(this);
    const INT_PTR result = DialogBoxIndirectParamA(module, dialogTemplate, OwnerWindow(), &AfxDlgProc, 0);
    AfxUnhookWindowCreate();
    m_bModal = FALSE;
    return result;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    return Create(MAKEINTRESOURCEA(templateId), parent);
}

BOOL CDialog::Create(LPCSTR templateName, CWnd* parent)
{
    m_lpszTemplateName = templateName;
    // A null parent keeps the one given to the constructor.
    if (parent)
        m_pParentWnd = parent;
    HINSTANCE module = nullptr;
    LPCDLGTEMPLATEA dialogTemplate = LoadTemplate(module);
    if (!dialogTemplate)
        return FALSE;
    m_bModal = FALSE;
    AfxHookWindowCreate(this);
    HWND wnd = CreateDialogIndirectParamA(module, dialogTemplate, OwnerWindow(), &AfxDlgProc, 0);
    AfxUnhookWindowCreate();
    return wnd != nullptr;
}

void CDialog::EndDialog(int result)
{
    ::EndDialog(m_hWnd, result);
}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange exchange(this, saveAndValidate);
    try {
        // A refused value arrives here as the CUserException thrown by CDataExchange::Fail. This
        // handler takes no other type, so a missing control's CResourceException is not reported
        // as a refused value.
        DoDataExchange(&exchange);
    } catch (const CUserException&) {
        return FALSE;
    }
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    return OnInitDialog();
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    // No exchange takes place, so edits still in the controls do not reach the members.
    EndDialog(IDCANCEL);
}

BOOL CDialog::PreTranslateMessage(MSG* msg)
{
    // A modal dialog's own loop does this itself.
    if (m_bModal || !m_hWnd)
        return FALSE;
    return IsDialogMessageA(m_hWnd, msg);
}

void CDialog::GotoDlgCtrl(CWnd* control)
{
    // With TRUE as the last argument the message takes a window handle. Unlike a bare SetFocus, it
    // also lets the dialog manager update the default button.
    if (control && control->m_hWnd)
        SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control->m_hWnd), TRUE);
}
