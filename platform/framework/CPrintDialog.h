#pragma once
// The print common dialog (or, for Print Setup, its setup form) over
// PrintDlg. It starts from and hands back the printer chosen in `device`;
// after OK in the print form it owns the printer DC it returned.
#include <windows.h>

#include <commdlg.h>

#include "platform/win32/Handles.h"

class CWnd;
class PrinterDevice;

class CPrintDialog {
public:
    // Page ranges stay off by default: the pages are counted only once the
    // printer's DC is known.
    explicit CPrintDialog(BOOL printSetupOnly,
                          DWORD flags = PD_ALLPAGES | PD_USEDEVMODECOPIESANDCOLLATE | PD_NOPAGENUMS |
                                        PD_HIDEPRINTTOFILE | PD_NOSELECTION,
                          CWnd* parent = nullptr);
    CPrintDialog(const CPrintDialog&) = delete;
    CPrintDialog& operator=(const CPrintDialog&) = delete;

    // IDOK or IDCANCEL; the choice goes back into `device` either way.
    INT_PTR DoModal(PrinterDevice& device);
    // The DC the dialog returned (the print form only), or nullptr.
    HDC GetPrinterDC() const { return m_dc.Get(); }

    PRINTDLGA m_pd = {};

private:
    MemoryDCHandle m_dc;
};
