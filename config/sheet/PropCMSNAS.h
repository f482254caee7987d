// "APPC - SNA Server": the SNA Server connection method, with the AS/400
// systems it may attach to and the local LU name of the SNA node file.
#pragma once

#include "config/manager/RemoteNodeList.h"
#include "config/sheet/MethodPage.h"
#include "config/sheet/RemoteNodeListBox.h"

class CPropCMSNAS : public CMethodPage {
public:
    CPropCMSNAS();
    ~CPropCMSNAS() override;

    CRemoteNodeList m_Nodes;
    CString m_StoredLocalLU;
    CRemoteNodeListBox m_NodeList;
    CString m_LocalLU;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnKillActive() override;
    void FillKind() override;
    BOOL ApplyFirst() override;
    afx_msg void OnAddSystem();
    afx_msg void OnEditSystem();
    afx_msg void OnRemoveSystem();
    afx_msg void OnSetDefaultSystem();
    afx_msg void OnSelchangeSystems();

    DECLARE_MESSAGE_MAP()

private:
    void EnableNodeButtons(BOOL enable);
};
