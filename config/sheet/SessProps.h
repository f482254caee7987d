// The session property sheet: every session, device and connection-method
// setting of the display emulator in one sheet. A mode given at
// construction chooses its pages: the whole open session (mode 0), the
// general options alone (4), a connection method (5), a device with its
// method (6) or a device alone (7). OK runs the device or method checks
// (and the General page's) before it lets the sheet close; Apply tries the
// display settings on the open session, and Cancel after Apply takes them
// back.
#pragma once

#include <cstdint>

#include "common/SessionConfig.h"
#include "common/TKXPropertySheet.h"
#include "config/sheet/PropAPI.h"
#include "config/sheet/PropAPPCDevice.h"
#include "config/sheet/PropCMIBMTwin.h"
#include "config/sheet/PropCMPCRouter.h"
#include "config/sheet/PropCMSNAS.h"
#include "config/sheet/PropCMTN5250.h"
#include "config/sheet/PropCMTwin.h"
#include "config/sheet/PropColor.h"
#include "config/sheet/PropDevice.h"
#include "config/sheet/PropDisp.h"
#include "config/sheet/PropFont.h"
#include "config/sheet/PropGen.h"
#include "config/sheet/PropKey.h"
#include "config/sheet/PropTelnetDevice.h"
#include "config/sheet/PropTool.h"
#include "config/sheet/PropTwinax.h"

namespace SessPropsMode {
constexpr int Session = 0;
constexpr int GeneralOptions = 4;
constexpr int ConnectionMethod = 5;
constexpr int DeviceAndMethod = 6;
constexpr int Device = 7;
}  // namespace SessPropsMode

class CSessProps : public CTKXPropertySheet {
public:
    CSessProps(UINT captionId, CWnd* parent, UINT firstPage, uint32_t driver, int mode, BOOL createNew);
    ~CSessProps() override;

    void AddPagesForMode(uint32_t driver, int mode);
    void SetConnectionContext(uint32_t driver, uint32_t device, const CString& name);
    void GetResultNames(CString& deviceName, CString& methodName);
    BOOL IsDisplayDevice();
    uint32_t GetDevice();
    void SetSessionConfig(const SessionConfig& config);
    void GetSessionConfig(SessionConfig& config);

    int m_bOkInProgress = 0;
    int m_nMode = 0;
    int m_nMethodType = 0;
    int m_nDeviceFamily = 0;
    int m_bApplied = 0;
    int m_bLanguageChanged = 0;
    int m_nActivePage = 0;
    SessionConfig m_savedConfig{};

    CPropTwinax m_propTwinax;
    CPropDevice m_propDevice;
    CPropTelnetDevice m_propTelnetDevice;
    CPropAPPCDevice m_propAPPCDevice;
    CPropCMTwin m_propCMTwin;
    CPropCMIBMTwin m_propCMIBMTwin;
    CPropCMTN5250 m_propCMTN5250;
    CPropCMSNAS m_propCMSNAS;
    CPropCMPCRouter m_propCMPCRouter;
    CPropAPI m_propAPI;
    CPropDisp m_propDisp;
    CPropFont m_propFont;
    CPropColor m_propColor;
    CPropGen m_propGen;
    CPropKey m_propKey;
    CPropTool m_propTool;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg LRESULT OnGantrellRefresh(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    CDevicePage* DevicePageOfFamily();
    CMethodPage* MethodPageOfType();
    // The OK checks; FALSE keeps the sheet open on its page.
    BOOL ApplyChecks();
    // The pages into the open session, as Apply does.
    void ApplyToSession();
    // The record the open session had when the sheet was built, back.
    void RestoreSavedSession();
};
