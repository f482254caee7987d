// "APPC Device": a device reached through SNA Server or a local PC router,
// with its AS/400 system, connection type, device name and message queue.
#pragma once

#include "config/manager/RemoteNodeList.h"
#include "config/sheet/DevicePage.h"

class CPropAPPCDevice : public CDevicePage {
public:
    CPropAPPCDevice();
    ~CPropAPPCDevice() override;

    // Applies the checks' rules to the controls; with read, the controls
    // are read first. FALSE when a value was refused.
    BOOL UpdateControls(BOOL read);

    CRemoteNodeList m_Nodes;
    CHelpComboBox m_SystemCombo;
    int m_ConnType = -1;      // 0 DSPT, 1 WSF
    CString m_Queue;
    int m_Default = 0;
    int m_DevGenerated = 0;
    int m_QueueGenerated = 0;
    CString m_DevName;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnSetActive() override;
    void FillKind() override;
    void EnableKind(BOOL enable) override;
    void BuildKind(DeviceRecord& record, HostRecord& host) override;
    BOOL ReadControls() override { return UpdateControls(TRUE); }
    afx_msg void OnCheck();

    DECLARE_MESSAGE_MAP()

private:
    void FillSystemList();
};
