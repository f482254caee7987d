/*
 * Edits the name and file of one macro button, keeping OK disabled while the name is empty.
 * DoDataExchange moves the two members to and from the controls, Browse sets both from a chosen
 * file, and OnOK validates them before closing.
 */
#include "config/sheet/MacroDefinitionDlg.h"

#include "common/PathName.h"
#include "common/ResourceMessageBox.h"
#include "config/sheet/SheetServices.h"
#include "platform/framework/DataExchange.h"
#include "resources/kolvarin/ConfigKeyToolIds.h"
#include "resources/kolvarin/KolvarinIds.h"

BEGIN_MESSAGE_MAP(CMacroDefinitionDlg, CHelpDialog)
    ON_EN_CHANGE(IDC_MACRO_NAME, OnChangeName)
    ON_BN_CLICKED(IDC_MACRO_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CMacroDefinitionDlg::CMacroDefinitionDlg(CWnd* parent) : CHelpDialog(IDD_MACRO_DEFINITION, parent) {}

CMacroDefinitionDlg::~CMacroDefinitionDlg() = default;

void CMacroDefinitionDlg::DoDataExchange(CDataExchange* pDX)
{
    CHelpDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_MACRO_NAME, m_strName);
    DDV_MaxChars(pDX, m_strName, MacroNameMax);
    // A longer path would not fit the session's macro row: refused here
    // rather than cut, so the button never plays a different file.
    DDX_Text(pDX, IDC_MACRO_FILE, m_strFile);
    DDV_MaxChars(pDX, m_strFile, MacroFileMax);
}

void CMacroDefinitionDlg::EnableOK(BOOL enable)
{
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(enable);
}

BOOL CMacroDefinitionDlg::OnInitDialog()
{
    CHelpDialog::OnInitDialog();
    EnableOK(!m_strName.IsEmpty());
    return TRUE;
}

void CMacroDefinitionDlg::OnChangeName()
{
    // Asks the control itself, since m_strName does not follow the typing until UpdateData(TRUE).
    CWnd* name = GetDlgItem(IDC_MACRO_NAME);
    EnableOK(name && name->GetWindowTextLength() > 0);
}

void CMacroDefinitionDlg::OnBrowse()
{
    CPathName chosen;
    if (BrowseFromHomeDir(chosen, IDS_FILTER_MACRO, IDS_FILTER_MACRO_EXT)) {
        m_strFile = chosen.GetPath().c_str();
        // The chosen file also supplies the button's name, replacing an earlier one, so the state
        // of OK has to be set again.
        m_strName = chosen.GetNameExt(FALSE).c_str();
        EnableOK(!m_strName.IsEmpty());
    }
    UpdateData(FALSE);
}

void CMacroDefinitionDlg::OnOK()
{
    // A text over its length limit fails here and the dialog stays open for correction.
    if (!UpdateData(TRUE))
        return;
    // Find returns a position, so a comma at index 0 is refused as well.
    if (m_strName.Find(',') >= 0) {
        ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_MACRO_NAME_COMMA);
        return;
    }
    EndDialog(IDOK);
}
