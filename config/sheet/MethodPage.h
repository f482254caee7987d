// What the five connection-method pages share: the context the session
// sheet sets and reads back (create-new switch, driver, name), the fill of
// a new or a stored card, and the apply that creates the card in a free
// slot or rewrites it after a confirmation. Each page adds its controls.
#pragma once

#include <cstdint>

#include "platform/gantrell/GantrellRecords.h"
#include "common/HelpControls.h"
#include "common/TKXPropertyPage.h"

class CMethodPage : public CTKXPropertyPage {
public:
    ~CMethodPage() override;

    // The sheet's OK: FALSE keeps the sheet open (the user has been told).
    BOOL Apply();

    int m_IsNew = FALSE;
    int m_Shown = FALSE;
    uint32_t m_Driver = 0;
    // In: the method's name; out: its name after apply.
    CString m_ContextName;
    CardRecord m_Card{};

    CHelpComboBox m_CharSetCombo;
    CString m_NameText;

protected:
    CMethodPage(UINT templateId, const char* newName);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    // The name proposed for a new method.
    virtual CString ProposedName();
    // A new method's own values, and a stored one's, from its slot.
    virtual void InitNewKind() {}
    virtual void ReadStoredKind(int) {}
    virtual void FillKind() {}
    virtual void EnableKind(BOOL) {}
    // The page's values into the working card; FALSE stops the apply.
    virtual void BuildKind(CardRecord&) {}
    // What the page checks and writes before the card (the node file).
    virtual BOOL ApplyFirst() { return TRUE; }
    // Changes beyond the card's bytes (adapter values).
    virtual bool KindChanged() const { return false; }
    // A new card is in its slot.
    virtual void OnCreated(int) {}
    // After the card: the adapter values; others take the card's name.
    virtual BOOL ApplyLast(bool created);

    const char* m_NewName;

    DECLARE_MESSAGE_MAP()
};
