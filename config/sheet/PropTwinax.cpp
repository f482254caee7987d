/*
 * Shows one device with its connection method and adapter settings, and writes changes back after
 * a confirmation. ShowDevice looks the device up by name, reveals the controls its type needs and
 * fills the lists directly; the plain members it sets reach the controls only when the caller runs
 * UpdateData(FALSE). Apply reads the records afresh, overlays what the controls hold and compares
 * the result with unchanged copies, so device and card are each written only when they differ.
 * m_Shown links the two: Apply writes nothing until a device has been shown in full.
 */
#include "config/sheet/PropTwinax.h"

#include <shlobj.h>

#include <cstring>

#include "common/DriverLookups.h"
#include "common/ResourceMessageBox.h"
#include "common/TraceClient.h"
#include "config/manager/AdapterResources.h"
#include "config/manager/ConfigChecks.h"
#include "config/manager/ConfigControls.h"
#include "config/manager/ConfigTables.h"
#include "config/manager/ConfigWrites.h"
#include "config/manager/RecordText.h"
#include "config/manager/RemoteNodeList.h"
#include "config/sheet/PageSupport.h"
#include "platform/framework/DataExchange.h"
#include "resources/kolvarin/ConfigModelIds.h"
#include "resources/kolvarin/ConfigPagesIds.h"

namespace {

// The controls only some device types show.
const int kTypeControls[] = {IDC_HOST_ADDRESS_LABEL, IDC_HOST_ADDRESS, IDC_IP_ADDRESS_LABEL, IDC_IP_ADDRESS,
                             IDC_SYSTEM_LABEL,       IDC_SYSTEM_NAME,  IDC_DEFAULT_SYSTEM,   IDC_IRQ_LABEL,
                             IDC_IRQ,                IDC_IRQ_SPIN,     IDC_IO_ADDRESS_LABEL, IDC_IO_ADDRESS,
                             IDC_SEGMENT_LABEL,      IDC_SEGMENT,      IDC_LOCAL_LU_LABEL,   IDC_LOCAL_LU};

// The device of that name with its host record and device type; false
// when no device has the name.
bool FindNamedDevice(const CString& name, DeviceRecord& record, HostRecord& host, int& type)
{
    // Cleared first so that the host text reads as empty if the lookup leaves the record alone.
    std::memset(&host, 0, sizeof host);
    FindDeviceByName(record, name, &host, &type);
    // An empty stored name marks a failed lookup; an empty search name is refused whatever the
    // lookup returned.
    return !name.IsEmpty() && record.DeviceName[0] != 0;
}

bool IsHostTextType(int type)
{
    // A range test: it needs the host text drivers numbered with no other kind between them, and a
    // type outside the range, even an unknown one, counts as twinax on this page.
    return type >= kDriverTn5250 && type <= kDriverAppcRouter;
}

}  // namespace

BEGIN_MESSAGE_MAP(CPropTwinax, CTKXPropertyPage)
    ON_CBN_SELCHANGE(IDC_DEVICE_NAME, OnSelchangeDeviceName)
    ON_CBN_SELCHANGE(IDC_MODEL, OnSelchangeModel)
    ON_BN_CLICKED(IDC_DISPLAY, OnDisplay)
    ON_BN_CLICKED(IDC_PRINTER, OnPrinter)
    ON_BN_CLICKED(IDC_DEFAULT_SYSTEM, OnDefaultSystem)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CPropTwinax::CPropTwinax()
    : CTKXPropertyPage(IDD_PROP_TWINAX, 0), m_WindowBrush(CreateSolidBrush(GetSysColor(COLOR_WINDOW)))
{
}

CPropTwinax::~CPropTwinax() = default;

void CPropTwinax::DoDataExchange(CDataExchange* pDX)
{
    CTKXPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SYSTEM_NAME, m_SystemCombo);
    DDX_Control(pDX, IDC_SYSTEM_LABEL, m_SystemLabel);
    DDX_Control(pDX, IDC_LOCAL_LU_LABEL, m_LocalLuLabel);
    DDX_Control(pDX, IDC_SEGMENT_LABEL, m_SegmentLabel);
    DDX_Control(pDX, IDC_IRQ_LABEL, m_IrqLabel);
    DDX_Control(pDX, IDC_IO_ADDRESS, m_IoCombo);
    DDX_Control(pDX, IDC_METHOD_GROUP, m_MethodGroup);
    DDX_Control(pDX, IDC_DEVICE_GROUP, m_DeviceGroup);
    DDX_Control(pDX, IDC_SEGMENT, m_SegmentCombo);
    DDX_Control(pDX, IDC_IRQ, m_IrqEdit);
    DDX_Control(pDX, IDC_IRQ_SPIN, m_IrqSpin);
    DDX_Control(pDX, IDC_KEYBOARD, m_KeyboardCombo);
    DDX_Control(pDX, IDC_HOST_ADDRESS, m_HostAddressCombo);
    DDX_Control(pDX, IDC_MODEL, m_ModelCombo);
    DDX_Control(pDX, IDC_CHARSET, m_CharSetCombo);
    DDX_Control(pDX, IDC_DEVICE_NAME, m_DeviceCombo);
    DDX_Check(pDX, IDC_AUTO_CONNECT, m_AutoConnect);
    // m_Type is the zero-based place in the radio group: 0 for display, 1 for printer, -1 when
    // neither is set.
    DDX_Radio(pDX, IDC_DISPLAY, m_Type);
    // A host record holds 256 characters of address.
    DDX_Text(pDX, IDC_IP_ADDRESS, m_IPAddress);
    DDV_MaxChars(pDX, m_IPAddress, QV_HOST_TEXT_MAX);
    DDX_Text(pDX, IDC_LOCAL_LU, m_LocalLU);
    DDV_MaxChars(pDX, m_LocalLU, 9);
    DDX_Check(pDX, IDC_DEFAULT_SYSTEM, m_Default);
}

BOOL CPropTwinax::OnInitDialog()
{
    CTKXPropertyPage::OnInitDialog();
    m_SystemCombo.LimitText(QV_HOST_TEXT_MAX);
    // Closed until ShowDevice finds the device and its card, and opens them according to their
    // use.
    for (CWnd* control : {static_cast<CWnd*>(&m_ModelCombo), static_cast<CWnd*>(&m_HostAddressCombo),
                          GetDlgItem(IDC_IP_ADDRESS), static_cast<CWnd*>(&m_CharSetCombo),
                          static_cast<CWnd*>(&m_KeyboardCombo), static_cast<CWnd*>(&m_IrqSpin),
                          static_cast<CWnd*>(&m_IrqEdit), static_cast<CWnd*>(&m_IoCombo),
                          static_cast<CWnd*>(&m_SegmentCombo)})
        if (control)
            control->EnableWindow(FALSE);
    if (ShowDevice(m_DeviceName)) {
        m_Shown = TRUE;
        UpdateData(FALSE);
    }
    // Done after ShowDevice: the radios report the device's type and are not for changing it.
    for (int id : {IDC_DISPLAY, IDC_PRINTER})
        if (CWnd* radio = GetDlgItem(id))
            radio->EnableWindow(FALSE);
    return TRUE;
}

BOOL CPropTwinax::ShowDevice(const CString& name)
{
    // Everything type-specific is hidden first, as the page may still show the controls of a
    // device of another type.
    for (int id : kTypeControls)
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(SW_HIDE);
    auto show = [this](std::initializer_list<int> ids) {
        for (int id : ids)
            if (CWnd* control = GetDlgItem(id))
                control->ShowWindow(SW_SHOW);
    };

    DeviceRecord record;
    HostRecord host;
    int type = 0;
    if (!FindNamedDevice(name, record, host, type)) {
        FillDisplayDeviceList(&m_DeviceCombo, nullptr);
        ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_CFG_SESSION_DEVICE_GONE, static_cast<const char*>(name));
        return FALSE;
    }
    m_DeviceType = type;
    m_Twinax = !IsHostTextType(type);
    if (m_Twinax)
        SetDeviceGroupCaption(&m_DeviceGroup, record.BaseId, record.ModelId);
    else
        ClearDeviceGroupCaption(&m_DeviceGroup);
    FillDisplayDeviceList(&m_DeviceCombo, name);
    m_Type = FillModelList(&m_ModelCombo, record.BaseId, record.ModelId, m_Twinax);

    const std::string hostText = FieldText(host.HostText);
    CString localLu;
    switch (type) {
    case kDriverVondraTwinax:
    case kDriverIbmTwinax:
        FillHostAddressList(&m_HostAddressCombo, record.HostLinkId);
        show({IDC_HOST_ADDRESS_LABEL, IDC_HOST_ADDRESS});
        break;
    case kDriverTn5250:
        m_IPAddress = hostText.c_str();
        show({IDC_IP_ADDRESS_LABEL, IDC_IP_ADDRESS});
        break;
    case kDriverAppc: {
        m_SystemCombo.ResetContent();
        CRemoteNodeList nodes;
        // ReadConfig also gives the local LU name; it is kept aside and reaches m_LocalLU only
        // after the card has been found.
        nodes.ReadConfig(localLu);
        for (int i = 0; i < nodes.GetCount(); ++i)
            m_SystemCombo.AddString(nodes.GetAt(i)->RemoteLU);
        break;
    }
    case kDriverAppcRouter:
        m_SystemCombo.ResetContent();
        if (uint32_t driver = FindDriverOfDevice(name))
            FillSystemNameList(&m_SystemCombo, driver);
        else
            TracePrintf("Warning: unable to find handle for: %s", static_cast<const char*>(name));
        break;
    default: break;
    }
    if (type == kDriverAppc || type == kDriverAppcRouter) {
        // An empty host text stands for the default system, so the box is ticked and the name
        // field closed; Apply stores the same empty text back.
        m_Default = hostText.empty() ? 1 : 0;
        m_SystemCombo.EnableWindow(!m_Default);
        m_SystemCombo.SetWindowText(hostText.c_str());
        show({IDC_SYSTEM_LABEL, IDC_SYSTEM_NAME, IDC_DEFAULT_SYSTEM});
    }
    FillFromTable(m_KeyboardCombo, KeyboardTypeTable, record.KeyboardType);

    CardRecord card;
    int slot = 0;
    const std::string port = FieldText(record.PortName);
    FindCardByName(card, port.c_str(), type, &slot);
    // A zero IoBase is the sign that no method has this name. Returning here keeps callers from
    // running UpdateData(FALSE) and from setting m_Shown.
    if (card.IoBase == 0) {
        ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_CFG_METHOD_NOT_FOUND, port.c_str());
        return FALSE;
    }
    SetMethodGroupCaption(&m_MethodGroup, FieldText(card.MethodName).c_str());
    switch (type) {
    case kDriverVondraTwinax:
        SetupIrqSpin(&m_IrqSpin, 5, &m_IrqEdit, GetVondraAdapterIrq(slot));
        FillVondraPortList(&m_IoCombo, GetVondraAdapterPort(slot));
        show({IDC_IRQ_LABEL, IDC_IRQ, IDC_IRQ_SPIN, IDC_IO_ADDRESS_LABEL, IDC_IO_ADDRESS});
        break;
    case kDriverIbmTwinax:
        SetupIrqSpin(&m_IrqSpin, 7, &m_IrqEdit, GetIbmAdapterIrq(slot));
        FillIbmIoAddressList(&m_IoCombo, GetIbmAdapterIoBase(slot));
        FillFromTable(m_SegmentCombo, AdapterSegmentTable, GetIbmAdapterSegment(slot));
        show({IDC_IRQ_LABEL, IDC_IRQ, IDC_IRQ_SPIN, IDC_IO_ADDRESS_LABEL, IDC_IO_ADDRESS, IDC_SEGMENT_LABEL,
              IDC_SEGMENT});
        break;
    case kDriverAppc:
        m_LocalLU = localLu;
        show({IDC_LOCAL_LU_LABEL, IDC_LOCAL_LU});
        break;
    default: break;
    }
    FillFromTable(m_CharSetCombo, HostCharSetTable, card.HostCharSet);

    // The device's InUse governs the device fields and the card's InUse the adapter fields. The
    // two can differ: a free device on a card in use leaves the model open but the IRQ closed.
    const BOOL deviceFree = record.InUse == 0;
    for (CWnd* control : {static_cast<CWnd*>(&m_DeviceCombo), static_cast<CWnd*>(&m_ModelCombo),
                          static_cast<CWnd*>(&m_HostAddressCombo), GetDlgItem(IDC_IP_ADDRESS),
                          static_cast<CWnd*>(&m_CharSetCombo), GetDlgItem(IDC_LOCAL_LU),
                          GetDlgItem(IDC_DEFAULT_SYSTEM)})
        if (control)
            control->EnableWindow(deviceFree);
    const BOOL cardFree = card.InUse == 0;
    for (CWnd* control : {static_cast<CWnd*>(&m_KeyboardCombo), static_cast<CWnd*>(&m_IrqSpin),
                          static_cast<CWnd*>(&m_IrqEdit), static_cast<CWnd*>(&m_IoCombo),
                          static_cast<CWnd*>(&m_SegmentCombo)})
        control->EnableWindow(cardFree);
    // A free card leaves the system list as the default switch set it above; only a card in use
    // forces it shut.
    if (!cardFree)
        m_SystemCombo.EnableWindow(FALSE);
    m_IrqEnabled = cardFree;
    return TRUE;
}

HBRUSH CPropTwinax::OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor)
{
    HBRUSH brush = CTKXPropertyPage::OnCtlColor(dc, control, ctlColor);
    // Only the IRQ field gets the window colour, and only while it can be changed. The brush is a
    // member because Windows keeps using it after this call returns.
    if (control && control->GetSafeHwnd() == m_IrqEdit.GetSafeHwnd() && m_IrqEnabled)
        return EditableLookColor(dc, m_WindowBrush.Get());
    return brush;
}

void CPropTwinax::OnSelchangeDeviceName()
{
    CString name;
    m_DeviceCombo.GetWindowText(name);
    if (ShowDevice(name)) {
        m_Shown = TRUE;
        UpdateData(FALSE);
    }
}

void CPropTwinax::OnSelchangeModel()
{
    UpdateData(TRUE);
    // Host text types have no device group caption to update; ShowDevice cleared it.
    if (m_Twinax)
        SetChosenModelCaption(m_DeviceGroup, m_ModelCombo, m_Type == 1);
}

void CPropTwinax::OnDisplay()
{
    // The exchange must come first: m_Type still holds the earlier choice until the radios are
    // read. Both radios lead here, as the value read tells them apart.
    UpdateData(TRUE);
    ResetModelForType(m_Type == 1, &m_ModelCombo, &m_DeviceGroup);
}

void CPropTwinax::OnPrinter()
{
    OnDisplay();
}

void CPropTwinax::OnDefaultSystem()
{
    UpdateData(TRUE);
    // Apply stores whatever text the field holds, so clearing it is what selects the default
    // system; a name left behind would be stored in spite of the tick.
    if (m_Default)
        m_SystemCombo.SetWindowText("");
    m_SystemCombo.EnableWindow(!m_Default);
    UpdateData(FALSE);
}

BOOL CPropTwinax::Apply()
{
    if (!m_Shown)
        return TRUE;
    if (!UpdateData(TRUE))
        return FALSE;

    CString name;
    m_DeviceCombo.GetWindowText(name);
    DeviceRecord record;
    HostRecord host;
    int type = 0;
    // The records are read again rather than kept from ShowDevice, so the comparison below is
    // against what is stored now.
    if (!FindNamedDevice(name, record, host, type)) {
        ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_CFG_DEVICE_NOT_FOUND, static_cast<const char*>(name));
        return FALSE;
    }
    m_DeviceType = type;
    m_Twinax = !IsHostTextType(type);
    const std::string port = FieldText(record.PortName);
    CardRecord card;
    int slot = 0;
    FindCardByName(card, port.c_str(), type, &slot);
    if (card.IoBase == 0) {
        ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_CFG_METHOD_NOT_FOUND, port.c_str());
        return FALSE;
    }

    // Untouched copies: they decide later what has changed, and storedRecord is also what
    // MoveStation puts back when a move fails.
    const DeviceRecord storedRecord = record;
    const HostRecord storedHost = host;
    const CardRecord storedCard = card;
    int storedIrq = 0, storedIo = 0, storedSegment = 0;
    if (type == kDriverVondraTwinax) {
        storedIrq = GetVondraAdapterIrq(slot);
        storedIo = GetVondraAdapterPort(slot);
    } else if (type == kDriverIbmTwinax) {
        storedIrq = GetIbmAdapterIrq(slot);
        storedIo = GetIbmAdapterIoBase(slot);
        storedSegment = GetIbmAdapterSegment(slot);
    }

    // A display is told apart by ModelId under one fixed BaseId; a printer has ModelId 0 and its
    // choice in BaseId.
    if (m_Type == 0) {
        record.ModelId = static_cast<uint8_t>(TableValue(m_ModelCombo, m_Twinax ? TwinaxDisplayModelTable : DisplayModelTable));
        record.BaseId = kBaseIdDisplay;
    } else {
        record.ModelId = 0;
        record.BaseId = static_cast<uint8_t>(TableValue(m_ModelCombo, m_Twinax ? TwinaxPrinterModelTable : PrinterModelTable));
    }
    if (m_Twinax) {
        const int station = GetWindowInt(&m_HostAddressCombo);
        // Cards are spaced seven link ids apart: card 2 with station 3 gives 2 * 7 + 3 = 17, while
        // IbmAddress keeps the bare station, 3. A new station thus changes HostLinkId, which below
        // leads to MoveStation.
        record.HostLinkId = static_cast<uint8_t>(record.CardNo * 7 + station);
        record.IbmAddress = static_cast<uint8_t>(station);
        card.IoBase = static_cast<uint16_t>(GetWindowHex(&m_IoCombo));
    } else if (type == kDriverTn5250) {
        SetFieldText(host.HostText, m_IPAddress);
    } else {
        CString system;
        m_SystemCombo.GetWindowText(system);
        SetFieldText(host.HostText, system);
    }
    record.KeyboardType = static_cast<uint8_t>(TableValue(m_KeyboardCombo, KeyboardTypeTable));
    const uint8_t charSet = static_cast<uint8_t>(TableValue(m_CharSetCombo, HostCharSetTable));
    // One choice feeds three fields, so a new character set can make both the device and the card
    // count as changed.
    record.HostCharSet = charSet;
    record.EmulatorCharSet = charSet;
    card.HostCharSet = charSet;

    const int irq = GetWindowInt(&m_IrqEdit);
    const int segment = TableValue(m_SegmentCombo, AdapterSegmentTable);
    const bool deviceChanged = !SameRecord(record, storedRecord) || !SameRecord(host, storedHost);
    bool cardChanged = !SameRecord(card, storedCard);
    // Adapter values count only for the two twinax drivers; for other types the IRQ and segment
    // fields are hidden and whatever they read as is ignored.
    if (type == kDriverVondraTwinax)
        cardChanged = cardChanged || irq != storedIrq || card.IoBase != storedIo;
    else if (type == kDriverIbmTwinax)
        cardChanged = cardChanged || irq != storedIrq || card.IoBase != storedIo || segment != storedSegment;

    if (deviceChanged || cardChanged) {
        // Saying no keeps the sheet open with the edits still in the controls.
        if (ResourceMessageBox(MB_YESNO | MB_ICONQUESTION, IDS_CFG_CONFIRM_WRITE) != IDYES)
            return FALSE;
        CString reason;
        if (deviceChanged) {
            const uint32_t driver = FindDriverOfDevice(name);
            if (!CheckDevice(nullptr, &record, m_Twinax ? nullptr : host.HostText, driver, FALSE, reason)) {
                ShowConfigError(reason, FALSE);
                return FALSE;
            }
            // HostLinkId changes only for twinax, so a device with host text always takes the
            // first path and MoveStation needs no host record.
            if (record.HostLinkId == storedRecord.HostLinkId) {
                if (!WriteDevice(driver, name, &record, m_Twinax ? nullptr : &host))
                    return FALSE;
            } else if (!MoveStation(name, record, storedRecord, type)) {
                return FALSE;
            }
        }
        if (cardChanged) {
            if (!CheckConnectionMethod(nullptr, &card, FALSE, type, reason)) {
                ShowConfigError(reason, TRUE);
                return FALSE;
            }
            if (!WriteConnectionMethod(card.MethodName, &card, type))
                return FALSE;
            // The method record and the adapter's own settings are two separate writes; the second
            // is made only for the twinax drivers, and FinishAdapterChange follows only when it
            // succeeds.
            if (type == kDriverVondraTwinax || type == kDriverIbmTwinax) {
                const BOOL written = type == kDriverVondraTwinax
                                         ? SetVondraAdapterResources(record.CardNo, irq, card.IoBase)
                                         : SetIbmAdapterResources(record.CardNo, irq, card.IoBase, segment);
                if (!written)
                    return FALSE;
                FinishAdapterChange(type);
            }
        }
    }
    m_DeviceName = name;
    // Reached even when nothing changed; SHCNF_FLUSHNOWAIT lets it return before the shell has
    // handled the notice.
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_FLUSHNOWAIT, nullptr, nullptr);
    return TRUE;
}

BOOL CPropTwinax::MoveStation(const CString& name, const DeviceRecord& moved, const DeviceRecord& untouched, int type)
{
    // If the deletion fails nothing has been created yet, so there is nothing to restore.
    if (!DeleteDeviceByName(name)) {
        ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_CFG_DEVICE_NOT_MODIFIED, static_cast<const char*>(name));
        return FALSE;
    }
    const std::string port = FieldText(moved.PortName);
    if (CreateDeviceOnMethod(port.c_str(), type, &moved, nullptr))
        return TRUE;
    // The device must not be lost: it comes back as it was stored.
    if (!CreateDeviceOnMethod(port.c_str(), type, &untouched, nullptr))
        TracePrintf("Device %s could not be made again after a failed station move\n", static_cast<const char*>(name));
    // Told in both cases, restored or not: the move itself failed, and FALSE makes Apply keep the
    // sheet open.
    ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_CFG_DEVICE_NOT_MODIFIED, static_cast<const char*>(name));
    return FALSE;
}
