#pragma once
// The viewer's main frame, of the class the tracing programs look for. It
// receives their trace lines and carries the Trace commands that start,
// stop, ping and mark tracing in every running emulator.
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CStatusBar.h"
#include "platform/framework/CToolBar.h"

#include <cstdint>

class CQuillmarDoc;

class CMainFrame : public CFrameWnd {
public:
    CMainFrame();
    ~CMainFrame() override;

    BOOL DestroyWindow() override;

    // A command to every emulator window; TRUE when there was one.
    BOOL BroadcastCommand(int32_t command);
    // Stop to every emulator, quietly when none runs.
    void SendTraceStop();

protected:
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    BOOL OnCreateClient(LPCREATESTRUCTA cs, CCreateContext* context) override;

    afx_msg int OnCreate(LPCREATESTRUCTA cs);
    afx_msg void OnClose();
    afx_msg BOOL OnCopyData(CWnd* from, COPYDATASTRUCT* data);
    afx_msg LRESULT OnDropFiles(WPARAM wParam, LPARAM lParam);
    afx_msg void OnToolbarHotItem(NMHDR* header, LRESULT* result);
    afx_msg void OnTraceStart();
    afx_msg void OnTraceStop();
    afx_msg void OnTracePing();
    afx_msg void OnMarkTrace();

    DECLARE_MESSAGE_MAP()

private:
    CQuillmarDoc* GetTraceDocument() const;

    CToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;
};
