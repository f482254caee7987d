// The two twinax adapters' method pages: the card's slot and the adapter's
// IRQ (a read-only edit moved by its spin) and I/O address, stored apart
// from the card (system.ini or the adapter service's parameters).
#pragma once

#include "config/sheet/MethodPage.h"
#include "platform/win32/Handles.h"

class CTwinaxMethodPage : public CMethodPage {
public:
    ~CTwinaxMethodPage() override;

    int m_Slot = 0;
    int m_Irq = 0;            // stored adapter values
    BrushHandle m_WindowBrush;
    CHelpSpinButtonCtrl m_IrqSpin;
    CHelpEdit m_IrqEdit;
    CHelpComboBox m_IoCombo;

protected:
    CTwinaxMethodPage(UINT templateId, const char* namePrefix, int highestIrq);

    void DoDataExchange(CDataExchange* pDX) override;
    CString ProposedName() override;
    void EnableKind(BOOL enable) override;
    void BuildKind(CardRecord& card) override;
    bool KindChanged() const override;
    void OnCreated(int slot) override;
    BOOL ApplyLast(bool created) override;
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor);

    // The adapter's stored values of a slot, its I/O value, and the write.
    virtual void ReadAdapter(int slot) = 0;
    virtual int StoredIo() const = 0;
    virtual bool OtherAdapterValuesChanged() const { return false; }
    virtual BOOL WriteAdapter() = 0;

    int m_HighestIrq;
    // The values the page holds at apply time.
    int m_NewIrq = 0;
    int m_NewIo = 0;

    DECLARE_MESSAGE_MAP()
};
