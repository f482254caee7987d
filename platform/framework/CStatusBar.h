#pragma once
// A status bar along the bottom of its frame: the message pane first (the
// frame's prompts), then indicator panes named by string ids. The keyboard
// indicators (CAP, NUM, SCRL) show their text while their key is toggled on.
#include "platform/framework/CControlBar.h"
#include "platform/framework/FrameworkIds.h"

#include <vector>

class CStatusBar : public CControlBar {
public:
    CStatusBar();
    ~CStatusBar() override;

    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE, UINT id = AFX_IDW_STATUS_BAR);
    // ID_SEPARATOR names the message pane; every other id is a string.
    BOOL SetIndicators(const UINT* ids, int count);
    BOOL SetPaneText(int index, LPCSTR text);

    void PlaceIn(RECT& remaining) override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);

    DECLARE_MESSAGE_MAP()

private:
    void LayoutPanes();

    std::vector<UINT> m_ids;
    std::vector<CString> m_texts;
    std::vector<int> m_widths;
};
