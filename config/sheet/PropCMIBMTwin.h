// "IBM Twinax Adapter": an IBM twinax card with its IRQ, I/O base and
// memory segment.
#pragma once

#include "config/sheet/TwinaxMethodPage.h"

// Holds two sets of adapter values: those read or preset, such as m_IoBase and m_Segment, and the
// newly chosen ones. The base page sees the first through StoredIo and learns of a different
// segment through OtherAdapterValuesChanged, which is meaningful only after BuildKind has filled
// m_NewSegment.
class CPropCMIBMTwin : public CTwinaxMethodPage {
public:
    CPropCMIBMTwin();
    ~CPropCMIBMTwin() override;

    int m_IoBase = 0;
    int m_Segment = 0;
    CHelpComboBox m_SegmentCombo;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void InitNewKind() override;
    void ReadStoredKind(int slot) override;
    void FillKind() override;
    void EnableKind(BOOL enable) override;
    void BuildKind(CardRecord& card) override;
    void ReadAdapter(int slot) override;
    int StoredIo() const override { return m_IoBase; }
    bool OtherAdapterValuesChanged() const override { return m_NewSegment != m_Segment; }
    BOOL WriteAdapter() override;

private:
    int m_NewSegment = 0;
};
