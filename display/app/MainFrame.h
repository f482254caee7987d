#pragma once
// The display emulator's main window, of the class "QuorvinClient:WClass"
// by which the other programs find it: four toolbars and the status bar,
// its size from the screen font, the 50 ms timer that drives the session,
// the SyncPulse and the other programs' WM_COPYDATA, key and macro tips,
// and the orderly close.
#include "common/WrapToolBar.h"
#include "display/api/ApiHandlers.h"
#include "display/app/CustomToolBar.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CStatusBar.h"
#include "platform/framework/CToolBar.h"

constexpr UINT_PTR SessionTimerId = 27;
constexpr UINT SessionTimerMs = 50;
constexpr UINT CommandKeysBarId = 0xE804;
constexpr UINT FunctionKeysBarId = 0xE805;
constexpr UINT CustomBarId = 0xE806;
// The bar state's name, in the session file or the program's settings file.
extern const char BarStateSection[];  // "Toolbars"

class CMainFrame : public CFrameWnd {
public:
    CMainFrame();
    ~CMainFrame() override;

    void RestoreSessionLayout();
    void SaveSessionLayout();
    void SaveWindowPosition();
    void ShowLanguageChangeNotice();
    BOOL HandleSyncPulse(const COPYDATASTRUCT* data);
    static BOOL IsHostKeyCommand(UINT id);
    static BOOL IsMacroButtonCommand(UINT id);

    BOOL Running = FALSE;
    CStatusBar StatusBar;
    CToolBar MainBar;
    CWrapToolBar CommandKeysBar;
    CWrapToolBar FunctionKeysBar;
    CCustomToolBar CustomBar;

protected:
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    BOOL OnCreateClient(LPCREATESTRUCTA cs, CCreateContext* context) override;

    afx_msg int OnCreate(LPCREATESTRUCTA cs);
    afx_msg void OnClose();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg LRESULT OnMove(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg LRESULT OnCopyData(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnQueryEndSession();
    afx_msg void OnFileNew();
    afx_msg void OnHelpIndex();
    afx_msg void OnHelpUsing();
    afx_msg void OnViewBar(UINT id);
    // "QMRStr:QuorvinAPI": an API server's request, dispatched to the frame
    // or the active document's first view.
    afx_msg LRESULT OnApiMessage(WPARAM flags, LPARAM request);
    afx_msg LRESULT OnIdleMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateBars();
    // Keeps other programs' posts of addresses away from this thread's handlers.
    ApiPostFilter m_apiPostFilter;
    // The framework's tip with the key assignment or the macro name added.
    CString ToolTipText(const NMHDR* header, UINT flags) const override;
};
