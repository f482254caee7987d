#pragma once
// A toolbar along the top of its frame: buttons cut from one bitmap strip,
// one per command id (ID_SEPARATOR for a gap), with tool tips from the
// commands' prompts, enabled and checked through CCmdUI at idle time.
#include "platform/framework/CControlBar.h"
#include "platform/framework/FrameworkIds.h"

class CToolBar : public CControlBar {
public:
    CToolBar();
    ~CToolBar() override;

    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE, UINT id = AFX_IDW_TOOLBAR);
    // The strip holds one 16 x 15 image per button that is not a separator,
    // in button order.
    BOOL LoadToolBar(UINT bitmapId, const UINT* buttons, int count);

    int GetCount() const;
    UINT GetItemID(int index) const;

    void PlaceIn(RECT& remaining) override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

protected:
    DECLARE_MESSAGE_MAP()
};
