#pragma once
// The status bar over the common status control: pane 0 (ID_SEPARATOR) is
// the message pane and takes the spare width, each other pane shows the
// string of its id and follows that id's CCmdUI state at idle time (a
// disabled pane is blank). The window text is the message pane's text.
#include "platform/framework/CControlBar.h"
#include "platform/framework/FrameworkIds.h"

#include <vector>

class CStatusBar : public CControlBar {
public:
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE, UINT id = AFX_IDW_STATUS_BAR);
    BOOL SetIndicators(const UINT* ids, int count);

    int GetCount() const { return static_cast<int>(m_panes.size()); }
    int CommandToIndex(UINT id) const;
    UINT GetItemID(int index) const;
    BOOL SetPaneText(int index, LPCSTR text, BOOL update = TRUE);
    CString GetPaneText(int index) const;
    // Width in pixels; 0 sizes the pane to its indicator text.

    void PlaceIn(RECT& remaining) override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

protected:
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    struct Pane {
        UINT id;
        int width;
        CString text;       // what the pane shows
        CString indicator;  // its id's string, the widest it shows
    };
    void UpdateParts();

    std::vector<Pane> m_panes;
};
