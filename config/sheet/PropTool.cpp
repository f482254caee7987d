/*
 * Edits the ordered rows of a custom toolbar and the macro definitions they refer to, on the
 * page's own arrays. Each item of the current list carries a pointer to the row at the same
 * position in m_buttons, while the available list points into the table of offered buttons.
 * Handlers change the array first and the list box second, then make items and rows agree again.
 * Used rows stay packed at the front, since the first row with Command 0 ends them.
 */
#include "config/sheet/PropTool.h"

#include "config/manager/RecordText.h"
#include "config/sheet/MacroDefinitionDlg.h"
#include "config/sheet/SheetServices.h"
#include "display/view/AvailableButtons.h"
#include "platform/framework/DataExchange.h"
#include "resources/kolvarin/ConfigKeyToolIds.h"

#include <cstring>
#include <utility>

namespace {

// One place is kept free, as the toolbar itself always keeps one.
constexpr int MaxAddedButtons = CustomToolBarRows - 1;

// The index must name an existing item: for a bad one GetItemData gives LB_ERR, which would become
// a non-null pointer to nowhere.
const ToolbarButton* ItemButton(const CListBox& list, int index)
{
    return reinterpret_cast<const ToolbarButton*>(list.GetItemData(index));
}

}  // namespace

BEGIN_MESSAGE_MAP(CPropTool, CTKXPropertyPage)
    ON_BN_CLICKED(IDC_TOOL_ADD, OnAdd)
    ON_BN_CLICKED(IDC_TOOL_REMOVE, OnRemove)
    ON_BN_CLICKED(IDC_TOOL_EDIT, OnEdit)
    ON_BN_CLICKED(IDC_TOOL_MOVE_UP, OnMoveUp)
    ON_BN_CLICKED(IDC_TOOL_MOVE_DOWN, OnMoveDown)
    ON_BN_CLICKED(IDC_TOOL_COPY_FROM, OnCopyFrom)
    ON_BN_CLICKED(IDC_TOOL_DEFAULT, OnDefault)
    ON_LBN_SELCHANGE(IDC_TOOL_CURRENT, UpdateButtons)
    ON_LBN_SELCHANGE(IDC_TOOL_AVAILABLE, UpdateButtons)
    ON_LBN_DBLCLK(IDC_TOOL_AVAILABLE, OnAdd)
    ON_LBN_DBLCLK(IDC_TOOL_CURRENT, OnEdit)
END_MESSAGE_MAP()

CPropTool::CPropTool() : CTKXPropertyPage(IDD_PROP_TOOL, 0) {}

CPropTool::~CPropTool() = default;

void CPropTool::DoDataExchange(CDataExchange* pDX)
{
    CTKXPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TOOL_AVAILABLE, m_listAvailable);
    DDX_Control(pDX, IDC_TOOL_CURRENT, m_listCurrent);
}

// Counts up to the first row whose Command is 0, so a row after a gap is not seen: commands 5, 9,
// 0, 7 give 2.
int CPropTool::UsedRows() const
{
    int n = 0;
    while (n < CustomToolBarRows && m_buttons[n].Command != 0)
        ++n;
    return n;
}

// Inserting or deleting a string shifts the items together with their data, so afterwards item i
// may point at another row than i. This sets item i back to row i.
void CPropTool::RepointItems()
{
    const int count = m_listCurrent.GetCount();
    for (int i = 0; i < count && i < CustomToolBarRows; ++i)
        m_listCurrent.SetItemData(i, reinterpret_cast<DWORD_PTR>(&m_buttons[i]));
}

void CPropTool::FillCurrentList()
{
    m_listCurrent.SendMessage(LB_RESETCONTENT);
    const int used = UsedRows();
    for (int i = 0; i < used; ++i) {
        const int item = m_listCurrent.AddString("");
        m_listCurrent.SetItemData(item, reinterpret_cast<DWORD_PTR>(&m_buttons[i]));
    }
}

BOOL CPropTool::OnInitDialog()
{
    CTKXPropertyPage::OnInitDialog();
    m_listAvailable.SetMacros(m_macros);
    m_listCurrent.SetMacros(m_macros);
    FillCurrentList();
    UpdateButtons();
    // The table ends at Command 0. Items point at its own rows, not at copies, so it must outlive
    // the list.
    for (const ToolbarButton* row = GetAvailableButtons(); row->Command != 0; ++row) {
        const int item = m_listAvailable.AddString("");
        m_listAvailable.SetItemData(item, reinterpret_cast<DWORD_PTR>(row));
    }
    return TRUE;
}

void CPropTool::UpdateButtons()
{
    const int s = m_listCurrent.GetCurSel();
    const int n = m_listCurrent.GetCount();
    const int a = m_listAvailable.GetCurSel();
    const ToolbarButton* selected = s >= 0 ? ItemButton(m_listCurrent, s) : nullptr;
    // Remove needs a second button, so the toolbar cannot be emptied here. With 3 items and the
    // last selected (s = 2), Move Down is off because 2 < 2 fails, and Move Up is on.
    const std::pair<UINT, BOOL> states[] = {
        {IDC_TOOL_ADD, a >= 0},
        {IDC_TOOL_REMOVE, s >= 0 && n > 1},
        {IDC_TOOL_EDIT, selected && selected->Kind == ToolbarKind::Macro},
        {IDC_TOOL_MOVE_DOWN, s >= 0 && s < n - 1},
        {IDC_TOOL_MOVE_UP, s > 0},
    };
    for (const auto& state : states)
        if (CWnd* button = GetDlgItem(state.first))
            button->EnableWindow(state.second);
}

void CPropTool::Repaint()
{
    m_listCurrent.InvalidateRect(nullptr);
    m_listAvailable.InvalidateRect(nullptr);
}

void CPropTool::OnAdd()
{
    const int a = m_listAvailable.GetCurSel();
    if (a < 0 || m_listCurrent.GetCount() >= MaxAddedButtons)
        return;
    const ToolbarButton offered = *ItemButton(m_listAvailable, a);
    // A macro button is added only once its definition is confirmed; cancelling the dialog leaves
    // the list as it was.
    if (offered.Kind == ToolbarKind::Macro && !EditMacro(offered))
        return;
    const int s = m_listCurrent.GetCurSel();
    InsertButton(s >= 0 ? s : UsedRows(), offered);
    UpdateButtons();
}

void CPropTool::InsertButton(int index, const ToolbarButton& row)
{
    const int used = UsedRows();
    // With at most CustomToolBarRows - 1 rows used, the shift below can write m_buttons[used]
    // without leaving the array.
    if (index < 0 || index > used || used >= CustomToolBarRows)
        return;
    if (index < used) {
        // Runs from the end down so that no row is overwritten before it is copied: with 3 used
        // and index 1, row 2 goes to 3, row 1 goes to 2, and row 1 is then free.
        for (int i = used; i > index; --i)
            m_buttons[i] = m_buttons[i - 1];
        m_buttons[index] = row;
        m_listCurrent.SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(""));
        RepointItems();
    } else {
        m_buttons[index] = row;
        const int item = m_listCurrent.AddString("");
        m_listCurrent.SetItemData(item, reinterpret_cast<DWORD_PTR>(&m_buttons[index]));
    }
    SetModified(TRUE);
    m_listCurrent.InvalidateRect(nullptr);
}

BOOL CPropTool::EditMacro(const ToolbarButton& row)
{
    const int macro = MacroRowOf(row);
    if (row.Kind != ToolbarKind::Macro || macro < 0)
        return FALSE;
    MacroButton& definition = m_macros[macro];
    CMacroDefinitionDlg dialog(this);
    dialog.m_strName = FieldText(definition.Name).c_str();
    dialog.m_strFile = FieldText(definition.File).c_str();
    if (dialog.DoModal() != IDOK || dialog.m_strName.IsEmpty() || dialog.m_strFile.IsEmpty())
        return FALSE;
    // The dialog's checks keep both within their fields.
    lstrcpynA(definition.Name, dialog.m_strName, sizeof definition.Name);
    lstrcpynA(definition.File, dialog.m_strFile, sizeof definition.File);
    return TRUE;
}

void CPropTool::OnEdit()
{
    const int s = m_listCurrent.GetCurSel();
    if (s < 0)
        return;
    const ToolbarButton* row = ItemButton(m_listCurrent, s);
    if (!row || row->Kind != ToolbarKind::Macro)
        return;
    EditMacro(*row);
    Repaint();
    UpdateButtons();
}

void CPropTool::OnRemove()
{
    const int s = m_listCurrent.GetCurSel();
    const int used = UsedRows();
    if (m_listCurrent.GetCount() < 2 || s < 0 || s >= used)
        return;
    const ToolbarButton removed = m_buttons[s];
    for (int i = s; i + 1 < CustomToolBarRows; ++i)
        m_buttons[i] = m_buttons[i + 1];
    // Nothing shifts into the last row, so it is cleared by hand; a full array would otherwise
    // keep its last button twice.
    m_buttons[CustomToolBarRows - 1] = ToolbarButton{0, 0, 0};
    // A macro's definition goes with its last button: another row of the
    // same macro button still plays it.
    const int macro = removed.Kind == ToolbarKind::Macro ? MacroRowOf(removed) : -1;
    if (macro >= 0) {
        bool stillUsed = false;
        // The rows are already shifted, so one fewer is in use: of 4, rows 0 to 2 are searched.
        for (int i = 0; i < used - 1; ++i)
            stillUsed = stillUsed || (m_buttons[i].Kind == ToolbarKind::Macro && m_buttons[i].Command == removed.Command);
        if (!stillUsed)
            m_macros[macro] = MacroButton{};
    }
    m_listCurrent.SendMessage(LB_DELETESTRING, static_cast<WPARAM>(s));
    RepointItems();
    SetModified(TRUE);
    Repaint();
    UpdateButtons();
}

void CPropTool::SwapButtons(int first, int second)
{
    std::swap(m_buttons[first], m_buttons[second]);
    m_listCurrent.SetItemData(first, reinterpret_cast<DWORD_PTR>(&m_buttons[first]));
    m_listCurrent.SetItemData(second, reinterpret_cast<DWORD_PTR>(&m_buttons[second]));
    SetModified(TRUE);
    m_listCurrent.InvalidateRect(nullptr);
}

void CPropTool::Move(int by)
{
    const int s = m_listCurrent.GetCurSel();
    const int target = s + by;
    // Without a selection s is -1 and moving down gives target 0, which looks valid, so s is
    // tested on its own.
    if (s < 0 || target < 0 || target >= m_listCurrent.GetCount())
        return;
    SwapButtons(s, target);
    m_listCurrent.SetCurSel(target);
    UpdateButtons();
}

void CPropTool::OnMoveUp()
{
    Move(-1);
}

void CPropTool::OnMoveDown()
{
    Move(1);
}

void CPropTool::RefillAndSelectFirst()
{
    FillCurrentList();
    m_listCurrent.SetCurSel(0);
    SetModified(TRUE);
    Repaint();
    // SetCurSel sends no LBN_SELCHANGE, so the button states are refreshed here.
    UpdateButtons();
}

void CPropTool::OnCopyFrom()
{
    std::unique_ptr<SessionConfig> config = ReadChosenSessionFile();
    if (!config)
        return;
    std::memcpy(m_buttons, config->CustomToolBar, sizeof m_buttons);
    std::memcpy(m_macros, config->MacroButtons, sizeof m_macros);
    RefillAndSelectFirst();
}

void CPropTool::OnDefault()
{
    // Cleared first so that rows the defaults do not fill have Command 0 and end the used part.
    for (ToolbarButton& row : m_buttons)
        row = ToolbarButton{0, 0, 0};
    for (MacroButton& row : m_macros)
        row = MacroButton{};
    LoadDefaultToolbar(m_buttons);
    RefillAndSelectFirst();
}
