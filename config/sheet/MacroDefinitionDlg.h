// Names one macro button and chooses the macro file (.QZM) it plays. The
// caller sets the members, runs DoModal and reads them back after IDOK.
#pragma once

#include "common/HelpDialog.h"

// What a session file's macro row holds: Name[30] and File[260].
constexpr int MacroNameMax = 29;
constexpr int MacroFileMax = 259;

class CMacroDefinitionDlg : public CHelpDialog {
public:
    explicit CMacroDefinitionDlg(CWnd* parent = nullptr);
    ~CMacroDefinitionDlg() override;

    CString m_strName;
    CString m_strFile;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnChangeName();
    afx_msg void OnBrowse();

    DECLARE_MESSAGE_MAP()

private:
    void EnableOK(BOOL enable);
};
