/*
 * Keeps the page's controls and its plain values in step. The checks and the drop radio travel
 * through the data exchange, while the short name and the paste key are handled by hand: they are
 * selected in their lists when the dialog opens and read back from the list text when the user
 * picks another line. Both values must therefore be set before the page is first shown.
 */
#include "config/sheet/PropAPI.h"

#include <string>

#include "common/ResourceString.h"
#include "display/keyboard/HostKeyTables.h"
#include "platform/framework/DataExchange.h"
#include "resources/kolvarin/ConfigSessionIds.h"

BEGIN_MESSAGE_MAP(CPropAPI, CTKXPropertyPage)
    ON_CBN_SELCHANGE(IDC_API_SHORT_NAME, OnSelchangeShortName)
    ON_BN_CLICKED(IDC_API_HLLAPI, OnHllapi)
    ON_CBN_SELCHANGE(IDC_API_PASTE_KEY, OnSelchangePasteKey)
END_MESSAGE_MAP()

CPropAPI::CPropAPI() : CTKXPropertyPage(IDD_PROP_API, 0) {}

CPropAPI::~CPropAPI() = default;

void CPropAPI::DoDataExchange(CDataExchange* pDX)
{
    CTKXPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_API_PASTE_KEY, m_comboPasteKey);
    DDX_Control(pDX, IDC_API_SHORT_NAME, m_comboShortName);
    DDX_Check(pDX, IDC_API_VRX, m_bVrx);
    DDX_Check(pDX, IDC_API_HLLAPI, m_bHllapi);
    DDX_Check(pDX, IDC_API_NO_PASTE_BLANK, m_bNoPasteBlank);
    DDX_Radio(pDX, IDC_API_DROP_POINTER, m_nDropTarget);
}

BOOL CPropAPI::OnInitDialog()
{
    // The base call comes first because the combo boxes must be attached before they are filled.
    CTKXPropertyPage::OnInitDialog();
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const char text[2] = {letter, '\0'};
        m_comboShortName.AddString(text);
    }
    SelectShortName();
    m_comboShortName.LimitText(1);

    // The list sorts the names; the row is found again by its text.
    std::string selected;
    for (const HostKeyNameRow* row = HostKeyNameTable; row->Index != -1; ++row) {
        const std::string name = LoadResourceString(row->NameId);
        if (name.empty())
            continue;
        m_comboPasteKey.AddString(name.c_str());
        // The first named row with the stored code wins, so a code listed twice selects the
        // earlier row's name.
        if (row->Code == m_nPasteEOLKey && selected.empty())
            selected = name;
    }
    // Only the display falls back to the first row: selecting by message sends no CBN_SELCHANGE,
    // so m_nPasteEOLKey keeps its code until the user picks a key.
    if (selected.empty())
        selected = LoadResourceString(HostKeyNameTable[0].NameId);
    m_comboPasteKey.SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(selected.c_str()));
    return TRUE;
}

void CPropAPI::SelectShortName()
{
    // A prefix search for "" would select "A": an empty name shows no letter.
    if (m_strShortName.IsEmpty())
        m_comboShortName.SendMessage(CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    else
        m_comboShortName.SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(static_cast<const char*>(m_strShortName)));
}

void CPropAPI::OnSelchangeShortName()
{
    UpdateData(TRUE);
    m_comboShortName.GetWindowText(m_strShortName);
}

void CPropAPI::OnHllapi()
{
    UpdateData(TRUE);
    // A short name is kept only while HLLAPI is on; switching it off clears the value and the
    // list's selection together.
    if (!m_bHllapi) {
        m_strShortName.Empty();
        SelectShortName();
        UpdateData(TRUE);
    }
}

void CPropAPI::OnSelchangePasteKey()
{
    UpdateData(TRUE);
    CString text;
    m_comboPasteKey.GetWindowText(text);
    // The names are loaded again and compared in full; the first equal one gives the code, and
    // text without a match leaves the key as it was.
    for (const HostKeyNameRow* row = HostKeyNameTable; row->Index != -1; ++row) {
        if (LoadResourceString(row->NameId) == static_cast<const char*>(text)) {
            m_nPasteEOLKey = row->Code;
            return;
        }
    }
}
