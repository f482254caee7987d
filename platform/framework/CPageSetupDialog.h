#pragma once
// The page-setup common dialog over PageSetupDlg: paper, orientation, the
// printer and the margins. It starts from and hands back the printer chosen
// in `device`.
#include <windows.h>

#include <commdlg.h>

class CWnd;
class PrinterDevice;

class CPageSetupDialog {
public:
    explicit CPageSetupDialog(DWORD flags = PSD_MARGINS, CWnd* parent = nullptr);
    CPageSetupDialog(const CPageSetupDialog&) = delete;
    CPageSetupDialog& operator=(const CPageSetupDialog&) = delete;

    // IDOK or IDCANCEL; the choice goes back into `device` either way.
    INT_PTR DoModal(PrinterDevice& device);

    PAGESETUPDLGA m_psd = {};
};
