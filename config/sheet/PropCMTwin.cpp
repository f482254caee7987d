/*
 * Handles a twinax card described by an IRQ and an I/O port. The values are preset or read from
 * the adapter's slot, shown by FillKind, and written back by WriteAdapter from the base page's
 * m_NewIrq and m_NewIo.
 */
#include "config/sheet/PropCMTwin.h"

#include "config/manager/AdapterResources.h"
#include "config/manager/ConfigControls.h"
#include "resources/kolvarin/ConfigPagesIds.h"

CPropCMTwin::CPropCMTwin() : CTwinaxMethodPage(IDD_PROP_CM_TWIN, "Vondra", 5) {}

CPropCMTwin::~CPropCMTwin() = default;

void CPropCMTwin::InitNewKind()
{
    m_Irq = 3;
    m_Port = 0x340;
}

void CPropCMTwin::ReadStoredKind(int slot)
{
    // WriteAdapter uses this slot later.
    m_Slot = slot;
    ReadAdapter(slot);
}

void CPropCMTwin::ReadAdapter(int slot)
{
    m_Irq = GetVondraAdapterIrq(slot);
    m_Port = GetVondraAdapterPort(slot);
}

void CPropCMTwin::FillKind()
{
    SetupIrqSpin(&m_IrqSpin, m_HighestIrq, &m_IrqEdit, m_Irq);
    FillVondraPortList(&m_IoCombo, m_Port);
}

BOOL CPropCMTwin::WriteAdapter()
{
    return SetVondraAdapterResources(m_Slot, m_NewIrq, m_NewIo);
}
