// What the twinax, TCP/IP and APPC device pages share: the context the
// session sheet sets and reads back (create-new switch, driver, device and
// name), the fill from the stored or a new record, the name filter, the
// type radios and the apply that creates or rewrites the device. Each page
// adds its own controls and its part of the record.
#pragma once

#include <cstdint>

#include "platform/gantrell/GantrellRecords.h"
#include "common/HelpControls.h"
#include "common/TKXPropertyPage.h"
#include "common/ValueNameTable.h"

class CDevicePage : public CTKXPropertyPage {
public:
    ~CDevicePage() override;

    // The sheet's OK: FALSE keeps the sheet open (the user has been told).
    BOOL Apply();
    // What the sheet hands back after a successful apply.
    BOOL IsDisplay() const { return m_Type == 0; }

    int m_IsNew = FALSE;
    int m_Shown = FALSE;
    uint32_t m_Driver = 0;
    uint32_t m_Device = 0;
    // In: the connection method's name; from the fill on: the device's.
    CString m_ContextName;
    DeviceRecord m_Record{};
    HostRecord m_HostRecord{};   // TCP/IP and APPC pages only

    CHelpComboBox m_ModelCombo;
    CHelpComboBox m_KeyboardCombo;
    CHelpEdit m_NameEdit;
    int m_Type = -1;
    CString m_NameText;

protected:
    CDevicePage(UINT templateId, BOOL twinax);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnUpdateName();
    afx_msg void OnDisplay();
    afx_msg void OnPrinter();

    // The page's own part of the fill, after the model and keyboard lists.
    virtual void FillKind() = 0;
    // Its controls enabled or not with the device's in-use flag.
    virtual void EnableKind(BOOL enable) = 0;
    // Its part of the working records.
    virtual void BuildKind(DeviceRecord& record, HostRecord& host) = 0;
    // The controls into the members before an apply or a type change.
    virtual BOOL ReadControls() { return UpdateData(TRUE); }
    // After the type radios changed: the model list for the new type.
    virtual void ResetModel();

    BOOL HasHostRecord() const { return !m_Twinax; }
    const ValueNameRow* DisplayTable() const;
    const ValueNameRow* PrinterTable() const;

    BOOL m_Twinax;

    DECLARE_MESSAGE_MAP()

private:
    // A twinax station move: the device goes and comes back at its new host
    // link id, or, when that fails, as it was stored.
    BOOL MoveStation(const DeviceRecord& record);
};
