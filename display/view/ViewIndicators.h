// The operator indicators the view shows in its status-bar panes, the cursor
// pane's text, the mouse pointer they choose and the API server's update.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include "display/view/SessionLink.h"

// Status-bar pane ids of the view.
namespace ViewPane {
constexpr UINT SystemAvailable = 6016;  // "SA"
constexpr UINT InputInhibited = 6017;   // "II"
constexpr UINT InsertMode = 6018;       // "IM"
constexpr UINT ShiftState = 6019;       // "KS"
constexpr UINT MessageWaiting = 6020;   // "MW"
constexpr UINT DeadKey = 6021;          // "DI"
constexpr UINT Cursor = 6027;           // "99-999"
constexpr UINT Recording = 59141;       // "REC"
}  // namespace ViewPane

// Indicator bits of the session server.
namespace IndicatorBit {
constexpr std::uint8_t InputInhibited = 0x02;
constexpr std::uint8_t DeadKey = 0x04;
constexpr std::uint8_t InsertMode = 0x08;
constexpr std::uint8_t MessageWaiting = 0x80;
}  // namespace IndicatorBit

// The API server's entry: its window, the program's instance, and whether
// the host is gone.
typedef int(WINAPI* UpdateQRAPIProc)(HWND serverWindow, HINSTANCE instance, BOOL systemUnavailable);

// The mouse pointers of the view.
enum class ViewPointer { Arrow, HotSpot, Recording, Busy };
ViewPointer ChooseViewPointer(bool inputInhibited, bool overHotSpot, bool recording);

struct IndicatorState {
    bool SA = false;
    bool II = false;
    bool IM = false;
    bool KS = false;
    bool MW = false;
    bool DI = false;
};

class ViewIndicators {
public:
    // Recomputes the six indicators; device 0 leaves only KS and DI. Returns
    // true when the insert-mode indicator changed.
    bool Update(SessionLink& link, GantrellDevice device, bool shiftState, bool deadKeyPending);

    const IndicatorState& State() const { return m_state; }
    // Whether pane `id` (6016-6021) shows its text.
    bool PaneOn(UINT id) const;

    // The API server's entry, when the application found the server.
    void SetApiServer(UpdateQRAPIProc proc, HWND serverWindow, HINSTANCE instance)
    {
        m_updateQRAPI = proc;
        m_serverWindow = serverWindow;
        m_instance = instance;
    }
    void NotifyApiServer() const;

    void Reset() { m_state = {}; }

private:
    IndicatorState m_state;
    UpdateQRAPIProc m_updateQRAPI = nullptr;
    HWND m_serverWindow = nullptr;
    HINSTANCE m_instance = nullptr;
};

// "%.2d-%.3d" of the cursor's row and column, 01-001 for offset 0 or no
// columns.
std::string CursorPaneText(int cursorOffset, int columns);

// The (row, column), 1-based, where the caret shows: column `columns` of
// row 1 while the host is not available, else the cursor's cell.
struct CaretCell {
    int row;
    int column;
};
CaretCell CaretCellOf(bool systemAvailable, int cursorOffset, int columns);

// The connection description of the message line: empty unless the device
// string is set and a format is known.
std::string FormatConnectionText(const char* format, const char* method, const char* device,
                                 const char* host);
