/*
 * Ties host keys to places on the keyboard, at most two of which are shown, and works on its own
 * copy of the map, m_keyMap. The selected line's text leads to a row of HostKeyNameTable, the row
 * to a host key code, and FindKeyAssignments from the code to its places. The edit boxes and Set
 * buttons show only what the last RefreshAssignments found, so it has to run after each change to
 * the map.
 */
#include "config/sheet/PropKey.h"

#include "common/ResourceString.h"
#include "config/sheet/KeyCaptureDlg.h"
#include "config/sheet/SheetServices.h"
#include "display/keyboard/HostKeyTables.h"
#include "platform/framework/DataExchange.h"
#include "resources/kolvarin/ConfigKeyToolIds.h"

BEGIN_MESSAGE_MAP(CPropKey, CTKXPropertyPage)
    ON_BN_CLICKED(IDC_KEY_SET_FIRST, OnSetFirst)
    ON_BN_CLICKED(IDC_KEY_SET_SECOND, OnSetSecond)
    ON_BN_CLICKED(IDC_KEY_COPY_FROM, OnCopyFrom)
    ON_BN_CLICKED(IDC_KEY_DEFAULT, OnDefault)
    ON_LBN_SELCHANGE(IDC_KEY_HOST_KEYS, RefreshAssignments)
END_MESSAGE_MAP()

CPropKey::CPropKey() : CTKXPropertyPage(IDD_PROP_KEY, 0) {}

CPropKey::~CPropKey() = default;

void CPropKey::DoDataExchange(CDataExchange* pDX)
{
    CTKXPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_KEY_SECOND, m_editSecond);
    DDX_Control(pDX, IDC_KEY_FIRST, m_editFirst);
    DDX_Control(pDX, IDC_KEY_HOST_KEYS, m_listHostKeys);
}

BOOL CPropKey::OnInitDialog()
{
    CTKXPropertyPage::OnInitDialog();
    // The list box sorts the names; a line finds its row again by its text.
    for (const HostKeyNameRow* row = HostKeyNameTable; row->Index != -1; ++row) {
        const std::string name = LoadResourceString(row->NameId);
        if (!name.empty())
            m_listHostKeys.AddString(name.c_str());
    }
    // No line is selected yet, so there is no host key to set.
    for (UINT id : {IDC_KEY_SET_FIRST, IDC_KEY_SET_SECOND})
        if (CWnd* set = GetDlgItem(id))
            set->EnableWindow(FALSE);
    return TRUE;
}

int CPropKey::GetSelectedHostKey()
{
    const int line = m_listHostKeys.GetCurSel();
    if (line < 0)
        return -1;
    const LRESULT length = m_listHostKeys.SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(line), 0);
    if (length < 0)
        return -1;
    // LB_GETTEXTLEN does not count the terminating null that LB_GETTEXT writes: a name of 5
    // characters needs 6 bytes and is cut back to 5 below.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    m_listHostKeys.SendMessage(LB_GETTEXT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<std::size_t>(length));
    // If two rows had the same name, the first would be returned for either line.
    for (const HostKeyNameRow* row = HostKeyNameTable; row->Index != -1; ++row)
        if (LoadResourceString(row->NameId) == text)
            return row->Index;
    return -1;
}

HostKeyCode CPropKey::SelectedCode()
{
    // An index of -1 matches no row, since the loop stops at the row with -1, and so ends as
    // HostKey::None.
    const int index = GetSelectedHostKey();
    for (const HostKeyNameRow* row = HostKeyNameTable; row->Index != -1; ++row)
        if (row->Index == index)
            return static_cast<HostKeyCode>(row->Code);
    return HostKey::None;
}

void CPropKey::RefreshAssignments()
{
    CWnd* setFirst = GetDlgItem(IDC_KEY_SET_FIRST);
    CWnd* setSecond = GetDlgItem(IDC_KEY_SET_SECOND);
    const HostKeyCode code = SelectedCode();
    // Without the application's key capture no key could be set.
    const BOOL canSet = code != HostKey::None && CKeyCaptureDlg::CaptureAvailable();
    if (code == HostKey::None) {
        if (setFirst)
            setFirst->EnableWindow(FALSE);
        if (setSecond)
            setSecond->EnableWindow(FALSE);
        return;
    }
    KeySlot first{0, 0}, second{0, 0};
    const int found = FindKeyAssignments(code, &m_keyMap, &first, &second);
    // One place found fills the first box and blanks the second; none blanks both.
    m_editFirst.SetWindowText(found >= 1 ? KeySlotText(&first).c_str() : "");
    m_editSecond.SetWindowText(found >= 2 ? KeySlotText(&second).c_str() : "");
    if (setFirst)
        setFirst->EnableWindow(canSet);
    // A second place can be set only once there is a first.
    if (setSecond)
        setSecond->EnableWindow(canSet && found >= 1);
}

void CPropKey::OnSetFirst()
{
    OnSet(IDC_KEY_SET_FIRST);
}

void CPropKey::OnSetSecond()
{
    OnSet(IDC_KEY_SET_SECOND);
}

void CPropKey::OnSet(UINT buttonId)
{
    const HostKeyCode code = SelectedCode();
    if (code == HostKey::None)
        return;
    KeySlot first{0, 0}, second{0, 0};
    const int found = FindKeyAssignments(code, &m_keyMap, &first, &second);
    // With one place found, the second button replaces the empty place.
    const bool replaces = found > 0;
    // With two places the second button replaces the second one, with a single place the empty
    // slot. With none, `replaces` is false and this value goes unused.
    const KeySlot replaced = buttonId == IDC_KEY_SET_FIRST ? first : (found >= 2 ? second : KeySlot{0, 0});

    CKeyCaptureDlg dialog(code, &m_keyMap, replaces, this);
    const INT_PTR result = dialog.DoModal();
    if (result == IDOK) {
        // The old place is cleared before the new one is assigned. In the other order, capturing
        // the same key again could wipe out the assignment just made.
        if (replaces)
            ClearKeyAssignment(&m_keyMap, &replaced);
        const KeySlot captured = dialog.CapturedSlot();
        AssignKey(code, &m_keyMap, &captured);
    } else if (result == IDC_CAPTURE_CLEAR) {
        if (replaces)
            ClearKeyAssignment(&m_keyMap, &replaced);
    } else {
        // Any other result leaves the map alone, so there is nothing to refresh.
        return;
    }
    RefreshAssignments();
}

void CPropKey::SelectFirstAndRefresh()
{
    // SetCurSel sends no LBN_SELCHANGE, so the refresh has to be called here.
    m_listHostKeys.SetCurSel(0);
    RefreshAssignments();
    SetModified(TRUE);
}

void CPropKey::OnCopyFrom()
{
    std::unique_ptr<SessionConfig> config = ReadChosenSessionFile();
    if (!config)
        return;
    // Only the keyboard map is taken over; the rest of the other session is freed on return.
    // Without a configuration the page stays as it was.
    m_keyMap = config->KeyboardMap;
    SelectFirstAndRefresh();
}

void CPropKey::OnDefault()
{
    // Replaces the whole map, so assignments made on this page before are gone.
    LoadDefaultKeyboardMap(&m_keyMap);
    SelectFirstAndRefresh();
}
