/*
 * Ends the modal dialog with the id of the button pressed, so the caller can tell Close, Reuse and
 * Cancel apart by what DoModal returns.
 */
#include "config/manager/ConnectionProblemDlg.h"

#include "resources/kolvarin/ConfigManagerIds.h"

BEGIN_MESSAGE_MAP(CConnectionProblemDlg, CHelpDialog)
    ON_BN_CLICKED(IDC_PROBLEM_CLOSE, OnClose)
    ON_BN_CLICKED(IDC_PROBLEM_REUSE, OnReuse)
END_MESSAGE_MAP()

CConnectionProblemDlg::CConnectionProblemDlg(CWnd* parent) : CHelpDialog(IDD_CONNECTION_PROBLEM, parent) {}

CConnectionProblemDlg::~CConnectionProblemDlg() = default;

void CConnectionProblemDlg::OnClose() { EndDialog(IDC_PROBLEM_CLOSE); }

void CConnectionProblemDlg::OnReuse() { EndDialog(IDC_PROBLEM_REUSE); }
