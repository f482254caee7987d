/*
 * Reduces the session server's indicator byte and the view's own keyboard state to six flags,
 * which the status panes and the API server notice then read. The free functions below are
 * stateless and turn a cursor offset or connection names into what the view shows.
 */
#include "display/view/ViewIndicators.h"

#include <cstdio>

// The order is the priority: an inhibited keyboard hides the hot-spot pointer, and a hot spot
// hides the recording one.
ViewPointer ChooseViewPointer(bool inputInhibited, bool overHotSpot, bool recording)
{
    if (inputInhibited)
        return ViewPointer::Busy;
    if (overHotSpot)
        return ViewPointer::HotSpot;
    if (recording)
        return ViewPointer::Recording;
    return ViewPointer::Arrow;
}

bool ViewIndicators::Update(SessionLink& link, GantrellDevice device, bool shiftState, bool deadKeyPending)
{
    // Read before the reset below, or the change in insert mode could not be told.
    const bool oldInsert = m_state.IM;
    m_state = {};
    std::uint8_t b = 0;
    if (device) {
        m_state.SA = link.GetSystemAvailable(device) != 0;
        b = link.GetIndicators(device);
    }
    m_state.IM = (b & IndicatorBit::InsertMode) != 0;
    m_state.II = (b & IndicatorBit::InputInhibited) != 0;
    m_state.KS = shiftState;
    m_state.MW = (b & IndicatorBit::MessageWaiting) != 0;
    // Either side can light this pane: the host's bit or a dead key waiting locally.
    m_state.DI = (b & IndicatorBit::DeadKey) != 0 || deadKeyPending;
    return m_state.IM != oldInsert;
}

bool ViewIndicators::PaneOn(UINT id) const
{
    switch (id) {
    case ViewPane::SystemAvailable:
        return m_state.SA;
    case ViewPane::InputInhibited:
        return m_state.II;
    case ViewPane::InsertMode:
        return m_state.IM;
    case ViewPane::ShiftState:
        return m_state.KS;
    case ViewPane::MessageWaiting:
        return m_state.MW;
    case ViewPane::DeadKey:
        return m_state.DI;
    // Panes without an indicator flag, such as Cursor and Recording, land here.
    default:
        return false;
    }
}

void ViewIndicators::NotifyApiServer() const
{
    if (m_updateQRAPI)
        m_updateQRAPI(m_serverWindow, m_instance, m_state.SA ? FALSE : TRUE);
}

std::string CursorPaneText(int cursorOffset, int columns)
{
    int row = 1;
    int column = 1;
    // Offset 85 on 80 columns gives row 2, column 6, shown as "02-006".
    if (cursorOffset > 0 && columns > 0) {
        row = cursorOffset / columns + 1;
        column = cursorOffset % columns + 1;
    }
    char text[16];
    std::snprintf(text, sizeof(text), "%.2d-%.3d", row, column);
    return text;
}

CaretCell CaretCellOf(bool systemAvailable, int cursorOffset, int columns)
{
    if (!systemAvailable || columns <= 0)
        return {1, columns > 0 ? columns : 1};
    return {cursorOffset / columns + 1, cursorOffset % columns + 1};
}

std::string FormatConnectionText(const char* format, const char* method, const char* device,
                                 const char* host)
{
    // Without a format or a device there is nothing to describe; a missing method or host merely
    // becomes empty text.
    if (!format || !*format || !device || !*device)
        return std::string();
    char text[512];
    // The format receives method, device and host as strings, in that order. Text beyond 511
    // characters is cut off.
    std::snprintf(text, sizeof(text), format, method ? method : "", device, host ? host : "");
    return text;
}
