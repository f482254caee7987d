/*
 * Adds the host address to the shared device page: the host record's text is loaded into
 * m_IPAddress, limited in length during the data exchange, and written back to the host record,
 * while the device record passed to BuildKind is left as it is.
 */
#include "config/sheet/PropTelnetDevice.h"

#include "config/manager/RecordText.h"
#include "platform/framework/DataExchange.h"
#include "resources/kolvarin/ConfigPagesIds.h"

CPropTelnetDevice::CPropTelnetDevice() : CDevicePage(IDD_PROP_TELNET_DEVICE, FALSE) {}

CPropTelnetDevice::~CPropTelnetDevice() = default;

void CPropTelnetDevice::DoDataExchange(CDataExchange* pDX)
{
    CDevicePage::DoDataExchange(pDX);
    // A host record holds 256 characters of address.
    DDX_Text(pDX, IDC_TELNET_ADDRESS, m_IPAddress);
    DDV_MaxChars(pDX, m_IPAddress, QV_HOST_TEXT_MAX);
}

void CPropTelnetDevice::FillKind()
{
    m_IPAddress = FieldText(m_HostRecord.HostText).c_str();
}

void CPropTelnetDevice::EnableKind(BOOL enable)
{
    if (CWnd* address = GetDlgItem(IDC_TELNET_ADDRESS))
        address->EnableWindow(enable);
}

void CPropTelnetDevice::BuildKind(DeviceRecord&, HostRecord& host)
{
    SetFieldText(host.HostText, m_IPAddress);
}
