/*
 * Adds a memory segment to the IRQ and I/O address handled by the twinax base page. The current
 * values come from fixed defaults for a new card or from the adapter settings of a stored slot,
 * and FillKind then shows them. BuildKind collects the chosen segment, and WriteAdapter sends the
 * new values to the slot in m_Slot.
 */
#include "config/sheet/PropCMIBMTwin.h"

#include "config/manager/AdapterResources.h"
#include "config/manager/ConfigControls.h"
#include "config/manager/ConfigTables.h"
#include "config/sheet/PageSupport.h"
#include "platform/framework/DataExchange.h"
#include "resources/kolvarin/ConfigPagesIds.h"

CPropCMIBMTwin::CPropCMIBMTwin() : CTwinaxMethodPage(IDD_PROP_CM_IBM_TWIN, "IBM Twinax", 7) {}

CPropCMIBMTwin::~CPropCMIBMTwin() = default;

void CPropCMIBMTwin::DoDataExchange(CDataExchange* pDX)
{
    CTwinaxMethodPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SEGMENT, m_SegmentCombo);
}

void CPropCMIBMTwin::InitNewKind()
{
    m_Irq = 5;
    m_IoBase = 0x271A;
    m_Segment = 0xDC;
}

void CPropCMIBMTwin::ReadStoredKind(int slot)
{
    // The slot is kept because WriteAdapter later writes to it.
    m_Slot = slot;
    ReadAdapter(slot);
}

void CPropCMIBMTwin::ReadAdapter(int slot)
{
    m_Irq = GetIbmAdapterIrq(slot);
    m_IoBase = GetIbmAdapterIoBase(slot);
    m_Segment = GetIbmAdapterSegment(slot);
}

void CPropCMIBMTwin::FillKind()
{
    SetupIrqSpin(&m_IrqSpin, m_HighestIrq, &m_IrqEdit, m_Irq);
    FillIbmIoAddressList(&m_IoCombo, m_IoBase);
    FillFromTable(m_SegmentCombo, AdapterSegmentTable, m_Segment);
}

void CPropCMIBMTwin::EnableKind(BOOL enable)
{
    CTwinaxMethodPage::EnableKind(enable);
    m_SegmentCombo.EnableWindow(enable);
}

void CPropCMIBMTwin::BuildKind(CardRecord& card)
{
    CTwinaxMethodPage::BuildKind(card);
    // The choice goes into a member of its own; m_Segment keeps the value that was read, so the
    // two can be compared for a change.
    m_NewSegment = TableValue(m_SegmentCombo, AdapterSegmentTable);
}

BOOL CPropCMIBMTwin::WriteAdapter()
{
    return SetIbmAdapterResources(m_Slot, m_NewIrq, m_NewIo, m_NewSegment);
}
