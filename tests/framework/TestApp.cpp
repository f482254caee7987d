/*
 * Stands in for the parts of the application that talk to the user and writes what they are given
 * into public members, which tests read afterwards. The filter and idle overrides record first and
 * then pass the call on to CWinApp. One static object holds all this, so records pile up across
 * tests until Clear() is called.
 */
#include "tests/framework/TestApp.h"

#include "tests/framework/FrameworkTestIds.h"

namespace {

TestApp theApp;

}  // namespace

BEGIN_MESSAGE_MAP(TestApp, CWinApp)
    ON_COMMAND(ID_CMD_APP, OnAppCommand)
END_MESSAGE_MAP()

TestApp& TheTestApp()
{
    return theApp;
}

int TestApp::DoMessageBox(LPCSTR prompt, UINT, UINT)
{
    messageBoxes.emplace_back(prompt ? prompt : "");
    return IDOK;
}

void TestApp::ReportException(const CString& what)
{
    reports.emplace_back(static_cast<LPCSTR>(what));
    // Called after the report is stored, so a nested loop run from here already sees it.
    if (whileReporting)
        whileReporting();
}

BOOL TestApp::ProcessMessageFilter(int code, LPMSG msg)
{
    if (watchedMessage && msg->message == watchedMessage)
        filtered.emplace_back(code, msg->message);
    return CWinApp::ProcessMessageFilter(code, msg);
}

BOOL TestApp::OnIdle(LONG lCount)
{
    idleCounts.push_back(lCount);
    if (quitOnIdle >= 0) {
        PostQuitMessage(quitOnIdle);
        // Reset so that one request posts WM_QUIT once, not at every later idle call.
        quitOnIdle = -1;
    }
    if (whileIdle)
        whileIdle();
    return CWinApp::OnIdle(lCount);
}

// Leaves m_pMainWnd alone; a test that sets it has to reset it.
void TestApp::Clear()
{
    messageBoxes.clear();
    reports.clear();
    filtered.clear();
    watchedMessage = 0;
    appCommandRuns = 0;
    idleCounts.clear();
    quitOnIdle = -1;
    whileReporting = nullptr;
    whileIdle = nullptr;
}
