// The session's "Device" page: the display device the open session uses,
// whatever its kind, with its device, connection method and host data
// changed in place after a confirmation (every session on the same device
// or method is affected), and the session's automatic connect switch.
#pragma once

#include "platform/gantrell/GantrellRecords.h"
#include "common/HelpControls.h"
#include "common/TKXPropertyPage.h"
#include "platform/win32/Handles.h"

class CPropTwinax : public CTKXPropertyPage {
public:
    CPropTwinax();
    ~CPropTwinax() override;

    // Fills the page from the session server; FALSE when the device or its
    // connection method is not found (the user has been told).
    BOOL ShowDevice(const CString& name);
    // The sheet's OK: FALSE keeps the sheet open.
    BOOL Apply();

    int m_Shown = FALSE;
    int m_IrqEnabled = FALSE;
    int m_DeviceType = 0;
    int m_Twinax = FALSE;
    BrushHandle m_WindowBrush;
    CString m_DeviceName;   // in: the session's device; out: the one chosen
    CHelpComboBox m_SystemCombo;
    CHelpStatic m_SystemLabel, m_LocalLuLabel, m_SegmentLabel, m_IrqLabel;
    CHelpComboBox m_IoCombo;
    CHelpButton m_MethodGroup, m_DeviceGroup;
    CHelpComboBox m_SegmentCombo;
    CHelpEdit m_IrqEdit;
    CHelpSpinButtonCtrl m_IrqSpin;
    CHelpComboBox m_KeyboardCombo, m_HostAddressCombo, m_ModelCombo, m_CharSetCombo, m_DeviceCombo;
    int m_AutoConnect = 0;
    int m_Type = -1;
    CString m_IPAddress;
    CString m_LocalLU;
    int m_Default = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnSelchangeDeviceName();
    afx_msg void OnSelchangeModel();
    afx_msg void OnDisplay();
    afx_msg void OnPrinter();
    afx_msg void OnDefaultSystem();
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor);

    DECLARE_MESSAGE_MAP()

private:
    // A twinax station move: the device is deleted and made again at its
    // new host link id; when that fails it is made again as it was.
    BOOL MoveStation(const CString& name, const DeviceRecord& moved, const DeviceRecord& untouched, int type);
};
