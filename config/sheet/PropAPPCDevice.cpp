/*
 * Translates between a host record and the page's controls. FillKind unpacks the option bits and
 * text fields into members, UpdateControls applies the rules that tie the checks, edits and device
 * type together, and BuildKind packs the result into the record again. Each click on a check runs
 * UpdateControls with a fresh read, so the members and the enabled state of the controls change
 * together. The system name is the exception: it lives in the combo box's text and is not part of
 * the data exchange.
 */
#include "config/sheet/PropAPPCDevice.h"

#include <cctype>
#include <string>

#include "common/DriverLookups.h"
#include "config/manager/ConfigControls.h"
#include "config/manager/RecordText.h"
#include "config/sheet/PageSupport.h"
#include "platform/framework/DataExchange.h"
#include "resources/kolvarin/ConfigPagesIds.h"

namespace {

// The AppcOptions bits.
constexpr uint32_t kDsptGenerated = 0x01;
constexpr uint32_t kDsptNamed = 0x02;
// The queue has no bit for the generated case: a clear bit means the default queue.
constexpr uint32_t kQueueNamed = 0x04;
constexpr uint32_t kWsfGenerated = 0x10;
constexpr uint32_t kWsfNamed = 0x20;

const char kDefaultQueue[] = "QSYSOPR";

}  // namespace

BEGIN_MESSAGE_MAP(CPropAPPCDevice, CDevicePage)
    ON_BN_CLICKED(IDC_DEFAULT_SYSTEM, OnCheck)
    ON_BN_CLICKED(IDC_DEVNAME_GENERATED, OnCheck)
    ON_BN_CLICKED(IDC_QUEUE_GENERATED, OnCheck)
END_MESSAGE_MAP()

CPropAPPCDevice::CPropAPPCDevice() : CDevicePage(IDD_PROP_APPC_DEVICE, FALSE) {}

CPropAPPCDevice::~CPropAPPCDevice() = default;

void CPropAPPCDevice::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_SYSTEM_NAME, m_SystemCombo);
    CDevicePage::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_DSPT, m_ConnType);
    DDX_Text(pDX, IDC_APPC_QUEUE, m_Queue);
    DDV_MaxChars(pDX, m_Queue, 10);
    DDX_Check(pDX, IDC_DEFAULT_SYSTEM, m_Default);
    DDX_Check(pDX, IDC_DEVNAME_GENERATED, m_DevGenerated);
    DDX_Check(pDX, IDC_QUEUE_GENERATED, m_QueueGenerated);
    DDX_Text(pDX, IDC_APPC_DEVNAME, m_DevName);
    DDV_MaxChars(pDX, m_DevName, 10);
}

void CPropAPPCDevice::FillSystemList()
{
    // This also clears the combo's edit text, so both callers set the text after the list is
    // filled.
    m_SystemCombo.ResetContent();
    if (DeviceTypeOfDriver(m_Driver) == kDriverAppc) {
        CString localLu;
        // The node file is read on each fill, which is how saved changes to the systems reach this
        // list. The local LU is only needed to make the call.
        m_Nodes.ReadConfig(localLu);
        for (int i = 0; i < m_Nodes.GetCount(); ++i)
            m_SystemCombo.AddString(m_Nodes.GetAt(i)->RemoteLU);
    } else {
        FillSystemNameList(&m_SystemCombo, m_Driver);
    }
}

void CPropAPPCDevice::FillKind()
{
    // A host record holds 256 characters of system name.
    m_SystemCombo.LimitText(QV_HOST_TEXT_MAX);
    FillSystemList();
    const std::string system = FieldText(m_HostRecord.HostText);
    // An empty system name in the record is how the default system is stored; BuildKind writes it
    // the same way.
    m_Default = system.empty() ? 1 : 0;
    m_SystemCombo.SetWindowText(system.c_str());

    const uint32_t options = m_HostRecord.AppcOptions;
    // The named bits are tested first, and DSPT before WSF. For a printer with options 0x24, the
    // mask 0x22 leaves 0x20: WSF with the device name from Vctrl, and 0x04 then takes the queue
    // from PrintQ. Options 0 give DSPT with a generated name.
    if (options & (kDsptNamed | kWsfNamed)) {
        m_ConnType = (options & kDsptNamed) ? 0 : 1;
        m_DevGenerated = 0;
        m_DevName = FieldText(m_HostRecord.Vctrl).c_str();
    } else {
        m_ConnType = (options & kWsfGenerated) ? 1 : 0;
        m_DevGenerated = 1;
        m_DevName = "";
    }
    if (m_Type == 1 && (options & kQueueNamed)) {
        m_QueueGenerated = 0;
        m_Queue = FieldText(m_HostRecord.PrintQ).c_str();
    } else {
        m_QueueGenerated = 1;
    }
    // The members were just set from the record; reading the controls here would overwrite them
    // with what the dialog still shows.
    UpdateControls(FALSE);
}

BOOL CPropAPPCDevice::UpdateControls(BOOL read)
{
    // A refused value stops everything before a rule is applied, so the controls stay as the user
    // left them.
    if (read && !UpdateData(TRUE))
        return FALSE;
    if (m_Default)
        m_SystemCombo.SetWindowText("");
    m_SystemCombo.EnableWindow(!m_Default);
    if (m_DevGenerated)
        m_DevName = "";
    if (CWnd* devName = GetDlgItem(IDC_APPC_DEVNAME))
        devName->EnableWindow(!m_DevGenerated);
    // The default name is only shown: BuildKind stores an empty queue while this check is set.
    if (m_QueueGenerated)
        m_Queue = kDefaultQueue;
    if (CWnd* queue = GetDlgItem(IDC_APPC_QUEUE))
        queue->EnableWindow(!m_QueueGenerated);
    for (int id : {IDC_APPC_QUEUE, IDC_QUEUE_GENERATED, IDC_QUEUE_LABEL})
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(m_Type == 1 ? SW_SHOW : SW_HIDE);
    // A printer always talks WSF.
    if (m_Type == 1)
        m_ConnType = 1;
    if (CWnd* dspt = GetDlgItem(IDC_DSPT))
        dspt->EnableWindow(m_Type == 0);
    // This has to follow the rules above, which enable controls according to the checks; run
    // earlier, the lock on a device in use would be partly undone.
    if (m_Record.InUse) {
        EnableKind(FALSE);
        for (CWnd* control : {static_cast<CWnd*>(&m_NameEdit), static_cast<CWnd*>(&m_ModelCombo),
                              static_cast<CWnd*>(&m_KeyboardCombo), GetDlgItem(IDC_DISPLAY),
                              GetDlgItem(IDC_PRINTER)})
            if (control)
                control->EnableWindow(FALSE);
    }
    // The device of the open session must not change between display and printer, even when its
    // record is not marked as in use.
    if (IsCurrentSessionDevice(m_NameText))
        for (int id : {IDC_DISPLAY, IDC_PRINTER})
            if (CWnd* radio = GetDlgItem(id))
                radio->EnableWindow(FALSE);
    // The rules changed members such as m_DevName, m_Queue and m_ConnType, so they are written to
    // the controls last.
    UpdateData(FALSE);
    return TRUE;
}

void CPropAPPCDevice::EnableKind(BOOL enable)
{
    for (int id : {IDC_SYSTEM_NAME, IDC_DSPT, IDC_WSF, IDC_DEFAULT_SYSTEM, IDC_DEVNAME_GENERATED,
                   IDC_QUEUE_GENERATED, IDC_APPC_DEVNAME, IDC_APPC_QUEUE})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(enable);
}

void CPropAPPCDevice::OnCheck()
{
    UpdateControls(TRUE);
}

BOOL CPropAPPCDevice::OnSetActive()
{
    if (m_Shown && m_Driver) {
        // Systems added on the SNA Server page of the same sheet appear.
        CString text;
        m_SystemCombo.GetWindowText(text);
        FillSystemList();
        m_SystemCombo.SetWindowText(text);
    }
    return CDevicePage::OnSetActive();
}

void CPropAPPCDevice::BuildKind(DeviceRecord&, HostRecord& host)
{
    // The options are rebuilt from zero so that no old bit survives. Exactly one of the four
    // device bits is set, plus the queue bit if it applies: a printer on WSF with its own device
    // name and its own queue gives 0x20 | 0x04 = 0x24.
    host.AppcOptions = 0;
    CString system;
    if (!m_Default)
        m_SystemCombo.GetWindowText(system);
    std::string upper = static_cast<const char*>(system);
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char above 0x7F can have.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    SetFieldText(host.HostText, upper.c_str());
    if (m_DevGenerated) {
        // Emptying the field keeps an earlier device name from staying in the record beside the
        // generated bit.
        SetFieldText(host.Vctrl, "");
        host.AppcOptions |= m_ConnType == 0 ? kDsptGenerated : kWsfGenerated;
    } else {
        SetFieldText(host.Vctrl, m_DevName);
        host.AppcOptions |= m_ConnType == 0 ? kDsptNamed : kWsfNamed;
    }
    // A display has no message queue, so its field is emptied whatever the hidden queue controls
    // hold.
    if (m_Type == 0 || m_QueueGenerated) {
        SetFieldText(host.PrintQ, "");
    } else {
        SetFieldText(host.PrintQ, m_Queue);
        host.AppcOptions |= kQueueNamed;
    }
}
