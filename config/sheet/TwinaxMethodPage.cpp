/*
 * Carries a twinax adapter's IRQ and I/O address from the controls to their store, leaving the
 * store itself to the derived pages. BuildKind must run first, since it fills the m_New values
 * that KindChanged and ApplyLast compare with the stored ones. For a new card, OnCreated sets the
 * slot that the write in ApplyLast then serves.
 */
#include "config/sheet/TwinaxMethodPage.h"

#include "common/DriverLookups.h"
#include "config/manager/ConfigControls.h"
#include "config/manager/RecordText.h"
#include "config/sheet/ConnectionMethodSlots.h"
#include "config/sheet/PageSupport.h"
#include "platform/framework/DataExchange.h"
#include "resources/kolvarin/ConfigPagesIds.h"

BEGIN_MESSAGE_MAP(CTwinaxMethodPage, CMethodPage)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CTwinaxMethodPage::CTwinaxMethodPage(UINT templateId, const char* namePrefix, int highestIrq)
    : CMethodPage(templateId, namePrefix),
      m_WindowBrush(CreateSolidBrush(GetSysColor(COLOR_WINDOW))),
      m_HighestIrq(highestIrq)
{
}

CTwinaxMethodPage::~CTwinaxMethodPage() = default;

void CTwinaxMethodPage::DoDataExchange(CDataExchange* pDX)
{
    CMethodPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_IRQ_SPIN, m_IrqSpin);
    DDX_Control(pDX, IDC_IRQ, m_IrqEdit);
    DDX_Control(pDX, IDC_IO_ADDRESS, m_IoCombo);
}

CString CTwinaxMethodPage::ProposedName()
{
    // The slot the card will get at apply time; -1 when every slot is used.
    CString name;
    name.Format("%s%d", m_NewName, FirstFreeCardSlot(m_Driver));
    return name;
}

void CTwinaxMethodPage::EnableKind(BOOL enable)
{
    m_IrqSpin.EnableWindow(enable);
    m_IrqEdit.EnableWindow(enable);
    m_IoCombo.EnableWindow(enable);
}

// The I/O address is read as hexadecimal and also goes into the card; the IRQ stays out of the
// card and reaches the store only through WriteAdapter.
void CTwinaxMethodPage::BuildKind(CardRecord& card)
{
    m_NewIo = GetWindowHex(&m_IoCombo);
    m_NewIrq = GetWindowInt(&m_IrqEdit);
    card.IoBase = static_cast<uint16_t>(m_NewIo);
}

bool CTwinaxMethodPage::KindChanged() const
{
    return m_NewIrq != m_Irq || OtherAdapterValuesChanged();
}

void CTwinaxMethodPage::OnCreated(int slot)
{
    // What the new slot holds now: nothing until the write below succeeds,
    // so a failed write is made again by the next OK.
    m_Slot = slot;
    ReadAdapter(slot);
}

// A new card is written even when the values look unchanged. Reading back after the write makes
// the stored values current, so a second OK without edits returns at the first test.
BOOL CTwinaxMethodPage::ApplyLast(bool created)
{
    if (!created && m_NewIrq == m_Irq && m_NewIo == StoredIo() && !OtherAdapterValuesChanged())
        return TRUE;
    if (!WriteAdapter())
        return FALSE;
    ReadAdapter(m_Slot);
    m_ContextName = FieldText(m_Card.MethodName).c_str();
    FinishAdapterChange(DeviceTypeOfDriver(m_Driver));
    return TRUE;
}

HBRUSH CTwinaxMethodPage::OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor)
{
    HBRUSH brush = CMethodPage::OnCtlColor(dc, control, ctlColor);
    // Applies only while the card is not in use; the base class's brush stands for everything
    // else.
    if (control && control->GetSafeHwnd() == m_IrqEdit.GetSafeHwnd() && m_Card.InUse == 0)
        return EditableLookColor(dc, m_WindowBrush.Get());
    return brush;
}
