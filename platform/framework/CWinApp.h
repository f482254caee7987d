#pragma once
// The application object: one per program, made as a global. The framework's
// WinMain runs InitInstance, then Run (the message loop), then ExitInstance.
#include "platform/framework/CCmdTarget.h"
#include "platform/framework/CString.h"
#include "platform/framework/PrinterDevice.h"

#include <vector>

class CPrintDialog;
class CWnd;

class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(LPCSTR appName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitApplication();
    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // The message loop; returns ExitInstance's result after WM_QUIT.
    virtual int Run();
    // Dispatches one message; FALSE after WM_QUIT.
    BOOL PumpMessage();
    // Idle processing, lCount from 0 while no message waits; FALSE when
    // nothing more is to be done.
    virtual BOOL OnIdle(LONG lCount);
    // Called by a timer handler whose tick may have changed a command's
    // state (enabled, checked, a pane's text): the idle update then runs
    // after the tick. Other ticks leave the bars alone.
    void RequestIdleUpdate() { m_bIdleUpdateRequested = true; }
    // Offered each message of the application's own loop before it is
    // dispatched; the default lets the windows it is for see it first.
    virtual BOOL PreTranslateMessage(MSG* msg);
    // Offered each message that a modal loop outside the application's own
    // (dialog box, menu, message box, scroll) is about to dispatch; TRUE
    // swallows it.
    virtual BOOL ProcessMessageFilter(int code, LPMSG msg);

    // Around a modal window the framework does not run (the mail system's
    // dialog): FALSE disables the application's modeless windows, the
    // visible, enabled top-level windows of its thread other than the main
    // window (floating tool bars, modeless dialogs), so that only the modal
    // window and its owner take input; TRUE enables again only the windows
    // it disabled, so one that was disabled for a reason of its own stays
    // so. Calls nest: the outermost pair does the work.
    void EnableModeless(BOOL enable);

    // How AfxMessageBox shows a message box.
    virtual int DoMessageBox(LPCSTR prompt, UINT type, UINT helpId);
    // Opens the program's help file (CWinAppHelp.cpp): WinHelp with the main
    // window and GetHelpFilePath, the program's path with the extension "hlp".
    virtual void WinHelp(DWORD_PTR data, UINT command = HELP_CONTEXT);
    CString GetHelpFilePath() const;

    // How an error that escaped a message handler is told.
    virtual void ReportException(const CString& what);
    // Tells a failure through ReportException, one at a time: while a report
    // shows (its box runs a message loop in which the same fault tends to
    // come back, a failing timer twenty times a second) later ones are only
    // traced.
    void ReportFailure(const CString& what) noexcept;

    HCURSOR LoadCursor(UINT id) const;

    afx_msg void OnAppExit();
    // Print Setup: the printer and its settings for the following jobs.
    afx_msg void OnFilePrintSetup();
    // Runs a print dialog on the application's printer.
    INT_PTR DoPrintDialog(CPrintDialog* dialog);
    // A DC of the application's printer (the system's default until Print
    // Setup chose one), owned by the caller; nullptr without a printer.
    HDC CreatePrinterDC();

    HINSTANCE m_hInstance = nullptr;
    LPSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    LPCSTR m_pszAppName = nullptr;
    CWnd* m_pMainWnd = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    static LRESULT CALLBACK MessageFilterHook(int code, WPARAM wParam, LPARAM lParam);
    bool RestartsIdle(UINT message) const;

    CString m_strAppName;
    HHOOK m_hMessageFilter = nullptr;
    bool m_bReporting = false;
    bool m_bIdleUpdateRequested = false;
    int m_nModelessDisabled = 0;
    std::vector<HWND> m_modelessDisabled;
    MSG m_msgCur = {};
    PrinterDevice m_printer;
};

// The framework's start: binds the application object to the process and
// runs it. The library's WinMain calls it.
int AfxWinMain(HINSTANCE instance, HINSTANCE previous, LPSTR cmdLine, int cmdShow);
