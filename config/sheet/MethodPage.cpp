/*
 * Fills a connection method page from a new or stored card record and creates or rewrites that
 * card on OK. Steps specific to the kind of method hook in at fixed points: InitNewKind or
 * ReadStoredKind before FillKind on loading, BuildKind and ApplyFirst before the card is checked,
 * OnCreated after a create, and ApplyLast at the end. m_Card is the baseline for detecting changes
 * and holds the name the method is stored under, so Apply edits a copy.
 */
#include "config/sheet/MethodPage.h"

#include "common/DriverLookups.h"
#include "common/NewRecords.h"
#include "common/ResourceMessageBox.h"
#include "config/manager/ConfigChecks.h"
#include "config/manager/ConfigTables.h"
#include "config/manager/ConfigWrites.h"
#include "config/manager/RecordText.h"
#include "config/manager/ServerReads.h"
#include "config/sheet/ConnectionMethodSlots.h"
#include "config/sheet/PageSupport.h"
#include "platform/framework/DataExchange.h"
#include "resources/kolvarin/ConfigPagesIds.h"

BEGIN_MESSAGE_MAP(CMethodPage, CTKXPropertyPage)
END_MESSAGE_MAP()

CMethodPage::CMethodPage(UINT templateId, const char* newName) : CTKXPropertyPage(templateId, 0), m_NewName(newName)
{
}

CMethodPage::~CMethodPage() = default;

void CMethodPage::DoDataExchange(CDataExchange* pDX)
{
    CTKXPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CHARSET, m_CharSetCombo);
    DDX_Text(pDX, IDC_METHOD_NAME, m_NameText);
    DDV_MaxChars(pDX, m_NameText, static_cast<int>(sizeof m_Card.MethodName) - 1);
}

CString CMethodPage::ProposedName()
{
    return m_NewName;
}

BOOL CMethodPage::OnInitDialog()
{
    CTKXPropertyPage::OnInitDialog();
    if (m_IsNew) {
        InitCardRecord(m_Card);
        SetFieldText(m_Card.MethodName, ProposedName());
        InitNewKind();
    } else {
        int slot = 0;
        FindCardByName(m_Card, m_ContextName, DeviceTypeOfDriver(m_Driver), &slot);
        // IoBase 0 means no such card. Returning before m_Shown is set makes a later Apply succeed
        // without writing anything.
        if (m_Card.IoBase == 0) {
            ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_CFG_METHOD_NOT_FOUND,
                               static_cast<const char*>(m_ContextName));
            return TRUE;
        }
        ReadStoredKind(slot);
    }
    m_NameText = FieldText(m_Card.MethodName).c_str();
    FillKind();
    FillFromTable(m_CharSetCombo, HostCharSetTable, m_Card.HostCharSet);
    m_Shown = TRUE;
    UpdateData(FALSE);
    // A method in use can be viewed, but its name, character set and kind-specific controls are
    // locked.
    const BOOL free = m_Card.InUse == 0;
    if (CWnd* name = GetDlgItem(IDC_METHOD_NAME))
        name->EnableWindow(free);
    m_CharSetCombo.EnableWindow(free);
    EnableKind(free);
    GotoDlgCtrl(GetDlgItem(IDC_METHOD_NAME));
    return FALSE;
}

BOOL CMethodPage::Apply()
{
    if (!m_Shown)
        return TRUE;
    if (!UpdateData(TRUE))
        return FALSE;
    CardRecord card = m_Card;
    SetFieldText(card.MethodName, m_NameText);
    card.HostCharSet = static_cast<uint8_t>(TableValue(m_CharSetCombo, HostCharSetTable));
    BuildKind(card);
    // The last point at which the page can refuse before the card is checked or written.
    if (!ApplyFirst())
        return FALSE;

    const int type = DeviceTypeOfDriver(m_Driver);
    CString reason;
    bool created = false;
    if (m_IsNew) {
        if (!m_Driver)
            return FALSE;
        if (!CheckConnectionMethod(nullptr, &card, TRUE, type, reason)) {
            ShowConfigError(reason, TRUE);
            return FALSE;
        }
        int slot = -1;
        if (!CreateConnectionMethod(&card, m_Driver, &slot))
            return FALSE;
        // From here the page edits the card it made, whatever follows.
        m_IsNew = FALSE;
        m_ContextName = FieldText(card.MethodName).c_str();
        // The card as the server holds it becomes the new baseline; if it cannot be read back, the
        // card as sent takes its place.
        if (!ReadCardRecord(m_Driver, slot, m_Card))
            m_Card = card;
        OnCreated(slot);
        created = true;
    } else if (!SameRecord(card, m_Card) || KindChanged()) {
        // Asked only when something differs. Any answer but Yes keeps the sheet open with the
        // edits still in the controls.
        if (ResourceMessageBox(MB_YESNO | MB_ICONQUESTION, IDS_CFG_CONFIRM_WRITE) != IDYES)
            return FALSE;
        // The method is found by its old name, even when the user has just renamed it.
        const std::string stored = FieldText(m_Card.MethodName);
        if (!CheckConnectionMethod(stored.c_str(), &card, FALSE, type, reason)) {
            ShowConfigError(reason, TRUE);
            return FALSE;
        }
        if (!WriteConnectionMethod(stored.c_str(), &card, type))
            return FALSE;
        // Updated only after a successful write, so a failed one is still seen as a change on the
        // next OK.
        m_Card = card;
    }
    // Reached with an unchanged card too; the flag tells a fresh create from the other cases.
    return ApplyLast(created);
}

BOOL CMethodPage::ApplyLast(bool)
{
    // Hands back the name the method is now stored under, which may differ from the one the page
    // was opened with.
    m_ContextName = FieldText(m_Card.MethodName).c_str();
    return TRUE;
}
