/*
 * Supplies the steps specific to this kind of device: the caption and address list are filled from
 * m_Record, and BuildKind turns the chosen station back into record values.
 */
#include "config/sheet/PropDevice.h"

#include "config/manager/ConfigControls.h"
#include "config/sheet/PageSupport.h"
#include "platform/framework/DataExchange.h"
#include "resources/kolvarin/ConfigPagesIds.h"

BEGIN_MESSAGE_MAP(CPropDevice, CDevicePage)
    ON_CBN_SELCHANGE(IDC_MODEL, OnSelchangeModel)
END_MESSAGE_MAP()

CPropDevice::CPropDevice() : CDevicePage(IDD_PROP_DEVICE, TRUE) {}

CPropDevice::~CPropDevice() = default;

void CPropDevice::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_DEVICE_GROUP, m_DeviceGroup);
    DDX_Control(pDX, IDC_HOST_ADDRESS, m_HostAddressCombo);
    CDevicePage::DoDataExchange(pDX);
}

void CPropDevice::FillKind()
{
    SetDeviceGroupCaption(&m_DeviceGroup, m_Record.BaseId, m_Record.ModelId);
    FillHostAddressList(&m_HostAddressCombo, m_Record.HostLinkId);
}

void CPropDevice::EnableKind(BOOL enable)
{
    m_HostAddressCombo.EnableWindow(enable);
}

void CPropDevice::BuildKind(DeviceRecord& record, HostRecord&)
{
    const int station = GetWindowInt(&m_HostAddressCombo);
    // The card number moves the link id up in steps of 7: card 1 with station 3 gives 1 * 7 + 3 =
    // 10. IbmAddress below keeps the bare station.
    record.HostLinkId = static_cast<uint8_t>(record.CardNo * 7 + station);
    record.IbmAddress = static_cast<uint8_t>(station);
}

void CPropDevice::ResetModel()
{
    ResetModelForType(m_Type == 1, &m_ModelCombo, &m_DeviceGroup);
}

void CPropDevice::OnSelchangeModel()
{
    // Brings the members up to date before the caption is made from the chosen model.
    UpdateData(TRUE);
    SetChosenModelCaption(m_DeviceGroup, m_ModelCombo, m_Type == 1);
}
