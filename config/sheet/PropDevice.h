// "Twinax Device": a device on either twinax adapter, with its station
// address on the card.
#pragma once

#include "config/sheet/DevicePage.h"

class CPropDevice : public CDevicePage {
public:
    CPropDevice();
    ~CPropDevice() override;

    CHelpButton m_DeviceGroup;
    CHelpComboBox m_HostAddressCombo;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void FillKind() override;
    void EnableKind(BOOL enable) override;
    void BuildKind(DeviceRecord& record, HostRecord& host) override;
    void ResetModel() override;
    afx_msg void OnSelchangeModel();

    DECLARE_MESSAGE_MAP()
};
