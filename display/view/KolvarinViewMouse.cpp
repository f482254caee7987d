// The view's mouse: a click moves the host cursor or acts on a hot spot, a
// drag with the left button draws a rubber band of cells (an XOR frame), a
// double click selects a word, the right button opens the shortcut menu.
// Also the selection commands and the hot-spot pointer.
#include "common/TraceClient.h"
#include "display/document/KolvarinDoc.h"
#include "display/keyboard/KeyTranslator.h"
#include "display/view/KolvarinView.h"
#include "platform/framework/CCmdUI.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CMenu.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/AfxGlobals.h"
#include "resources/kolvarin/KolvarinIds.h"

namespace {
// Turns mouse input into three outcomes: a rubber-band selection, the keys of a hot spot, or a
// host cursor move. Button down only records ButtonDownPoint; mouse move decides whether that
// press becomes a band or a drag of the selected cells, and button up treats whatever is left as a
// click. Mouse capture marks a band in progress, and ButtonDownPoint.x of -1 marks that no press
// is waiting. Selection and DropCell are zero-based cell rectangles with exclusive right and
// bottom edges. Their frames are drawn by inverting pixels, so a frame must be drawn again at the
// same cells before its rectangle changes.
const UINT HostKeyMessage = RegisterWindowMessageA(HostKeyMessageName);

// The casts keep the sign: while the mouse is captured the pointer can be left of or above the
// client area, and a low word of 0xFFFB must become -5, not 65531.
POINT PointOf(LPARAM lParam)
{
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}
}  // namespace

bool CKolvarinView::HasSession() const
{
    return m_connected && Device() != 0 && m_planes.Ready();
}

SelectionGrid CKolvarinView::Grid() const
{
    SelectionGrid grid;
    grid.metrics = m_painter.Metrics();
    grid.scroll = m_painter.Scroll();
    grid.rows = m_planes.Rows();
    grid.columns = m_planes.Columns();
    return grid;
}

// Without ready planes the default-constructed screen is returned, so callers pass it on without a
// check of their own.
HotSpotScreen CKolvarinView::HotSpotView() const
{
    HotSpotScreen screen;
    if (!m_planes.Ready())
        return screen;
    screen.text = m_planes.Text();
    screen.raw = m_planes.Raw();
    screen.columns = m_planes.Columns();
    screen.cells = m_planes.Cells();
    screen.cursor = m_refresh.Status().CursorOffset;
    return screen;
}

// Only forgets the state and draws nothing; ClearSelection is the one that also takes the frame
// off the screen.
void CKolvarinView::ResetSelection()
{
    Selection = {};
    SelectionAnchor = {-1, -1};
    ButtonDownPoint = {-1, -1};
    DropCell = {};
}

// The frame --------------------------------------------------------------

void CKolvarinView::DrawCellFrame(HDC dc, const RECT& cells)
{
    const RECT r = SelectionPixels(Grid(), cells);
    const int rop = SetROP2(dc, R2_NOT);
    HGDIOBJ pen = SelectObject(dc, GetStockObject(BLACK_PEN));
    HGDIOBJ brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
    SelectObject(dc, brush);
    SelectObject(dc, pen);
    SetROP2(dc, rop);
}

// Toggles the frame: it appears if it was absent and goes if it was there. With emptyAfter the
// selection is emptied as well, which fits a call that removes the frame. The caret is hidden
// meanwhile so that its own pixels are not mixed into the inverted ones.
void CKolvarinView::DrawSelectionFrame(BOOL emptyAfter)
{
    if (!IsRectEmpty(&Selection) && m_hWnd) {
        m_caret.Hide();
        {
            CClientDC dc(m_hWnd);
            DrawCellFrame(dc.GetSafeHdc(), Selection);
        }
        m_caret.Show();
    }
    if (emptyAfter)
        Selection = {};
}

// An anchor row of -1 means no selection was begun. Code that sets Selection must therefore set
// SelectionAnchor too, as SelectWord and OnEditSelectAll do, or the frame would stay on the screen
// here.
void CKolvarinView::ClearSelection()
{
    if (SelectionAnchor.row != -1)
        DrawSelectionFrame(TRUE);
    Selection = {};
    SelectionAnchor = {-1, -1};
}

// Tells whether any of count cells from the zero-based offset first lies under the frame. The
// border test takes one-based positions: with 80 columns, cell 85 is row 85 / 80 + 1 = 2, column
// 85 % 80 + 1 = 6.
bool CKolvarinView::FrameCrosses(int first, int count) const
{
    if (IsRectEmpty(&Selection))
        return false;
    const int columns = m_planes.Columns();
    if (columns <= 0)
        return false;
    for (int cell = first; cell < first + count; ++cell)
        if (IsCellOnSelectionBorder(Selection, cell / columns + 1, cell % columns + 1))
            return true;
    return false;
}

void CKolvarinView::ToggleFrame(HDC dc)
{
    if (!IsRectEmpty(&Selection))
        DrawCellFrame(dc, Selection);
}

// True for a hot-spot cell while hot spots are shown. IsOverHotSpot does not look at ShowHotSpots,
// so spots that are not shown still change the pointer.
bool CKolvarinView::Inverted(int cell) const
{
    const SessionConfig* config = Config();
    if (!config || !config->ShowHotSpots)
        return false;
    const HotSpotScreen screen = HotSpotView();
    return (config->CmdSpots && CmdHotSpotAt(screen, cell) > 0) ||
           (config->MenuSpots && !MenuOptionAt(screen, cell).empty());
}

// Selection ----------------------------------------------------------------

void CKolvarinView::BeginSelection(int x, int y)
{
    // Without a session or the SA indicator the anchor stays as it was. After ClearSelection that
    // is -1, and ExtendSelection then does nothing.
    if (HasSession() && m_indicators.State().SA)
        SelectionAnchor = ZeroBasedCellFromPoint(Grid(), x, y);
}

void CKolvarinView::ExtendSelection(int x, int y)
{
    if (SelectionAnchor.row == -1)
        return;
    const RECT next = ExtendedSelection(Grid(), SelectionAnchor, x, y);
    // Moves within the same cells end here; toggling the frame twice for them would only flicker.
    if (EqualRect(&next, &Selection))
        return;
    // The old frame must go while Selection still holds its cells. For the first step of a band
    // Selection is empty and this call draws nothing.
    DrawSelectionFrame(FALSE);
    Selection = next;
    DrawSelectionFrame(FALSE);
}

BOOL CKolvarinView::IsPointInSelection(int x, int y) const
{
    if (IsRectEmpty(&Selection))
        return FALSE;
    const GridCell c = ZeroBasedCellFromPoint(Grid(), x, y);
    // Right and bottom are exclusive: a selection with left 5 and right 8 holds columns 5, 6 and
    // 7.
    return c.column >= Selection.left && c.column < Selection.right && c.row >= Selection.top &&
           c.row < Selection.bottom;
}

void CKolvarinView::SelectWord(int x, int y)
{
    const WordSelection word =
        ::SelectWord(m_planes.Text(), m_planes.Rows(), m_planes.Columns(), ZeroBasedCellFromPoint(Grid(), x, y));
    for (const std::string& line : word.trace)
        TracePrintf("%s", line.c_str());
    if (!word.found)
        return;
    // Reached only when a word was found, so a double click elsewhere leaves the selection as this
    // method met it.
    DrawSelectionFrame(TRUE);
    SelectionAnchor = {word.row, word.first};
    Selection = word.Cells();
    DrawSelectionFrame(FALSE);
}

void CKolvarinView::ShowDropCell(int x, int y)
{
    // The previous cell must be inverted back before DropCell is overwritten, or its frame would
    // remain.
    HideDropCell();
    const GridCell c = ZeroBasedCellFromPoint(Grid(), x, y);
    DropCell = {c.column, c.row, c.column + 1, c.row + 1};
    CClientDC dc(m_hWnd);
    DrawCellFrame(dc.GetSafeHdc(), DropCell);
}

void CKolvarinView::ShowDropCellAtCursor()
{
    HideDropCell();
    const CaretCell c = CursorCell();
    // CursorCell counts from one and DropCell from zero: row 3, column 6 gives left 5, top 2,
    // right 6, bottom 3.
    DropCell = {c.column - 1, c.row - 1, c.column, c.row};
    CClientDC dc(m_hWnd);
    DrawCellFrame(dc.GetSafeHdc(), DropCell);
}

void CKolvarinView::HideDropCell()
{
    if (IsRectEmpty(&DropCell))
        return;
    {
        CClientDC dc(m_hWnd);
        DrawCellFrame(dc.GetSafeHdc(), DropCell);
    }
    // Emptying the rectangle makes a second call harmless; without it the next call would draw the
    // frame again.
    DropCell = {};
}

// Clicks -------------------------------------------------------------------

void CKolvarinView::ClickMoveCursor(int x, int y)
{
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    const POINT at = {x, y};
    if (!PtInRect(&client, at) || !HasSession())
        return;
    const GridCell cell = CellFromPoint(Grid(), x, y);
    HCURSOR old = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    TakeKeyboardBuffering();
    m_keys.MoveHostCursor(cell.row, cell.column, m_refresh.Status(), m_planes.Rows(), m_planes.Columns());
    // SetCursor returns null if no pointer was set before; the arrow then replaces the hourglass.
    SetCursor(old ? old : m_pointers[static_cast<int>(ViewPointer::Arrow)]);
}

// Returns TRUE if the click produced at least one action, and OnLButtonUp then leaves the host
// cursor alone.
BOOL CKolvarinView::HotSpotClick(UINT, int x, int y)
{
    const SessionConfig* config = Config();
    if (!config)
        return FALSE;
    HotSpotClickState state;
    state.session = HasSession();
    state.systemAvailable = m_indicators.State().SA;
    state.cmdSpots = config->CmdSpots != 0;
    state.menuSpots = config->MenuSpots != 0;
    const GridCell cell = CellFromPoint(Grid(), x, y);
    // The one-based cell becomes a zero-based offset: with 80 columns, row 2, column 6 gives 80 *
    // 1 + 6 - 1 = 85.
    const std::vector<HotSpotAction> actions =
        ::HotSpotClick(state, HotSpotView(), m_planes.Columns() * (cell.row - 1) + cell.column - 1);
    // SendMessage returns only after the key was handled, so the actions take effect in their
    // order. Characters take the same way as typed ones.
    for (const HotSpotAction& action : actions) {
        if (action.kind == HotSpotAction::Char)
            ::SendMessageA(m_hWnd, WM_CHAR, action.code, 1);
        else
            ::SendMessageA(m_hWnd, HostKeyMessage, action.code, 0);
    }
    return actions.empty() ? FALSE : TRUE;
}

BOOL CKolvarinView::IsOverHotSpot(int x, int y) const
{
    const SessionConfig* config = Config();
    if (!config || !HasSession())
        return FALSE;
    const GridCell c = CellFromPoint(Grid(), x, y);
    const int cell = m_planes.Columns() * (c.row - 1) + c.column - 1;
    const HotSpotScreen screen = HotSpotView();
    return (config->CmdSpots && CmdHotSpotAt(screen, cell) > 0) ||
           (config->MenuSpots && !MenuOptionAt(screen, cell).empty());
}

LRESULT CKolvarinView::OnLButtonDown(WPARAM flags, LPARAM lParam)
{
    const POINT at = PointOf(lParam);
    // The first click after the view gained the focus only clears m_focusClickPending. As
    // ButtonDownPoint is not set, its release neither moves the host cursor nor triggers a hot
    // spot.
    if (HasSession() && HasFocus && !m_focusClickPending) {
        TracePrintf("MOUSE: Left Button Down\n");
        SetCursor(m_pointers[static_cast<int>(ViewPointer::Arrow)]);
        ButtonDownPoint = at;
        // Shift with an existing selection extends it from its old anchor at once; the capture
        // makes the following moves continue it.
        if ((flags & MK_SHIFT) && !IsRectEmpty(&Selection)) {
            ExtendSelection(at.x, at.y);
            ::SetCapture(m_hWnd);
        }
    }
    m_focusClickPending = false;
    return Default();
}

LRESULT CKolvarinView::OnMouseMove(WPARAM flags, LPARAM lParam)
{
    const POINT at = PointOf(lParam);
    if (!HasSession())
        return Default();
    if (HasFocus && ButtonDownPoint.x != -1 && (flags & MK_LBUTTON)) {
        // With the capture held the band is already under way, so the drag threshold no longer
        // applies.
        if (::GetCapture() == m_hWnd) {
            ExtendSelection(at.x, at.y);
        } else if (DragThresholdPassed(ButtonDownPoint, at.x, at.y)) {
            // A drag that starts a band replaces the old selection. One from inside the selection
            // without Shift drags the selected cells instead.
            if ((flags & MK_SHIFT) || !IsPointInSelection(at.x, at.y)) {
                ClearSelection();
                BeginSelection(at.x, at.y);
                ExtendSelection(at.x, at.y);
                ::SetCapture(m_hWnd);
            } else {
                DragSelection(at.x, at.y);
                // Marks the press as used up, so later moves do not start a second drag and the
                // release is not taken for a click.
                ButtonDownPoint.x = -1;
            }
        }
    } else {
        SetViewCursor(IsOverHotSpot(at.x, at.y) != FALSE);
    }
    return Default();
}

LRESULT CKolvarinView::OnLButtonUp(WPARAM flags, LPARAM lParam)
{
    const POINT at = PointOf(lParam);
    if (HasSession() && HasFocus && ButtonDownPoint.x != -1) {
        if (::GetCapture() == m_hWnd) {
            TracePrintf("MOUSE: Left Button Up (end selection)\n");
            ::ReleaseCapture();
        } else {
            TracePrintf("MOUSE: Left Button Up (no selection)\n");
            // A plain click does just one thing: it removes a selection if there is one, else
            // tries a hot spot, and only then moves the host cursor.
            if (!IsRectEmpty(&Selection))
                ClearSelection();
            else if (!HotSpotClick(static_cast<UINT>(flags), at.x, at.y))
                ClickMoveCursor(at.x, at.y);
        }
        ButtonDownPoint.x = -1;
        DropCell = {};
    }
    return Default();
}

LRESULT CKolvarinView::OnLButtonDblClk(WPARAM, LPARAM lParam)
{
    const POINT at = PointOf(lParam);
    if (HasSession() && HasFocus) {
        ClearSelection();
        SelectWord(at.x, at.y);
        // The release that follows a double click must not count as a click, because it would
        // clear the word just selected.
        ButtonDownPoint.x = -1;
        DropCell = {};
    }
    return Default();
}

// The shortcut menu ---------------------------------------------------------

BOOL CKolvarinView::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_RBUTTONUP && msg->hwnd == m_hWnd) {
        POINT at = PointOf(msg->lParam);
        ::ClientToScreen(m_hWnd, &at);
        ShowContextMenu(at);
        // TRUE marks the message as handled, so it is not dispatched to the window as well.
        return TRUE;
    }
    return CView::PreTranslateMessage(msg);
}

void CKolvarinView::ShowContextMenu(POINT screenPoint)
{
    CMenu menu;
    if (!menu.LoadMenu(IDR_VIEW_CONTEXT))
        return;
    // The resource is a menu bar, which cannot be tracked itself; its first submenu is the popup.
    CMenu* popup = menu.GetSubMenu(0);
    // The frame owns the menu: it updates the items by the commands' state
    // and routes the chosen one through the active view as the menu bar does.
    CWnd* owner = GetParentFrame();
    if (!owner && AfxGetApp())
        owner = AfxGetApp()->m_pMainWnd;
    if (popup && owner)
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screenPoint.x, screenPoint.y, owner);
}

// Commands -----------------------------------------------------------------

void CKolvarinView::OnEditSelectAll()
{
    if (!HasSession())
        return;
    // Takes the old frame off. The new one is not drawn here, since the repaint requested below
    // draws it in OnDraw.
    DrawSelectionFrame(FALSE);
    Selection = {0, 0, m_planes.Columns(), m_planes.Rows()};
    // The anchor at the top left lets a later Shift click extend from there and lets
    // ClearSelection remove the frame.
    SelectionAnchor = {0, 0};
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CKolvarinView::OnEditClearSelection()
{
    if (!IsRectEmpty(&Selection))
        ClearSelection();
}

void CKolvarinView::OnUpdateWithSession(CCmdUI* cmdUI)
{
    cmdUI->Enable(HasSession() ? TRUE : FALSE);
}

void CKolvarinView::OnUpdateWithSelection(CCmdUI* cmdUI)
{
    cmdUI->Enable(HasSession() && !IsRectEmpty(&Selection) ? TRUE : FALSE);
}
