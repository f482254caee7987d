/*
 * Declares a frame window that owns its toolbar, status bar and client pane as members, next to
 * option values, counters and a check state. Commands come in through the message map, some of
 * them paired with an update handler that takes a CCmdUI. WM_COPYDATA requests enter through
 * OnCopyData.
 */
#pragma once
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CStatusBar.h"
#include "platform/framework/CToolBar.h"
#include "tests/framework/demo/DemoPane.h"

// The test program's main frame: menu, toolbar and status bar over commands
// whose effects the process tests can see (the title, a WM_COPYDATA reply).
class DemoFrame : public CFrameWnd {
public:
    // These five values match the public fields of DemoOptionsDlg in name and type, so options can
    // be carried between frame and dialog one for one.
    CString m_name = "Demo";
    int m_count = 5;
    int m_enabled = 1;
    int m_mode = 1;
    int m_color = 2;

protected:
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;

    afx_msg int OnCreate(LPCREATESTRUCTA cs);
    afx_msg BOOL OnCopyData(CWnd* from, COPYDATASTRUCT* data);
    afx_msg void OnHello();
    afx_msg void OnOptions();
    afx_msg void OnDisabled();
    afx_msg void OnUpdateDisabled(CCmdUI* cmdUI);
    afx_msg void OnCheck();
    afx_msg void OnUpdateCheck(CCmdUI* cmdUI);
    afx_msg void OnPick(UINT id);
    afx_msg void OnUpdatePickPane(CCmdUI* cmdUI);

    DECLARE_MESSAGE_MAP()

private:
    void Reply(HWND to, const CString& text);
    void ReplyState(HWND to);
    void ReplyMenuState(HWND to, const CString& idText);
    BOOL SetOptions(const CString& text);

    CToolBar m_toolBar;
    CStatusBar m_statusBar;
    DemoPane m_pane;
    int m_helloCount = 0;
    int m_disabledRuns = 0;
    int m_optionsShown = 0;
    BOOL m_checked = FALSE;
    int m_lastPick = 0;
};
