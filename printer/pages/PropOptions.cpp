/*
 * Keeps the print layout choices consistent with each other. Host defaults and custom scaling
 * exclude one another: turning the defaults on clears scale to page and both custom densities,
 * turning them off clears the fit. A click on the defaults box reads the dialog into the fields,
 * applies these rules and writes the fields back. If the host device is a laser printer, the fit
 * is forced on while the defaults are in use.
 */
#include "printer/pages/PropOptions.h"

#include <commctrl.h>

#include <cstring>

#include "common/DriverLookups.h"
#include "common/ResourceMessageBox.h"
#include "platform/framework/DataExchange.h"
#include "resources/brimoran/BrimoranIds.h"

namespace {

// The printer model code of the laser printers that the emulator fits to
// the page.
constexpr uint8_t kLaserPrinterModel = 45;

void Enable(CWnd* page, int id, BOOL enable)
{
    if (CWnd* control = page->GetDlgItem(id))
        control->EnableWindow(enable);
}

}  // namespace

BEGIN_MESSAGE_MAP(CPropOptions, CTKXPropertyPage)
    ON_BN_CLICKED(IDC_USE_HOST_DEFAULTS, OnUseHostDefaults)
    ON_BN_CLICKED(IDC_AUTO_FIT, OnAutoFit)
END_MESSAGE_MAP()

CPropOptions::CPropOptions() : CTKXPropertyPage(IDD_PROP_OPTIONS, 0) {}

void CPropOptions::ExchangeNumber(CDataExchange* pDX, int id, int& value)
{
    if (pDX->m_bSaveAndValidate) {
        CWnd* edit = GetDlgItem(id);
        // The LPI edit is always disabled by UpdateOptionControls, so a stored 0 there survives
        // taking back although the range starts at 1.
        if (!edit || !::IsWindowEnabled(edit->m_hWnd))
            return;
    }
    DDX_Text(pDX, id, value);
    DDV_MinMaxInt(pDX, value, 1, 99);
}

void CPropOptions::DoDataExchange(CDataExchange* pDX)
{
    CTKXPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_USE_HOST_DEFAULTS, useHostDefaults);
    DDX_Check(pDX, IDC_AUTO_FIT, autoFit);
    DDX_Check(pDX, IDC_SCALE_TO_PAGE, scaleToPage);
    DDX_Check(pDX, IDC_CUSTOM_CPI, customCpi);
    ExchangeNumber(pDX, IDC_CPI_VALUE, cpiValue);
    DDX_Check(pDX, IDC_CUSTOM_LPI, customLpi);
    ExchangeNumber(pDX, IDC_LPI_VALUE, lpiValue);
}

BOOL CPropOptions::OnInitDialog()
{
    CTKXPropertyPage::OnInitDialog();
    laserPrinter = 0;
    DeviceRecord record{};
    HostRecord host{};
    int kind = 0;
    FindDeviceByName(record, hostLinkName, &host, &kind);
    // The record counts only if its name is exactly the wanted one; otherwise laserPrinter stays
    // 0.
    if (record.DeviceName[0] && std::strcmp(record.DeviceName, hostLinkName) == 0)
        laserPrinter = record.BaseId == kLaserPrinterModel;
    for (int id : {IDC_CPI_SPIN, IDC_LPI_SPIN}) {
        ::SendDlgItemMessageA(m_hWnd, id, UDM_SETBASE, 10, 0);
        ::SendDlgItemMessageA(m_hWnd, id, UDM_SETRANGE32, 1, 99);
    }
    // The rules may change fields, so they run before the controls are filled again. Setting
    // initialised last keeps the forced fit of a laser printer from showing its message while the
    // page opens.
    UpdateOptionControls();
    UpdateData(FALSE);
    initialised = 1;
    return TRUE;
}

void CPropOptions::UpdateOptionControls()
{
    Enable(this, IDC_AUTO_FIT, useHostDefaults);
    if (useHostDefaults) {
        scaleToPage = customLpi = customCpi = 0;
        if (laserPrinter) {
            autoFit = 1;
            // Overrides the enabling at the top of the method, so the forced fit cannot be
            // switched off.
            Enable(this, IDC_AUTO_FIT, FALSE);
            if (initialised)
                ResourceMessageBox(MB_OK, IDS_FIT_TO_PAGE);
        }
    } else {
        autoFit = 0;
    }
    for (int id : {IDC_SCALE_TO_PAGE, IDC_CUSTOM_CPI, IDC_CPI_VALUE, IDC_CPI_SPIN})
        Enable(this, id, !useHostDefaults);
    // A custom LPI held in the session still applies; it is not edited here.
    for (int id : {IDC_CUSTOM_LPI, IDC_LPI_VALUE, IDC_LPI_SPIN})
        Enable(this, id, FALSE);
}

void CPropOptions::OnUseHostDefaults()
{
    // A number that fails its range check ends the click here, before the rules clear anything.
    if (!UpdateData(TRUE))
        return;
    UpdateOptionControls();
    UpdateData(FALSE);
}

void CPropOptions::OnAutoFit()
{
    if (!UpdateData(TRUE))
        return;
    if (autoFit)
        ResourceMessageBox(MB_OK, IDS_FIT_TO_PAGE);
}
