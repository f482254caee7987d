// The logic of the programming interface's handlers: the frame's dispatch of
// an ApiRequest and the view's screen messages, over what the view knows.
// Addresses that come with a message are only used when the message came
// from this thread (the API servers run on it): another process's address
// means nothing here, and reading or writing it could corrupt the emulator.
#pragma once
#include <windows.h>
#include <cstdint>
#include <functional>
#include "display/api/ApiMessages.h"

class ScreenPlanes;
struct IndicatorState;

// How the message being handled arrived: posts reach the handlers only
// through ApiPostFilter, so a message that was not sent from another thread
// came from this one.
enum class ApiOrigin {
    ThisThread,   // sent from this thread, or posted on by the frame itself
    OtherThread,  // sent from another thread or process
};

ApiOrigin ApiMessageOrigin();

// The frame's posts of address-bearing requests, so that the view can tell
// them from posts of others.
class ApiPostLedger {
public:
    void Add(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // True (and the entry gone) when the frame posted exactly this.
    bool Take(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static ApiPostLedger& Program();

private:
    static constexpr int Size = 32;
    struct Entry {
        HWND window;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    Entry entries_[Size] = {};
    int next_ = 0;
};

// Drops, as this thread's pumps (modal loops too) take them, the posted
// messages that carry an address nobody here gave: every QuorvinAPI (its
// senders send it) and every GetScreen the frame did not post itself.
class ApiPostFilter {
public:
    explicit ApiPostFilter(ApiPostLedger& ledger = ApiPostLedger::Program());
    ~ApiPostFilter();
    ApiPostFilter(const ApiPostFilter&) = delete;
    ApiPostFilter& operator=(const ApiPostFilter&) = delete;
    bool Installed() const { return hook_ != nullptr; }

private:
    static LRESULT CALLBACK GetMessageHook(int code, WPARAM removal, LPARAM message);
    HHOOK hook_ = nullptr;
};

// The frame's OnApiMessage: null, unknown, foreign or undeliverable requests
// give -5; a send returns the target's result, a post 0.
LRESULT DispatchApiRequest(WPARAM flags, const ApiRequest* request, ApiOrigin origin, HWND frame, HWND view,
                           ApiPostLedger& ledger);

// What the view handlers read of the view.
struct ApiScreen {
    bool session = false;  // the document has a device handle
    const ScreenPlanes* planes = nullptr;
    int cursorOffset = 0;
};

LRESULT ApiRC2Off(const ApiScreen& screen, LPARAM rowColumn);
LRESULT ApiOff2RC(const ApiScreen& screen, LPARAM offset);
LRESULT ApiGetCursor(const ApiScreen& screen);
// `move` (row, column) is the key path's MoveHostCursor.
LRESULT ApiSetCursor(const ApiScreen& screen, LPARAM rowColumn, const std::function<void(int, int)>& move);
// `trusted`: the destination address belongs to this process's caller.
LRESULT ApiGetScreen(const ApiScreen& screen, WPARAM lengthPlane, LPARAM destination, bool trusted);
LRESULT ApiGetSI(const IndicatorState& indicators);
LRESULT ApiGetDim(const ApiScreen& screen);
// From the key path's SendHostKey result: 1 invalid -2, 3 queue full -4.
LRESULT ApiHostKeyResult(int sendResult);
