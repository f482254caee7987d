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
    // The images: a strip of imageWidth-pixel glyphs, one per button that
    // is not a separator, in button order.
    BOOL LoadBitmap(UINT bitmapId, int imageWidth = 16, int imageHeight = 15);
    // One button per id, ID_SEPARATOR for a gap; images are taken in order.
    BOOL SetButtons(const UINT* ids, int count);

    int GetCount() const;
    UINT GetItemID(int index) const;

    void PlaceIn(RECT& remaining) override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

protected:
    DECLARE_MESSAGE_MAP()

private:
    UINT m_bitmapId = 0;
};
