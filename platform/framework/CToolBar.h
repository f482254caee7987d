#pragma once
// A row of command buttons over the common toolbar control, its images
// from one bitmap strip. Clicks arrive at the frame as WM_COMMAND; at idle
// time each button follows its command's CCmdUI state.
#include "platform/framework/CControlBar.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/win32/Handles.h"

class CToolBar : public CControlBar {
public:
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE, UINT id = AFX_IDW_TOOLBAR);
    // The images: a strip of imageWidth-pixel glyphs whose greys become the
    // system's button colours.
    BOOL LoadBitmap(UINT bitmapId, int imageWidth = 16, int imageHeight = 15);
    // One button per id, ID_SEPARATOR for a gap; images are taken in order.
    BOOL SetButtons(const UINT* ids, int count);

    // Clicks and tips go to owner instead of the parent window: a bar
    // placed in another program's window (in-place activation) still
    // serves its own program's frame.
    void SetOwner(CWnd* owner);
    CWnd* GetOwner() const { return m_pOwner; }

    int GetCount() const;
    int CommandToIndex(UINT id) const;
    UINT GetItemID(int index) const;
    BOOL IsButtonEnabled(UINT id) const;
    BOOL IsButtonChecked(UINT id) const;

    void PlaceIn(RECT& remaining) override;
    void OnDockPlaceChanged() override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

protected:
    // A bar with an owner of its own stands in another program's window,
    // which paints nothing under it: the bar fills its own background.
    afx_msg LRESULT OnEraseBkgnd(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // The client size the buttons need, their rows as wrapped; `wrapped`
    // tells whether any button starts a new row after it.
    SIZE CalcButtonsSize(BOOL& wrapped) const;

private:
    BitmapHandle m_bitmap;
    CWnd* m_pOwner = nullptr;
};
