/*
 * Sets up the test dumps and stream recording, each with a switch that enables its own controls. A
 * click on either switch reads the dialog, adjusts the dependent controls and writes the fields
 * back. Browsing also reads the dialog first, so that edits not yet taken back survive the refill.
 */
#include "printer/pages/PropTesting.h"

#include "common/PathName.h"
#include "platform/framework/DataExchange.h"
#include "printer/app/BrimoranApp.h"
#include "resources/brimoran/BrimoranIds.h"

BEGIN_MESSAGE_MAP(CPropTesting, CTKXPropertyPage)
    ON_BN_CLICKED(IDC_TEST_MODE, OnSwitchClicked)
    ON_BN_CLICKED(IDC_RECORD_MODE, OnSwitchClicked)
    ON_BN_CLICKED(IDC_RECORD_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CPropTesting::CPropTesting() : CTKXPropertyPage(IDD_PROP_TESTING, 0) {}

void CPropTesting::DoDataExchange(CDataExchange* pDX)
{
    CTKXPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_TEST_MODE, testMode);
    DDX_Radio(pDX, IDC_TEST_TRANSLATE, testFormat);
    DDX_Check(pDX, IDC_RECORD_MODE, record);
    DDX_Text(pDX, IDC_RECORD_FILE, recordFile);
}

BOOL CPropTesting::OnInitDialog()
{
    CTKXPropertyPage::OnInitDialog();
    UpdateTestingControls();
    UpdateData(FALSE);
    return TRUE;
}

// Changes testFormat only in the field, so callers follow it with UpdateData(FALSE) to show the
// result.
void CPropTesting::UpdateTestingControls()
{
    for (int id : {IDC_TEST_TRANSLATE, IDC_TEST_HEX})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(testMode);
    for (int id : {IDC_RECORD_FILE, IDC_RECORD_BROWSE})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(record);
    // Without test mode neither radio button is chosen; turning it on with -1 held selects
    // translate, while an earlier choice of hex is kept.
    if (!testMode)
        testFormat = -1;
    else if (testFormat == -1)
        testFormat = 0;
}

void CPropTesting::OnSwitchClicked()
{
    if (!UpdateData(TRUE))
        return;
    UpdateTestingControls();
    UpdateData(FALSE);
}

void CPropTesting::OnBrowse()
{
    if (!UpdateData(TRUE))
        return;
    CPathName path(static_cast<LPCSTR>(recordFile));
    BrimoranApp()->SetCurrentToHomeDir();
    if (!path.Browse(FALSE, IDS_OPEN_TITLE, IDS_FILTER_QZS_NAME, IDS_FILTER_QZS))
        return;
    // Replaces whatever extension was picked; the lowering below then applies to the whole path,
    // extension included.
    path.m_strExt = "QZS";
    path.MakePath();
    recordFile = LowerAnsi(path.GetPath()).c_str();
    UpdateData(FALSE);
}
