/*
 * Prepares the page-setup structure once, in the constructor, and runs the dialog on it with the
 * device's printer handles lent for the length of the call.
 */
#include "platform/framework/CPageSetupDialog.h"

#include "platform/framework/AfxGlobals.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/CWnd.h"
#include "platform/framework/PrinterDevice.h"

CPageSetupDialog::CPageSetupDialog(DWORD flags, CWnd* parent)
{
    m_psd.lStructSize = sizeof m_psd;
    m_psd.Flags = flags;
    m_psd.hInstance = AfxGetInstanceHandle();
    CWinApp* app = AfxGetApp();
    CWnd* owner = parent ? parent : app ? app->m_pMainWnd : nullptr;
    m_psd.hwndOwner = owner ? owner->GetSafeHwnd() : nullptr;
}

INT_PTR CPageSetupDialog::DoModal(PrinterDevice& device)
{
    // PageSetupDlgA returns zero for Cancel and for an error alike, so both become IDCANCEL.
    const BOOL ok = device.Lend(m_psd.hDevMode, m_psd.hDevNames, [this] { return PageSetupDlgA(&m_psd); });
    return ok ? IDOK : IDCANCEL;
}
