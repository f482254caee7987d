#pragma once
// A top-level frame: menu, accelerators, control bars laid out around the
// client pane (the child with id AFX_IDW_PANE_FIRST), status-bar prompts,
// CCmdUI updates of the menus, and command routing to the active view,
// the frame itself and the application. Frames live on the heap and delete
// themselves when their window is destroyed.
#include "platform/framework/CWnd.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/win32/Handles.h"

#include <vector>

class CControlBar;
struct CCreateContext;  // defined with the document/view classes

// Frame style: the document's name goes into the title.
#define FWS_ADDTOTITLE 0x00008000L

class CFrameWnd : public CWnd {
public:
    CFrameWnd();
    ~CFrameWnd() override;

    static const RECT rectDefault;

    // Creates the frame from resource nIDResource: its menu, accelerators,
    // icon and title (the first "\n"-separated part of the string).
    virtual BOOL LoadFrame(UINT nIDResource, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CWnd* parent = nullptr,
                           CCreateContext* context = nullptr);
    BOOL Create(LPCSTR className, LPCSTR title, DWORD style = WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
                CWnd* parent = nullptr, LPCSTR menuName = nullptr, DWORD exStyle = 0,
                CCreateContext* context = nullptr);
    virtual void ActivateFrame(int nCmdShow = -1);

    // Routing: active view (which passes on to its document), this frame,
    // then the application.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* handlerInfo) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    virtual void RecalcLayout(BOOL notify = TRUE);
    // Makes the client pane; the document/view classes override it.
    virtual BOOL OnCreateClient(LPCREATESTRUCTA cs, CCreateContext* context);

    CWnd* GetActiveViewWnd() const { return m_pViewActive; }
    void SetActiveViewWnd(CWnd* view) { m_pViewActive = view; }

    void SetMessageText(LPCSTR text);
    void SetMessageText(UINT id);
    CWnd* GetMessageBar() const;
    CControlBar* GetControlBar(UINT id) const;
    void ShowControlBar(CControlBar* bar, BOOL show, BOOL delay = FALSE);

    void AddControlBar(CControlBar* bar);
    void RemoveControlBar(CControlBar* bar);

    // Docking (CFrameWndDocking.cpp): the sides of the frame that take bars
    // (CBRS_ALIGN_* bits); a bar docks on the given dock bar, or without one
    // on the first side that it and the frame both allow (top, bottom, left,
    // right); a floating bar stands in its own captioned popup.
    void EnableDocking(DWORD sides);
    void DockControlBar(CControlBar* bar, UINT dockBarId = 0);
    void FloatControlBar(CControlBar* bar, POINT topLeft);
    // Floating bars are not descendants of the frame: idle updates reach
    // them through here.
    virtual void UpdateFloatingBars(BOOL disableIfNoHandler);
    // The bars' places and visibility as sections "<section>-Summary" and
    // "<section>-Bar<n>" of an ini file (a bare name lies in the Windows
    // directory). Loading skips bars it does not know and values it cannot use.
    void SaveBarState(LPCSTR section, LPCSTR profile) const;
    void LoadBarState(LPCSTR section, LPCSTR profile);

    BOOL m_bAutoMenuEnable = TRUE;  // menu items without a handler are disabled
    HMENU m_hMenuDefault = nullptr;
    HACCEL m_hAccelTable = nullptr;
    CString m_strTitle;

protected:
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    void PostNcDestroy() override;

    afx_msg int OnCreate(LPCREATESTRUCTA cs);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT type, int cx, int cy);
    // The keyboard focus goes on to the active view.
    afx_msg void OnSetFocus(CWnd* old);
    afx_msg void OnInitMenuPopup(HMENU popup, UINT index, BOOL sysMenu);
    afx_msg void OnMenuSelect(UINT itemId, UINT flags, HMENU menu);
    afx_msg LRESULT OnExitMenuLoop(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnEnterIdle(WPARAM wParam, LPARAM lParam);
    afx_msg void OnToolTipText(UINT id, NMHDR* header, LRESULT* result);
    afx_msg void OnToolTipTextW(UINT id, NMHDR* header, LRESULT* result);
    // The tip of a tool: the part of its command's prompt after "\n". A
    // frame may add to it.
    virtual CString ToolTipText(const NMHDR* header, UINT flags) const;
    afx_msg void OnUpdateControlBarMenu(CCmdUI* cmdUI);
    afx_msg void OnBarCheck(UINT id);
    afx_msg void OnUpdateKeyIndicator(CCmdUI* cmdUI);
    // A file dropped on the frame opens as the document.
    afx_msg LRESULT OnDropFiles(WPARAM wParam, LPARAM lParam);
    // Rows first (top and bottom bars span the frame), then columns.
    void PlaceControlBars(RECT& remaining);
    DWORD m_dwDockStyle = 0;

    CWnd* m_pViewActive = nullptr;
    std::vector<CControlBar*> m_controlBars;
    HICON m_hIcon = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    // The result of a creation with `menu`; the menu is let go to the window
    // when one was made, else destroyed.
    BOOL KeepMenuIfWindowMade(BOOL created, MenuHandle& menu);
};
