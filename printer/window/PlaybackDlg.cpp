/*
 * Lets the user choose the files, retry limit and pacing for a playback. DoDataExchange copies
 * values between controls and members, and both browse buttons share one helper that works on the
 * members.
 */
#include "printer/window/PlaybackDlg.h"

#include "common/PathName.h"
#include "platform/framework/DataExchange.h"
#include "printer/app/BrimoranApp.h"
#include "resources/brimoran/BrimoranIds.h"

BEGIN_MESSAGE_MAP(CPlaybackDlg, CDialog)
    ON_BN_CLICKED(IDC_PLAY_CONFIG_BROWSE, OnBrowseConfig)
    ON_BN_CLICKED(IDC_PLAY_RECORD_BROWSE, OnBrowseRecord)
END_MESSAGE_MAP()

CPlaybackDlg::CPlaybackDlg() : CDialog(IDD_PLAYBACK) {}

BOOL CPlaybackDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    return TRUE;
}

void CPlaybackDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PLAY_MAX_RETRIES, MaxRetries);
    DDX_Text(pDX, IDC_PLAY_CONFIG_FILE, ConfigFile);
    DDX_Text(pDX, IDC_PLAY_RECORD_FILE, RecordFile);
    DDX_Radio(pDX, IDC_PLAY_RETRY, Pacing);
}

BOOL CPlaybackDlg::Browse(CString& field, UINT filterNameId, UINT filterId)
{
    CPathName path(static_cast<LPCSTR>(field));
    BrimoranApp()->SetCurrentToHomeDir();
    // Cancelling leaves the field and the controls unchanged.
    if (!path.Browse(TRUE, IDS_OPEN_TITLE, filterNameId, filterId))
        return FALSE;
    field = path.GetPath().c_str();
    // Rewrites all the controls from the members, so a caller must have read the controls first.
    UpdateData(FALSE);
    return TRUE;
}

void CPlaybackDlg::OnBrowseConfig()
{
    // Without this, text typed but not yet read would be lost when Browse refreshes the controls.
    UpdateData(TRUE);
    Browse(ConfigFile, IDS_FILTER_QZP_NAME, IDS_FILTER_QZP);
}

void CPlaybackDlg::OnBrowseRecord()
{
    UpdateData(TRUE);
    Browse(RecordFile, IDS_FILTER_QZS_NAME, IDS_FILTER_QZS);
}
