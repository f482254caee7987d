/*
 * Wraps the native toolbar control and fits it into a frame's layout. The control keeps the
 * buttons, and the methods here query it by message instead of holding a second list. SetButtons
 * fills it, OnDockPlaceChanged sets or clears the row breaks for the docking side, and PlaceIn
 * then measures the rows through CalcButtonsSize and takes the bar's strip out of the rectangle
 * left to the frame. At idle time OnUpdateCmdUI walks the buttons with one CToolCmdUI, which turns
 * command state into button messages addressed by command id.
 */
#include "platform/framework/CToolBar.h"

#include "platform/framework/AfxGlobals.h"
#include "platform/framework/CCmdUI.h"
#include "platform/framework/CFrameWnd.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

namespace {

// CCmdUI for one toolbar button.
class CToolCmdUI : public CCmdUI {
public:
    void Enable(BOOL on) override
    {
        m_bEnableChanged = TRUE;
        m_pOther->SendMessage(TB_ENABLEBUTTON, m_nID, MAKELPARAM(on ? TRUE : FALSE, 0));
    }
    // 0 is unchecked, 1 checked and 2 indeterminate. Both messages are sent each time, so leaving
    // state 2 also clears the indeterminate look.
    void SetCheck(int check) override
    {
        m_pOther->SendMessage(TB_CHECKBUTTON, m_nID, MAKELPARAM(check ? TRUE : FALSE, 0));
        m_pOther->SendMessage(TB_INDETERMINATE, m_nID, MAKELPARAM(check == 2 ? TRUE : FALSE, 0));
    }
    void SetRadio(BOOL on) override { SetCheck(on ? 1 : 0); }
    void SetText(LPCSTR) override {}
};

}  // namespace

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
    ON_MESSAGE(WM_ERASEBKGND, OnEraseBkgnd)
END_MESSAGE_MAP()

LRESULT CToolBar::OnEraseBkgnd(WPARAM wParam, LPARAM)
{
    // Without an owner the control erases itself; with one, the client area is filled here in the
    // button face colour, and TRUE reports the background as done.
    if (!m_pOwner)
        return Default();
    RECT client;
    GetClientRect(&client);
    ::FillRect(reinterpret_cast<HDC>(wParam), &client, ::GetSysColorBrush(COLOR_BTNFACE));
    return TRUE;
}

BOOL CToolBar::Create(CWnd* parent, DWORD style, UINT id)
{
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    // The frame places its bars (PlaceIn), so the control must not size
    // or move itself.
    const DWORD controlStyle = TBSTYLE_TOOLTIPS | TBSTYLE_FLAT | CCS_TOP | CCS_NORESIZE | CCS_NOPARENTALIGN;
    if (!CreateEx(0, TOOLBARCLASSNAMEA, nullptr, style | WS_CHILD | controlStyle, 0, 0, 0, 0,
                  parent ? parent->m_hWnd : nullptr, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id))))
        return FALSE;
    // The control needs the size of TBBUTTON before any button is added, as it uses it to tell
    // which version of the structure the program has.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    AttachToFrame(parent);
    return TRUE;
}

void CToolBar::SetOwner(CWnd* owner)
{
    m_pOwner = owner;
    // Changes where the control sends its notifications, not its place in the window tree. A null
    // owner directs them back to the real parent.
    if (m_hWnd)
        SendMessage(TB_SETPARENT, reinterpret_cast<WPARAM>(owner ? owner->m_hWnd : ::GetParent(m_hWnd)));
}

BOOL CToolBar::LoadBitmap(UINT bitmapId, int imageWidth, int imageHeight)
{
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCEA(bitmapId), reinterpret_cast<LPCSTR>(RT_BITMAP));
    // CreateMappedBitmap replaces the standard button greys in the picture with the user's current
    // system colours.
    m_bitmap.Reset(CreateMappedBitmap(module, static_cast<INT_PTR>(bitmapId), 0, nullptr, 0));
    if (!m_bitmap)
        return FALSE;
    BITMAP info = {};
    GetObjectA(m_bitmap.Get(), sizeof info, &info);
    // The image size must be set before the bitmap is added, since the control cuts the strip by
    // it.
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(imageWidth, imageHeight));
    // With a null instance, the second field is the bitmap handle itself and not a resource id.
    TBADDBITMAP add = {nullptr, reinterpret_cast<UINT_PTR>(m_bitmap.Get())};
    // The number of images follows from the strip's width: 160 pixels at 16 each give 10.
    // imageWidth must not be 0.
    return SendMessage(TB_ADDBITMAP, static_cast<WPARAM>(info.bmWidth / imageWidth), reinterpret_cast<LPARAM>(&add)) != -1;
}

BOOL CToolBar::SetButtons(const UINT* ids, int count)
{
    while (SendMessage(TB_BUTTONCOUNT) > 0)
        SendMessage(TB_DELETEBUTTON, 0);
    std::vector<TBBUTTON> buttons;
    // Counts real buttons alone: for a button, a separator and a button the images are 0, none and
    // 1. The bitmap therefore holds its images in button order, with no gap for separators.
    int image = 0;
    for (int i = 0; i < count; ++i) {
        TBBUTTON button = {};
        if (ids[i] == ID_SEPARATOR) {
            button.fsStyle = BTNS_SEP;
            // For a separator this field is its width in pixels, not an image index.
            button.iBitmap = 6;
        } else {
            button.iBitmap = image++;
            button.idCommand = static_cast<int>(ids[i]);
            button.fsState = TBSTATE_ENABLED;
            button.fsStyle = BTNS_BUTTON;
        }
        buttons.push_back(button);
    }
    // An empty list counts as success and sends nothing.
    const BOOL added = buttons.empty() ||
                       SendMessage(TB_ADDBUTTONSA, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
    // The bar's size depends on its buttons, so the frame has to lay out its bars again.
    if (m_pFrame)
        m_pFrame->RecalcLayout();
    return added;
}

int CToolBar::GetCount() const
{
    return static_cast<int>(SendMessage(TB_BUTTONCOUNT));
}

int CToolBar::CommandToIndex(UINT id) const
{
    return static_cast<int>(SendMessage(TB_COMMANDTOINDEX, id));
}

UINT CToolBar::GetItemID(int index) const
{
    TBBUTTON button = {};
    // An index without a button gives 0, which differs from the ID_SEPARATOR of a real separator.
    if (!SendMessage(TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button)))
        return 0;
    return (button.fsStyle & BTNS_SEP) ? ID_SEPARATOR : static_cast<UINT>(button.idCommand);
}

BOOL CToolBar::IsButtonEnabled(UINT id) const
{
    return SendMessage(TB_ISBUTTONENABLED, id) != 0;
}

BOOL CToolBar::IsButtonChecked(UINT id) const
{
    return SendMessage(TB_ISBUTTONCHECKED, id) != 0;
}

SIZE CToolBar::CalcButtonsSize(BOOL& wrapped) const
{
    // The control lays the buttons out itself, row by row as wrapped; the
    // bar keeps below the last row the margin it has above the first.
    SIZE size = {0, 0};
    int topMargin = 0;
    wrapped = FALSE;
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        RECT item;
        // The control gives no rectangle for a hidden button, which then adds nothing to the size.
        if (!SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item)))
            continue;
        if (i == 0)
            topMargin = item.top;
        size.cx = std::max<LONG>(size.cx, item.right);
        size.cy = std::max<LONG>(size.cy, item.bottom);
        TBBUTTON button = {};
        if (SendMessage(TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&button)) &&
            (button.fsState & TBSTATE_WRAP))
            wrapped = TRUE;
    }
    // A bar without buttons still gets the height of one, so it does not collapse.
    if (count == 0)
        size.cy = HIWORD(SendMessage(TB_GETBUTTONSIZE));
    // If the first button starts at 2 and the lowest ends at 24, the height is 24 + 2 = 26.
    size.cy += topMargin;
    return size;
}

void CToolBar::PlaceIn(RECT& remaining)
{
    BOOL wrapped = FALSE;
    const SIZE buttons = CalcButtonsSize(wrapped);
    // Borders and divider lie outside the client area; asked of a window
    // rectangle large enough for them, whatever the bar's size now.
    const RECT window = {0, 0, 0x4000, 0x4000};
    RECT client = window;
    // With FALSE, the message turns the window rectangle into the client rectangle in place. If
    // the top comes back as 2 and the rest unchanged, frameHeight is 2 and frameWidth 0.
    SendMessage(WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&client));
    const int frameWidth = (window.right - window.left) - (client.right - client.left);
    const int frameHeight = (window.bottom - window.top) - (client.bottom - client.top);
    const int ownWidth = buttons.cx + frameWidth;
    const int height = buttons.cy + frameHeight;
    // Each docked case takes its strip off one side of remaining, so the order in which bars are
    // placed decides which lies further out. A floating bar sits at its parent's origin and takes
    // nothing.
    switch (GetDockBarID()) {
    case AFX_IDW_DOCKBAR_LEFT:
        MoveWindow(remaining.left, remaining.top, ownWidth, height);
        remaining.left += ownWidth;
        return;
    case AFX_IDW_DOCKBAR_RIGHT:
        MoveWindow(remaining.right - ownWidth, remaining.top, ownWidth, height);
        remaining.right -= ownWidth;
        return;
    case AFX_IDW_DOCKBAR_FLOAT:
        MoveWindow(0, 0, ownWidth, height);
        return;
    default:
        break;
    }
    // A bar broken into rows keeps the width of its columns; a single row
    // spans the frame.
    const int width = wrapped ? ownWidth : remaining.right - remaining.left;
    // Measured up from the lower edge; the remaining case is a bar at the top.
    if (GetDockBarID() == AFX_IDW_DOCKBAR_BOTTOM) {
        MoveWindow(remaining.left, remaining.bottom - height, width, height);
        remaining.bottom -= height;
        return;
    }
    MoveWindow(remaining.left, remaining.top, width, height);
    remaining.top += height;
}

void CToolBar::OnDockPlaceChanged()
{
    // In a column every button ends its own row.
    const BOOL column = IsVertical();
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        // TBIF_BYINDEX makes wParam a position. Without it, it would be read as a command id,
        // which separators don't have of their own.
        TBBUTTONINFOA info = {sizeof info, TBIF_STATE | TBIF_BYINDEX};
        if (SendMessage(TB_GETBUTTONINFOA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&info)) == -1)
            continue;
        // Changes the wrap bit alone, so enabled and checked states survive. CalcButtonsSize later
        // reads this bit to report the bar as wrapped.
        info.fsState = static_cast<BYTE>(column ? (info.fsState | TBSTATE_WRAP) : (info.fsState & ~TBSTATE_WRAP));
        SendMessage(TB_SETBUTTONINFOA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&info));
    }
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    CToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    // Starts at 0, as a toolbar has no message pane to leave out; separators are passed over
    // because they stand for no command.
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = GetItemID(static_cast<int>(state.m_nIndex));
        if (state.m_nID != ID_SEPARATOR)
            state.DoUpdate(target, disableIfNoHandler);
    }
}
