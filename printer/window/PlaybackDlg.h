#pragma once
// The playback dialog of the "/P" start (dialog 136): the session file, the
// print record file to play, the retry limit and the pacing.
#include "platform/framework/CDialog.h"
#include "platform/framework/CString.h"

class CPlaybackDlg : public CDialog {
public:
    CPlaybackDlg();

    UINT MaxRetries = 50;
    CString ConfigFile;
    CString RecordFile;
    int Pacing = 0;  // 0 Retry, 1 Time, 2 None

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnBrowseConfig();
    afx_msg void OnBrowseRecord();
    DECLARE_MESSAGE_MAP()

private:
    // The open-file dialog from field's path; TRUE with the choice in it.
    BOOL Browse(CString& field, UINT filterNameId, UINT filterId);
};
