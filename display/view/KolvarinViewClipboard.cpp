// The view's clipboard and drag and drop: Copy and Copy Table put the
// selection on the clipboard as text, a drag inside the selection carries
// it out, and pasted or dropped text is typed into the host.
#include <vector>

#include "display/document/KolvarinDoc.h"
#include "display/server/KolvarinSrvrItem.h"
#include "display/view/KolvarinView.h"
#include "platform/framework/CCmdUI.h"
#include "platform/framework/CFile.h"
#include "platform/framework/COleDataObject.h"
#include "platform/framework/CWaitCursor.h"
#include "platform/gantrell/Gantrell.h"

namespace {
// The kind of server item to build. Copy and Copy Table each pass their own; a drag carries the
// text kind.
constexpr int ScreenTextItem = 0;
constexpr int ScreenTableItem = 1;
// Values of the DropTarget setting. A drop under any other value is left to the base class.
constexpr int DropAtPointer = 0;
constexpr int DropAtCursor = 1;
}  // namespace

// The view's drop target: the view answers for it.
DROPEFFECT CKolvarinView::ViewDropTarget::OnDragEnter(CWnd*, COleDataObject* data, DWORD keys, POINT point)
{
    // Entering gets the same test and the same feedback as moving, so the drop cell shows before
    // the pointer moves again.
    return m_view.OnDragOver(data, keys, point);
}

DROPEFFECT CKolvarinView::ViewDropTarget::OnDragOver(CWnd*, COleDataObject* data, DWORD keys, POINT point)
{
    return m_view.OnDragOver(data, keys, point);
}

void CKolvarinView::ViewDropTarget::OnDragLeave(CWnd* wnd)
{
    m_view.HideDropCell();
    COleDropTarget::OnDragLeave(wnd);
}

BOOL CKolvarinView::ViewDropTarget::OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT effect, POINT point)
{
    SessionConfig* config = m_view.Config();
    const int where = config ? config->DropTarget : DropAtPointer;
    if (where != DropAtPointer && where != DropAtCursor)
        return COleDropTarget::OnDrop(wnd, data, effect, point);
    m_view.HideDropCell();
    // The host cursor must move before the paste, because the text is typed at the cursor. With
    // DropTarget 0 a drop first moves it to the pointer; with 1 it stays where it is.
    if (where == DropAtPointer)
        m_view.ClickMoveCursor(point.x, point.y);
    return m_view.PasteFromDataObject(*data);
}

void CKolvarinView::RegisterDropTarget()
{
    // A failed registration leaves the flag false, so a later call tries again, and
    // RevokeDropTarget skips a target that was never registered.
    if (!m_dropTargetRegistered)
        m_dropTargetRegistered = m_dropTarget.Register(this) != FALSE;
}

void CKolvarinView::RevokeDropTarget()
{
    if (m_dropTargetRegistered)
        m_dropTarget.Revoke();
    m_dropTargetRegistered = false;
}

DROPEFFECT CKolvarinView::OnDragOver(COleDataObject* data, DWORD, POINT point)
{
    if (!data || !data->IsDataAvailable(CF_TEXT) || !HasSession())
        return DROPEFFECT_NONE;
    const SessionConfig* config = Config();
    if (config && config->DropTarget == DropAtCursor)
        ShowDropCellAtCursor();
    else
        ShowDropCell(point.x, point.y);
    // The answer is a copy whatever keys are held, so the source is not asked to remove its text.
    return DROPEFFECT_COPY;
}

void CKolvarinView::DragSelection(int x, int y)
{
    CKolvarinDoc* doc = GetSessionDocument();
    if (!doc)
        return;
    // The selection on the screen and where the pointer took hold of it.
    RECT onScreen = SelectionPixels(Grid(), Selection);
    // Taken while the rectangle is still in client coordinates like x and y; the next call turns
    // it into screen coordinates. With the selection's corner at (80, 32) and the pointer at (100,
    // 40), the offset is (20, 8).
    const POINT offset = {x - onScreen.left, y - onScreen.top};
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&onScreen), 2);
    auto* item = new CKolvarinSrvrItem(doc, ScreenTextItem, &Selection);
    HideDropCell();
    ShowDropCell(x, y);
    item->DoDragDrop(onScreen, offset, FALSE, DROPEFFECT_COPY);
    // Drops only this method's reference. The item is counted, so it must be released and not
    // deleted.
    item->ExternalRelease();
    HideDropCell();
}

void CKolvarinView::CopySelection(int kind)
{
    CKolvarinDoc* doc = GetSessionDocument();
    // An empty selection returns before the clipboard is touched, so its former contents stay.
    if (!doc || IsRectEmpty(&Selection))
        return;
    auto* item = new CKolvarinSrvrItem(doc, kind, &Selection);
    item->CopyToClipboard(FALSE);
    item->ExternalRelease();
}

void CKolvarinView::OnEditCopy()
{
    CopySelection(ScreenTextItem);
}

void CKolvarinView::OnEditCopyTable()
{
    CopySelection(ScreenTableItem);
}

void CKolvarinView::OnEditPaste()
{
    COleDataObject data;
    if (data.AttachClipboard())
        PasteFromDataObject(data);
}

void CKolvarinView::OnUpdateEditPaste(CCmdUI* cmdUI)
{
    cmdUI->Enable(HasSession() && HasFocus && IsClipboardFormatAvailable(CF_TEXT) ? TRUE : FALSE);
}

BOOL CKolvarinView::PasteFromDataObject(COleDataObject& data)
{
    CWaitCursor wait;
    SessionConfig* config = Config();
    if (!config || !data.IsDataAvailable(CF_TEXT))
        return FALSE;
    try {
        std::unique_ptr<CFile> file = data.GetFileData(CF_TEXT);
        if (!file)
            return FALSE;
        // The whole block first: the text ends at its first NUL or at the
        // end of the data, whatever the program that gave it wrote after.
        std::vector<std::uint8_t> text;
        std::uint8_t buffer[4096];
        // Read returns 0 at the end of the data. A block of 10000 bytes arrives as 4096, 4096 and
        // 1808.
        for (UINT n; (n = file->Read(buffer, sizeof buffer)) > 0;)
            text.insert(text.end(), buffer, buffer + n);
        PasteSource source(text.data(), text.size());
        PasteSettings settings;
        settings.noPasteBlank = config->NoPasteBlank != 0;
        settings.eolKey = config->PasteEOLKey;
        TakeKeyboardBuffering();
        PasteLines(source, settings, *this);
    } catch (...) {
        // Any exception ends the paste here. Keys already sent to the host are not taken back.
        return FALSE;
    }
    return TRUE;
}

// PasteKeySink ---------------------------------------------------------------

int CKolvarinView::SendHostKey(UINT code)
{
    return m_keys.SendHostKey(code);
}

bool CKolvarinView::InputInhibited()
{
    const GantrellDevice device = Device();
    // Asks the session server for the current state instead of using m_indicators. Without a
    // device the answer is false, and the loss shows in WaitForRoom.
    return device && (m_link.GetIndicators(device) & IndicatorBit::InputInhibited) != 0;
}

bool CKolvarinView::HasScanCodes(std::uint8_t character)
{
    return KscnRowHasScanCodes(m_tables.Kscn(), character);
}

PasteKeySink::WaitResult CKolvarinView::WaitForRoom()
{
    // Until the next tick, or sooner when a key comes.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_KEY);
    MSG msg;
    // Only WM_KEYDOWN is taken from the queue. That key stops the paste and is used up by doing
    // so, so it is not typed into the host.
    if (PeekMessageA(&msg, m_hWnd, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) {
        m_keys.ResetKeyPath();
        return KeyPressed;
    }
    CKolvarinDoc* doc = GetSessionDocument();
    SessionConfig* config = Config();
    if (!doc || !config || !HasSession())
        return SessionLost;
    // The paste holds the thread and dispatches no posted messages, so a tick's work is done by
    // hand. The driver is polled first, so that the tick, the refresh and the indicators see what
    // it brought in.
    if (doc->Driver)
        GantrellPollDriver(doc->Driver);
    m_tick.OnTick(true, *config);
    RefreshScreen(FALSE);
    ScrollToCursor();
    UpdateIndicators();
    // Tested again because the poll and the tick may have changed the session's state since the
    // check above.
    if (!HasSession() || !m_indicators.State().SA)
        return SessionLost;
    return Room;
}
