/*
 * Prepares the print structure in the constructor and runs PrintDlgA on it with the device's
 * printer handles lent for the call.
 */
#include "platform/framework/CPrintDialog.h"

#include "platform/framework/AfxGlobals.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/CWnd.h"
#include "platform/framework/PrinterDevice.h"

CPrintDialog::CPrintDialog(BOOL printSetupOnly, DWORD flags, CWnd* parent)
{
    m_pd.lStructSize = sizeof m_pd;
    // The setup form does not ask for a DC, so GetPrinterDC gives nullptr after it.
    m_pd.Flags = flags | (printSetupOnly ? PD_PRINTSETUP : PD_RETURNDC);
    m_pd.hInstance = AfxGetInstanceHandle();
    CWinApp* app = AfxGetApp();
    CWnd* owner = parent ? parent : app ? app->m_pMainWnd : nullptr;
    m_pd.hwndOwner = owner ? owner->GetSafeHwnd() : nullptr;
    m_pd.nCopies = 1;
    m_pd.nFromPage = m_pd.nMinPage = 1;
    m_pd.nToPage = m_pd.nMaxPage = 0xFFFF;
}

INT_PTR CPrintDialog::DoModal(PrinterDevice& device)
{
    m_dc.Reset();
    m_pd.hDC = nullptr;
    const BOOL ok = device.Lend(m_pd.hDevMode, m_pd.hDevNames, [this] { return PrintDlgA(&m_pd); });
    // m_dc takes the DC over and the field is cleared, leaving one owner.
    m_dc.Reset(std::exchange(m_pd.hDC, nullptr));
    return ok ? IDOK : IDCANCEL;
}
