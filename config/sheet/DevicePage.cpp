/*
 * Fills a device property page from a stored or freshly initialised record and, on OK, turns the
 * controls back into a record that is created, rewritten or moved. OnInitDialog loads m_Record and
 * m_HostRecord, lets FillKind add the page's own part and sets m_Shown. Apply builds its changes
 * on copies and compares them with those members, so the members must keep the last loaded or
 * stored state until a write has succeeded. Driver, device, context name and the create-new switch
 * have to be set before the page is first shown.
 */
#include "config/sheet/DevicePage.h"

#include <cstring>

#include "common/DriverLookups.h"
#include "common/NewRecords.h"
#include "platform/gantrell/Gantrell.h"
#include "common/ResourceMessageBox.h"
#include "common/TraceClient.h"
#include "config/manager/ConfigChecks.h"
#include "config/manager/ConfigControls.h"
#include "config/manager/ConfigTables.h"
#include "config/manager/ConfigWrites.h"
#include "config/manager/RecordText.h"
#include "config/manager/ServerReads.h"
#include "config/sheet/PageSupport.h"
#include "platform/framework/DataExchange.h"
#include "resources/kolvarin/ConfigPagesIds.h"

BEGIN_MESSAGE_MAP(CDevicePage, CTKXPropertyPage)
    ON_CONTROL(EN_UPDATE, IDC_DEVICE_NAME, OnUpdateName)
    ON_BN_CLICKED(IDC_DISPLAY, OnDisplay)
    ON_BN_CLICKED(IDC_PRINTER, OnPrinter)
END_MESSAGE_MAP()

CDevicePage::CDevicePage(UINT templateId, BOOL twinax) : CTKXPropertyPage(templateId, 0), m_Twinax(twinax) {}

CDevicePage::~CDevicePage() = default;

const ValueNameRow* CDevicePage::DisplayTable() const
{
    return m_Twinax ? TwinaxDisplayModelTable : DisplayModelTable;
}

const ValueNameRow* CDevicePage::PrinterTable() const
{
    return m_Twinax ? TwinaxPrinterModelTable : PrinterModelTable;
}

void CDevicePage::DoDataExchange(CDataExchange* pDX)
{
    CTKXPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MODEL, m_ModelCombo);
    DDX_Control(pDX, IDC_KEYBOARD, m_KeyboardCombo);
    DDX_Control(pDX, IDC_DEVICE_NAME, m_NameEdit);
    // The index within the radio group: 0 is a display, 1 a printer, -1 no choice yet.
    DDX_Radio(pDX, IDC_DISPLAY, m_Type);
    DDX_Text(pDX, IDC_DEVICE_NAME, m_NameText);
    DDV_MaxChars(pDX, m_NameText, static_cast<int>(sizeof m_Record.DeviceName) - 1);
}

BOOL CDevicePage::OnInitDialog()
{
    CTKXPropertyPage::OnInitDialog();
    std::memset(&m_Record, 0, sizeof m_Record);
    std::memset(&m_HostRecord, 0, sizeof m_HostRecord);
    if (m_IsNew) {
        CardRecord card;
        // For a new device the context name is still the connection method's; its card supplies
        // the slot and the character set the record starts with.
        const int slot = FindCardSlot(m_Driver, m_ContextName, card);
        InitDeviceRecord(m_Record, m_Driver, slot, card.HostCharSet);
        if (HasHostRecord())
            InitHostRecord(m_HostRecord, m_Driver);
    } else if (m_Device) {
        // A page with a host record needs both reads. If either fails, m_Shown stays FALSE, and
        // Apply later returns TRUE without writing the half-filled page.
        if (!ReadDeviceRecord(m_Device, m_Record) ||
            (HasHostRecord() && !ReadHostRecord(m_Driver, m_Record.HostLinkId, m_HostRecord))) {
            ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_CFG_DEVICE_NOT_FOUND,
                               static_cast<const char*>(m_ContextName));
            return TRUE;
        }
    }
    m_NameText = FieldText(m_Record.DeviceName).c_str();
    m_ContextName = m_NameText;
    m_Type = FillModelList(&m_ModelCombo, m_Record.BaseId, m_Record.ModelId, m_Twinax);
    FillFromTable(m_KeyboardCombo, KeyboardTypeTable, m_Record.KeyboardType);
    FillKind();
    m_Shown = TRUE;
    UpdateData(FALSE);
    // A device in use can be looked at but not edited.
    if (m_Record.InUse) {
        for (CWnd* control : {static_cast<CWnd*>(&m_NameEdit), static_cast<CWnd*>(&m_ModelCombo),
                              static_cast<CWnd*>(&m_KeyboardCombo)})
            control->EnableWindow(FALSE);
        EnableKind(FALSE);
    }
    // The current session's own device may not switch between display and printer, whatever its
    // in-use flag says.
    if (IsCurrentSessionDevice(m_NameText))
        for (int id : {IDC_DISPLAY, IDC_PRINTER})
            if (CWnd* radio = GetDlgItem(id))
                radio->EnableWindow(FALSE);
    GotoDlgCtrl(&m_NameEdit);
    // FALSE keeps the focus just set on the name; TRUE would let the dialog manager move it to its
    // default control.
    return FALSE;
}

void CDevicePage::OnUpdateName()
{
    StripNameCharacters(m_NameEdit);
}

// Serves both radios: ReadControls brings the new m_Type in, then ResetModel rebuilds the model
// list for it. If the controls do not validate, the list stays as it was.
void CDevicePage::OnDisplay()
{
    if (ReadControls())
        ResetModel();
}

void CDevicePage::OnPrinter()
{
    OnDisplay();
}

void CDevicePage::ResetModel()
{
    if (m_Type == 1)
        FillModelList(&m_ModelCombo, 45, 0, FALSE);
    else
        FillModelList(&m_ModelCombo, kBaseIdDisplay, 0x50, FALSE);
}

BOOL CDevicePage::Apply()
{
    // A page that was never shown, or could not load its record, has nothing to save and must not
    // hold the sheet open.
    if (!m_Shown)
        return TRUE;
    if (!ReadControls() || !m_Driver)
        return FALSE;

    // Starting from a copy carries over the fields no control shows and leaves m_Record intact for
    // the comparison below and for another try after a failure.
    DeviceRecord record = m_Record;
    SetFieldText(record.DeviceName, m_NameText);
    // The model list feeds a different field for each type: a display varies in ModelId under one
    // fixed BaseId, a printer varies in BaseId with ModelId 0.
    if (m_Type == 0) {
        record.ModelId = static_cast<uint8_t>(TableValue(m_ModelCombo, DisplayTable()));
        record.BaseId = kBaseIdDisplay;
    } else {
        record.ModelId = 0;
        record.BaseId = static_cast<uint8_t>(TableValue(m_ModelCombo, PrinterTable()));
    }
    record.KeyboardType = static_cast<uint8_t>(TableValue(m_KeyboardCombo, KeyboardTypeTable));
    HostRecord host = m_HostRecord;
    BuildKind(record, host);
    const HostRecord* hostArg = HasHostRecord() ? &host : nullptr;
    const char* hostText = hostArg ? host.HostText : nullptr;
    CString reason;

    if (m_IsNew) {
        if (!CheckDevice(nullptr, &record, hostText, m_Driver, TRUE, reason)) {
            ShowConfigError(reason, FALSE);
            return FALSE;
        }
        m_Device = CreateDeviceWithHost(&record, hostArg, m_Driver);
        if (!m_Device)
            return FALSE;
        // The page now edits the device it made: a second OK rewrites it.
        m_IsNew = FALSE;
        // Read back so that the next Apply compares with what the server stored, not with what was
        // sent.
        ReadDeviceRecord(m_Device, m_Record);
        m_HostRecord = host;
        m_ContextName = m_NameText;
        return TRUE;
    }

    // Unchanged records are neither checked nor written.
    if (SameRecord(record, m_Record) && (!hostArg || SameRecord(host, m_HostRecord))) {
        m_ContextName = m_NameText;
        return TRUE;
    }
    // The record may already carry a new name, so the check and the write find the device by its
    // stored one.
    const std::string stored = FieldText(m_Record.DeviceName);
    if (!CheckDevice(stored.c_str(), &record, hostText, m_Driver, FALSE, reason)) {
        ShowConfigError(reason, FALSE);
        return FALSE;
    }
    // With the same host link id the device is rewritten in place; a different id takes the delete
    // and create in MoveStation.
    if (record.HostLinkId == m_Record.HostLinkId) {
        if (!WriteDevice(m_Driver, stored.c_str(), &record, hostArg))
            return FALSE;
        ReadDeviceRecord(m_Device, m_Record);
        m_HostRecord = host;
    } else if (!MoveStation(record)) {
        return FALSE;
    }
    m_ContextName = m_NameText;
    return TRUE;
}

// The delete comes first, so a refused delete leaves everything as it was. If the create then
// fails, m_Record, still unchanged, serves to restore the device. Both failures return FALSE,
// which keeps the sheet open.
BOOL CDevicePage::MoveStation(const DeviceRecord& record)
{
    const std::string stored = FieldText(m_Record.DeviceName);
    if (GantrellDeleteDevice(m_Device) != 0) {
        ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_CFG_DEVICE_NOT_MODIFIED, stored.c_str());
        return FALSE;
    }
    if (const uint32_t moved = CreateDeviceWithHost(&record, nullptr, m_Driver)) {
        // The old handle went with the deleted device, so the page has to take over the new one.
        m_Device = moved;
        ReadDeviceRecord(m_Device, m_Record);
        return TRUE;
    }
    // The device must not be lost: it comes back as it was stored, and the
    // page points at it again.
    m_Device = CreateDeviceWithHost(&m_Record, nullptr, m_Driver);
    if (m_Device)
        ReadDeviceRecord(m_Device, m_Record);
    else
        TracePrintf("Device %s could not be made again after a failed station move\n", stored.c_str());
    ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_CFG_DEVICE_NOT_MODIFIED, stored.c_str());
    return FALSE;
}
