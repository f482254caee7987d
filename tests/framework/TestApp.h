#pragma once
// The application object of the framework's unit tests: it records what the
// framework reports instead of showing message boxes.
#include "platform/framework/CWinApp.h"

#include <functional>
#include <string>
#include <vector>

class TestApp : public CWinApp {
public:
    TestApp() : CWinApp("FrameworkTests") {}

    int DoMessageBox(LPCSTR prompt, UINT type, UINT helpId) override;
    void ReportException(const CString& what) override;
    BOOL ProcessMessageFilter(int code, LPMSG msg) override;
    BOOL OnIdle(LONG lCount) override;

    void Clear();

    std::vector<std::string> messageBoxes;
    std::vector<std::string> reports;
    std::vector<std::pair<int, UINT>> filtered;  // (hook code, message) of watched messages
    UINT watchedMessage = 0;
    int appCommandRuns = 0;
    std::vector<LONG> idleCounts;
    int quitOnIdle = -1;  // exit code to quit with at the first idle time, if >= 0
    // Runs at each idle call, after it was counted.
    std::function<void()> whileIdle;
    // Runs inside each report, as a message box's own loop would.
    std::function<void()> whileReporting;

protected:
    afx_msg void OnAppCommand() { ++appCommandRuns; }

    DECLARE_MESSAGE_MAP()
};

TestApp& TheTestApp();
