/*
 * Answers requests about the emulator screen and passes enveloped requests on to the frame or view
 * window. DispatchApiRequest sends or posts the inner message and enters a posted GetScreen in the
 * ledger; when the thread later retrieves that message, the hook of ApiPostFilter looks for the
 * entry and blanks the message if there is none. The remaining functions work on an ApiScreen and
 * return either a value or an ApiResult code, with rows and columns counted from 1.
 */
#include "display/api/ApiHandlers.h"

#include <algorithm>
#include <cstring>
#include "common/TraceClient.h"
#include "display/view/ScreenPlanes.h"
#include "display/view/ViewIndicators.h"

ApiOrigin ApiMessageOrigin()
{
    return (InSendMessageEx(nullptr) & ISMEX_SEND) ? ApiOrigin::OtherThread : ApiOrigin::ThisThread;
}

namespace {
// One filter per thread; the hook procedure finds its ledger here.
thread_local ApiPostLedger* t_filterLedger = nullptr;
}  // namespace

// While one filter holds the thread, a second installs no hook and leaves the first one's ledger
// in place. Only the ledger's address is kept, so the ledger must outlive the filter.
ApiPostFilter::ApiPostFilter(ApiPostLedger& ledger)
{
    if (t_filterLedger)
        return;
    hook_ = SetWindowsHookExA(WH_GETMESSAGE, GetMessageHook, nullptr, GetCurrentThreadId());
    if (hook_)
        t_filterLedger = &ledger;
    else
        ReportSystemError("ApiPostFilter: SetWindowsHookEx", GetLastError(), FALSE, TRUE);
}

ApiPostFilter::~ApiPostFilter()
{
    if (!hook_)
        return;
    UnhookWindowsHookEx(hook_);
    t_filterLedger = nullptr;
}

LRESULT CALLBACK ApiPostFilter::GetMessageHook(int code, WPARAM removal, LPARAM message)
{
    MSG* msg = reinterpret_cast<MSG*>(message);
    // Acts only on real removal. A PM_NOREMOVE peek would otherwise use up the ledger entry, and
    // the same message would be dropped when it is finally taken.
    if (code == HC_ACTION && removal == PM_REMOVE && msg && t_filterLedger) {
        const ApiMessageNumbers& m = ApiMessages();
        const bool foreign =
            msg->message == m.Api ||
            (msg->message == m.GetScreen &&
             !t_filterLedger->Take(msg->hwnd, msg->message, msg->wParam, msg->lParam));
        if (foreign) {
            TracePrintf("Posted message %X with an address dropped\n", msg->message);
            // This kind of hook can change a message but not withhold it, so the message is turned
            // into one that does nothing.
            msg->message = WM_NULL;
        }
    }
    return CallNextHookEx(nullptr, code, removal, message);
}

ApiPostLedger& ApiPostLedger::Program()
{
    static ApiPostLedger ledger;
    return ledger;
}

// Fills the entries as a ring: after index Size - 1 comes 0, and the entry there is overwritten,
// after which its post no longer matches in Take.
void ApiPostLedger::Add(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    entries_[next_] = {window, message, wParam, lParam};
    next_ = (next_ + 1) % Size;
}

// Each entry is good for one match, so two identical posts need two entries. The test for a window
// keeps cleared entries from matching.
bool ApiPostLedger::Take(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    for (Entry& e : entries_) {
        if (e.window && e.window == window && e.message == message && e.wParam == wParam && e.lParam == lParam) {
            e = Entry{};
            return true;
        }
    }
    return false;
}

LRESULT DispatchApiRequest(WPARAM flags, const ApiRequest* request, ApiOrigin origin, HWND frame, HWND view,
                           ApiPostLedger& ledger)
{
    // The request is an address in the sender's memory: only this thread's
    // own senders can hand one over (posts of it never get this far).
    if (!request || origin != ApiOrigin::ThisThread)
        return ApiResult::NotDispatchable;
    // Copied once the origin has been checked, so the request is not read when it comes from
    // elsewhere.
    const ApiRequest r = *request;
    const int target = ApiDispatchTarget(r.Message);
    if (target == ApiTarget::None)
        return ApiResult::NotDispatchable;
    TracePrintf("Dispatch Message %X to %X\n", r.Message, target);
    HWND window = target == ApiTarget::Frame ? frame : target == ApiTarget::View ? view : nullptr;
    if (!window)
        return ApiResult::NotDispatchable;
    // Bit 0 of flags chooses posting. A sent message returns the window's own answer; a posted one
    // returns Ok without waiting for it.
    if (!(flags & 1))
        return SendMessageA(window, r.Message, r.wParam, r.lParam);
    if (r.Message == ApiMessages().GetScreen)
        ledger.Add(window, r.Message, r.wParam, r.lParam);
    PostMessageA(window, r.Message, r.wParam, r.lParam);
    return ApiResult::Ok;
}

namespace {

// Column in the high word, row in the low word: row 2, column 5 gives 0x00050002.
LRESULT RowColumn(int row, int column)
{
    return static_cast<LRESULT>(static_cast<LONG>((static_cast<DWORD>(column) << 16) | static_cast<DWORD>(row & 0xFFFF)));
}

// Requiring more than zero columns also protects the divisions in the callers.
bool Geometry(const ApiScreen& screen)
{
    return screen.session && screen.planes && screen.planes->Columns() > 0;
}

}  // namespace

LRESULT ApiRC2Off(const ApiScreen& screen, LPARAM rowColumn)
{
    Trace("OnRC2Off\n");
    if (!Geometry(screen))
        return ApiResult::NoSession;
    const int rows = screen.planes->Rows(), columns = screen.planes->Columns();
    const int row = LOWORD(rowColumn), column = HIWORD(rowColumn);
    if (row < 1 || row > rows || column < 1 || column > columns)
        return ApiResult::OutOfRange;
    // Offsets count from 1 here: on 24 by 80, row 2, column 5 gives 5 + 80 * 1 = 85, and the last
    // position is 1920.
    const int offset = column + columns * (row - 1);
    TracePrintf("OnRC2Off: row=%d, col=%d, offset=%d\n", row, column, offset);
    return offset;
}

LRESULT ApiOff2RC(const ApiScreen& screen, LPARAM offsetParam)
{
    Trace("OnOff2RC\n");
    if (!Geometry(screen))
        return ApiResult::NoSession;
    const int columns = screen.planes->Columns();
    const LONG offset = static_cast<LONG>(offsetParam);
    if (offset <= 0)
        return ApiResult::OutOfRange;
    // The last column leaves remainder 0 and has to be put right. With 80 columns, offset 80
    // becomes column 80 and, through (80 - 1) / 80 + 1, row 1; offset 81 becomes column 1 of row
    // 2.
    int column = static_cast<int>(offset % columns);
    if (column == 0)
        column = columns;
    const LONG row = (offset - 1) / columns + 1;
    if (row > screen.planes->Rows())
        return ApiResult::OutOfRange;
    TracePrintf("OnOff2RC: offset=%d, row=%d, col=%d\n", static_cast<int>(offset), static_cast<int>(row), column);
    return RowColumn(static_cast<int>(row), column);
}

LRESULT ApiGetCursor(const ApiScreen& screen)
{
    if (!Geometry(screen) || screen.cursorOffset == 0)
        return ApiResult::NoSession;
    const int columns = screen.planes->Columns();
    // The cursor offset counts from 0, unlike the offsets of ApiRC2Off: with 80 columns, 84 is row
    // 2, column 5, which ApiRC2Off numbers 85.
    const int row = screen.cursorOffset / columns + 1, column = screen.cursorOffset % columns + 1;
    TracePrintf("OnGetCursor: Row: %d, Col: %d\n", row, column);
    return RowColumn(row, column);
}

LRESULT ApiSetCursor(const ApiScreen& screen, LPARAM rowColumn, const std::function<void(int, int)>& move)
{
    if (!screen.session)
        return ApiResult::NoSession;
    const int row = LOWORD(rowColumn), column = HIWORD(rowColumn);
    TracePrintf("OnSetCursor: Row: %d, Col: %d\n", row, column);
    if (!Geometry(screen))
        return ApiResult::NoSession;
    if (row > screen.planes->Rows() || column > screen.planes->Columns())
        return ApiResult::OutOfRange;
    if (move)
        move(row, column);
    return ApiResult::Ok;
}

// The low word of lengthPlane is the byte count and the high word the plane: 0x00010050 asks for
// 80 bytes of attributes. Arguments are tested before the planes, so a bad argument gives
// OutOfRange even when there are no planes.
LRESULT ApiGetScreen(const ApiScreen& screen, WPARAM lengthPlane, LPARAM destination, bool trusted)
{
    if (!screen.session)
        return ApiResult::NoSession;
    const int length = LOWORD(lengthPlane), plane = HIWORD(lengthPlane);
    if (length == 0 || plane > 2 || !trusted || destination == 0)
        return ApiResult::OutOfRange;
    if (!screen.planes)
        return ApiResult::NoSession;
    const std::uint8_t* source = plane == 0   ? screen.planes->Text()
                                 : plane == 1 ? screen.planes->Attributes()
                                              : screen.planes->Raw();
    if (!source)
        return ApiResult::NoSession;
    // A length above PlaneSize copies only PlaneSize bytes and still returns Ok; the rest of the
    // destination is left untouched.
    std::memcpy(reinterpret_cast<void*>(destination), source,
                static_cast<std::size_t>(std::min(length, static_cast<int>(ScreenPlanes::PlaneSize))));
    return ApiResult::Ok;
}

// One bit per indicator, so several can be reported together: II and MW give 0x01 | 0x08 = 0x09.
LRESULT ApiGetSI(const IndicatorState& s)
{
    return (s.II ? 0x01 : 0) | (s.IM ? 0x02 : 0) | (s.KS ? 0x04 : 0) | (s.MW ? 0x08 : 0) | (s.SA ? 0x10 : 0) |
           (s.DI ? 0x20 : 0);
}

// Matches exact sizes only: 80 columns with 43 rows gives 4, while 80 columns with 25 rows gives
// 0.
LRESULT ApiGetDim(const ApiScreen& screen)
{
    if (!screen.session || !screen.planes)
        return ApiResult::NoSession;
    const int rows = screen.planes->Rows(), columns = screen.planes->Columns();
    if (columns == 80)
        return rows == 24 ? 2 : rows == 32 ? 3 : rows == 43 ? 4 : 0;
    if (columns == 132 && rows == 27)
        return 5;
    return 0;
}

// Only 1 and 3 turn into error codes; every other value counts as Ok.
LRESULT ApiHostKeyResult(int sendResult)
{
    return sendResult == 1 ? ApiResult::OutOfRange : sendResult == 3 ? ApiResult::QueueFull : ApiResult::Ok;
}
