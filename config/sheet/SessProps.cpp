/*
 * Moves values between a session record and the sheet's page objects, and decides which pages
 * answer for the driver at hand. AddPagesForMode sets m_nMethodType and m_nDeviceFamily, and the
 * later checks and result getters find their pages through these two numbers, so they must keep
 * matching the pages added. The constructor copies the open session's record; ApplyToSession
 * writes the pages over that record and sets m_bApplied, and Cancel reads the flag to decide
 * whether to put the copy back. OnCommand drives these steps, with m_bOkInProgress holding off the
 * refresh message while OK is at work.
 */
#include "config/sheet/SessProps.h"

#include <commctrl.h>

#include <cstring>

#include "common/DriverLookups.h"
#include "config/sheet/SheetServices.h"
#include "platform/framework/FrameworkIds.h"

namespace {

// Sent by the dialogs that change drivers or cards, and by the main frame
// after a SyncPulse, to every window captioned "Configuration Properties".
const UINT GantrellRefreshMessage = RegisterWindowMessageA("QMRStr:QuorvinGantrellRefresh");

// A text field of the record, never read past its end.
CString FieldText(const char* field, size_t size)
{
    // strnlen stops at the terminator or at size, whichever comes first, so an 8-byte field filled
    // to the end without a terminator yields 8 characters.
    return CString(field, static_cast<int>(strnlen(field, size)));
}

// Cuts the text to N - 1 characters and always terminates it: a 10-character text put in an 8-byte
// field leaves 7 characters and the zero. N comes from the array type, so a plain pointer is not
// accepted.
template <size_t N>
void SetField(char (&field)[N], const CString& text)
{
    lstrcpynA(field, text, static_cast<int>(N));
}

}  // namespace

// The message number is known only at run time, which is why the registered form of the map entry
// is needed.
BEGIN_MESSAGE_MAP(CSessProps, CTKXPropertySheet)
    ON_REGISTERED_MESSAGE(GantrellRefreshMessage, OnGantrellRefresh)
END_MESSAGE_MAP()

CSessProps::CSessProps(UINT captionId, CWnd* parent, UINT firstPage, uint32_t driver, int mode, BOOL createNew)
    : CTKXPropertySheet(captionId, parent, firstPage)
{
    // The copy has to be taken before any Apply can change the record. With no service installed
    // or no open session, m_savedConfig keeps its zeroed initial value.
    if (const SheetServices& services = GetSheetServices(); services.OpenSessionConfig) {
        if (const SessionConfig* open = services.OpenSessionConfig())
            m_savedConfig = *open;
    }
    m_bApplied = 0;
    m_bOkInProgress = 0;
    m_bLanguageChanged = 0;
    m_nMethodType = 0;
    m_nDeviceFamily = 0;
    AddPagesForMode(driver, mode);
    // All the device and method pages are members and exist in every mode, so the flag goes to
    // each of them whether or not the sheet shows it.
    for (CDevicePage* page : {static_cast<CDevicePage*>(&m_propDevice), static_cast<CDevicePage*>(&m_propTelnetDevice),
                              static_cast<CDevicePage*>(&m_propAPPCDevice)})
        page->m_IsNew = createNew;
    for (CMethodPage* page : {static_cast<CMethodPage*>(&m_propCMTwin), static_cast<CMethodPage*>(&m_propCMIBMTwin),
                              static_cast<CMethodPage*>(&m_propCMTN5250), static_cast<CMethodPage*>(&m_propCMSNAS),
                              static_cast<CMethodPage*>(&m_propCMPCRouter)})
        page->m_IsNew = createNew;
}

CSessProps::~CSessProps() = default;

// Looks the driver up before the switch, because several cases pick their page by the two numbers.
// A driver of 0 leaves both numbers as they were, which is 0 when the constructor calls. Cases
// then zero the number of a page kind they do not show.
void CSessProps::AddPagesForMode(uint32_t driver, int mode)
{
    m_nMode = mode;
    if (driver) {
        m_nMethodType = DeviceTypeOfDriver(driver);
        m_nDeviceFamily = DeviceFamily(driver);
    }
    // Apply is hidden by default; only the Session case clears the flag again, as the other modes
    // do not edit an open session.
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    switch (mode) {
    case SessPropsMode::Session:
        m_nMethodType = 0;
        m_nDeviceFamily = 0;
        AddPage(&m_propTwinax);
        AddPage(&m_propGen);
        AddPage(&m_propDisp);
        AddPage(&m_propFont);
        AddPage(&m_propAPI);
        AddPage(&m_propColor);
        AddPage(&m_propKey);
        AddPage(&m_propTool);
        m_psh.dwFlags &= ~static_cast<DWORD>(PSH_NOAPPLYNOW);
        break;
    case SessPropsMode::GeneralOptions:
        AddPage(&m_propGen);
        break;
    case SessPropsMode::ConnectionMethod:
        // With the family at 0, DevicePageOfFamily returns null, so ApplyChecks and GetResultNames
        // pass over a device page that is not in this sheet.
        m_nDeviceFamily = 0;
        AddPage(MethodPageOfType());
        break;
    case SessPropsMode::DeviceAndMethod:
        AddPage(DevicePageOfFamily());
        AddPage(MethodPageOfType());
        break;
    case SessPropsMode::Device:
        // Does the same for the method side: type 0 keeps the connection-method pages out of the
        // checks and the result names.
        m_nMethodType = 0;
        AddPage(DevicePageOfFamily());
        break;
    default:
        break;
    }
}

// Depends on m_nDeviceFamily from AddPagesForMode. Null stands for "no device page" in the checks
// and getters below.
CDevicePage* CSessProps::DevicePageOfFamily()
{
    switch (m_nDeviceFamily) {
    case 1: return &m_propDevice;
    case 2: return &m_propTelnetDevice;
    case 3: return &m_propAPPCDevice;
    default: return nullptr;
    }
}

CMethodPage* CSessProps::MethodPageOfType()
{
    switch (m_nMethodType) {
    case 1: return &m_propCMTwin;
    case 2: return &m_propCMIBMTwin;
    case 3: return &m_propCMTN5250;
    case 4: return &m_propCMSNAS;
    case 5: return &m_propCMPCRouter;
    default: return nullptr;
    }
}

// Fills every device and method page rather than the one in use, so the call does not depend on
// the mode. Method pages take no device number. The name given here is also what GetResultNames
// reads back, unless a page has replaced it since.
void CSessProps::SetConnectionContext(uint32_t driver, uint32_t device, const CString& name)
{
    for (CDevicePage* page : {static_cast<CDevicePage*>(&m_propDevice), static_cast<CDevicePage*>(&m_propTelnetDevice),
                              static_cast<CDevicePage*>(&m_propAPPCDevice)}) {
        page->m_Driver = driver;
        page->m_Device = device;
        page->m_ContextName = name;
    }
    for (CMethodPage* page : {static_cast<CMethodPage*>(&m_propCMTwin), static_cast<CMethodPage*>(&m_propCMIBMTwin),
                              static_cast<CMethodPage*>(&m_propCMTN5250), static_cast<CMethodPage*>(&m_propCMSNAS),
                              static_cast<CMethodPage*>(&m_propCMPCRouter)}) {
        page->m_Driver = driver;
        page->m_ContextName = name;
    }
}

// Both names come back empty unless a page supplies one. The m_Shown test matters because
// SetConnectionContext puts a name in every page, and without it a page that was not used would
// return that name as a result.
void CSessProps::GetResultNames(CString& deviceName, CString& methodName)
{
    deviceName.Empty();
    methodName.Empty();
    if (CDevicePage* page = DevicePageOfFamily(); page && page->m_Shown)
        deviceName = page->m_ContextName;
    if (CMethodPage* page = MethodPageOfType(); page && page->m_Shown)
        methodName = page->m_ContextName;
}

BOOL CSessProps::IsDisplayDevice()
{
    CDevicePage* page = DevicePageOfFamily();
    return page && page->IsDisplay();
}

uint32_t CSessProps::GetDevice()
{
    CDevicePage* page = DevicePageOfFamily();
    return page ? page->m_Device : 0;
}

// Loads the pages from a record; GetSessionConfig is the reverse, so a setting added to one needs
// its counterpart in the other. Clearing m_bApplied at the end means a following Cancel restores
// nothing until Apply runs again.
void CSessProps::SetSessionConfig(const SessionConfig& config)
{
    m_propTwinax.m_DeviceName = FieldText(config.HostLinkName, sizeof config.HostLinkName);
    m_propTwinax.m_AutoConnect = config.Active;
    m_propDisp.m_nCursorShape = config.Block ? 0 : 1;
    m_propDisp.m_bBlinking = config.Blinking;
    m_propDisp.m_nSeparator = config.ColumnSep;
    m_propDisp.m_bFlashCaption = config.FlashingCaption;
    m_propDisp.m_bAudibleBeep = config.AudiableBEEP;
    m_propDisp.m_strWavFile = FieldText(config.BeepWav, sizeof config.BeepWav);
    m_propDisp.m_bShowHotSpots = config.ShowHotSpots;
    // One page setting stands for two record flags: CmdSpots 1 with MenuSpots 0 loads as 1, and
    // GetSessionConfig then writes 1 to both.
    m_propDisp.m_bEnableHotSpots = config.CmdSpots || config.MenuSpots ? 1 : 0;
    m_propAPI.m_bVrx = config.VRX;
    m_propAPI.m_bHllapi = config.WinHLLAPI;
    // A size of 1 takes at most the first character, whatever follows it in the field.
    m_propAPI.m_strShortName = FieldText(config.ShortName, 1);
    m_propAPI.m_bNoPasteBlank = config.NoPasteBlank;
    m_propAPI.m_nPasteEOLKey = config.PasteEOLKey;
    m_propAPI.m_nDropTarget = config.DropTarget;
    m_propFont.m_strFaceName = FieldText(config.FontTypeFace, sizeof config.FontTypeFace);
    m_propFont.m_nFontStyle = config.FontStyle;
    m_propFont.m_nFontHeight = config.FontHeight;
    m_propFont.m_nFontWidth = config.FontWidth;
    m_propFont.m_bAutosize = config.Autosize;
    // The raw copies here and in GetSessionConfig are sized by their destination, so the page
    // array and the record array must keep the same size and layout.
    std::memcpy(m_propColor.m_pairs, config.Colors, sizeof m_propColor.m_pairs);
    m_propKey.m_keyMap = config.KeyboardMap;
    std::memcpy(m_propTool.m_buttons, config.CustomToolBar, sizeof m_propTool.m_buttons);
    std::memcpy(m_propTool.m_macros, config.MacroButtons, sizeof m_propTool.m_macros);
    m_bApplied = 0;
}

// Overwrites only the fields the pages edit and leaves the rest of the record alone, so the caller
// must pass a record that is already filled, as ApplyToSession does with the open one.
void CSessProps::GetSessionConfig(SessionConfig& config)
{
    SetField(config.HostLinkName, m_propTwinax.m_DeviceName);
    config.Active = m_propTwinax.m_AutoConnect;
    config.Block = m_propDisp.m_nCursorShape == 0 ? 1 : 0;
    config.Blinking = m_propDisp.m_bBlinking;
    config.ColumnSep = m_propDisp.m_nSeparator;
    config.FlashingCaption = m_propDisp.m_bFlashCaption;
    config.AudiableBEEP = m_propDisp.m_bAudibleBeep;
    SetField(config.BeepWav, m_propDisp.m_strWavFile);
    config.ShowHotSpots = m_propDisp.m_bShowHotSpots;
    config.CmdSpots = m_propDisp.m_bEnableHotSpots;
    config.MenuSpots = m_propDisp.m_bEnableHotSpots;
    config.VRX = m_propAPI.m_bVrx;
    config.WinHLLAPI = m_propAPI.m_bHllapi;
    // An empty name stores a zero in the first byte; a longer one is cut to its first character.
    config.ShortName[0] = m_propAPI.m_strShortName.IsEmpty() ? '\0' : static_cast<const char*>(m_propAPI.m_strShortName)[0];
    config.ShortName[1] = '\0';
    config.NoPasteBlank = m_propAPI.m_bNoPasteBlank;
    config.PasteEOLKey = static_cast<std::uint16_t>(m_propAPI.m_nPasteEOLKey);
    config.DropTarget = m_propAPI.m_nDropTarget;
    std::memcpy(config.Colors, m_propColor.m_pairs, sizeof config.Colors);
    SetField(config.FontTypeFace, m_propFont.m_strFaceName);
    config.FontStyle = m_propFont.m_nFontStyle;
    config.FontHeight = m_propFont.m_nFontHeight;
    config.FontWidth = m_propFont.m_nFontWidth;
    config.Autosize = m_propFont.m_bAutosize;
    config.KeyboardMap = m_propKey.m_keyMap;
    std::memcpy(config.CustomToolBar, m_propTool.m_buttons, sizeof config.CustomToolBar);
    std::memcpy(config.MacroButtons, m_propTool.m_macros, sizeof config.MacroButtons);
}

// Stops at the first page that refuses, so later pages are not applied after a failure. In Session
// mode the Twinax page is checked first and the General page last.
BOOL CSessProps::ApplyChecks()
{
    if (m_nMode == SessPropsMode::Session) {
        if (!m_propTwinax.Apply())
            return FALSE;
    } else {
        // A device before its connection method.
        if (CDevicePage* page = DevicePageOfFamily(); page && !page->Apply())
            return FALSE;
        if (CMethodPage* page = MethodPageOfType(); page && !page->Apply())
            return FALSE;
    }
    if (m_nMode == SessPropsMode::Session || m_nMode == SessPropsMode::GeneralOptions)
        return m_propGen.ApplyGeneral(m_bLanguageChanged);
    return TRUE;
}

// The record must be written before the two callbacks run, since they make the toolbar and the
// views follow it. Without an open session nothing is written and m_bApplied stays as it was, but
// the pages are still marked unmodified.
void CSessProps::ApplyToSession()
{
    const SheetServices& services = GetSheetServices();
    if (SessionConfig* open = services.OpenSessionConfig ? services.OpenSessionConfig() : nullptr) {
        GetSessionConfig(*open);
        m_bApplied = 1;
        if (services.ApplyToolbarLayout)
            services.ApplyToolbarLayout();
        if (services.OpenSessionChanged)
            services.OpenSessionChanged();
    }
    for (CPropertyPage* page : {static_cast<CPropertyPage*>(&m_propDisp), static_cast<CPropertyPage*>(&m_propAPI),
                                static_cast<CPropertyPage*>(&m_propColor), static_cast<CPropertyPage*>(&m_propFont),
                                static_cast<CPropertyPage*>(&m_propKey), static_cast<CPropertyPage*>(&m_propTool)})
        page->SetModified(FALSE);
}

// Goes back to the record as it was when the sheet was built, not to the previous Apply: after two
// Applies, one Cancel undoes both.
void CSessProps::RestoreSavedSession()
{
    const SheetServices& services = GetSheetServices();
    SessionConfig* open = services.OpenSessionConfig ? services.OpenSessionConfig() : nullptr;
    if (!open)
        return;
    *open = m_savedConfig;
    m_bApplied = 0;
    if (services.OpenSessionChanged)
        services.OpenSessionChanged();
}

// Runs this class's work before handing the click to the base class; OK is the exception, as it
// goes straight to DefWindowProc. Returning TRUE early swallows the click, which keeps the sheet
// open.
BOOL CSessProps::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) != BN_CLICKED)
        return CTKXPropertySheet::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDOK: {
        // Set before the checks, because applying a page can bring the refresh message back to
        // this sheet, and OnGantrellRefresh would then cancel the sheet in the middle of its own
        // OK.
        m_bOkInProgress = 1;
        m_nActivePage = GetActiveIndex();
        if (!ApplyChecks()) {
            m_bOkInProgress = 0;
            return TRUE;
        }
        // The sheet's own OK still asks the shown page to let go of its
        // values; when it refuses the sheet stays open, and a refresh may
        // close it again.
        DefWindowProc(WM_COMMAND, wParam, lParam);
        // A current page handle means the sheet did not accept the OK; once it has accepted, the
        // macro gives null and the flag stays set until the sheet is gone.
        if (PropSheet_GetCurrentPageHwnd(m_hWnd))
            m_bOkInProgress = 0;
        return TRUE;
    }
    case ID_APPLY_NOW:
        // The shown page's last edits belong to what is applied.
        if (CPropertyPage* page = GetActivePage(); page && page->m_hWnd && !page->UpdateData(TRUE))
            return TRUE;
        ApplyToSession();
        break;
    case IDCANCEL:
        m_nActivePage = GetActiveIndex();
        // Restoring comes before the base class handles Cancel. Without an earlier Apply the open
        // record was not touched by this sheet, so there is nothing to put back.
        if (m_bApplied)
            RestoreSavedSession();
        break;
    default:
        break;
    }
    return CTKXPropertySheet::OnCommand(wParam, lParam);
}

LRESULT CSessProps::OnGantrellRefresh(WPARAM, LPARAM)
{
    // Posted, so that the cancel comes after the message in hand.
    if (!m_bOkInProgress)
        PostMessage(PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    return 0;
}
