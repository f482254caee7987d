// "TCP/IP Device": a TN5250 device with the host address it connects to.
#pragma once

#include "config/sheet/DevicePage.h"

class CPropTelnetDevice : public CDevicePage {
public:
    CPropTelnetDevice();
    ~CPropTelnetDevice() override;

    CString m_IPAddress;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void FillKind() override;
    void EnableKind(BOOL enable) override;
    void BuildKind(DeviceRecord& record, HostRecord& host) override;
};
