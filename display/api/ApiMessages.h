// The registered messages through which the emulators, their dialogs and the
// API servers talk: every name is registered once per program, and all code
// takes the numbers from here. The API servers drive the display emulator
// with "QMRStr:QuorvinAPI" and an ApiRequest, dispatched by ApiDispatchTable.
#pragma once
#include <windows.h>
#include <cstddef>
#include <cstdint>

struct ApiMessageNumbers {
    UINT Api;
    UINT Idle;
    UINT HostUpdate;
    UINT HostKey;
    UINT RefreshKey;
    UINT FlushMessageQueue;
    UINT GantrellRefresh;
    UINT RC2Off;
    UINT Off2RC;
    UINT GetCursor;
    UINT SetCursor;
    UINT GetScreen;
    UINT GetSI;
    UINT GetDim;
    UINT GetBlock;
    UINT SetBlock;
};

// Registered on the first call (start-up calls it before any window exists).
const ApiMessageNumbers& ApiMessages();

// Filled by an API server in its own memory; the frame reads it.
struct ApiRequest {
    std::int32_t Reserved;
    UINT Message;
    WPARAM wParam;
    LPARAM lParam;
};
static_assert(offsetof(ApiRequest, Message) == 4, "message after the reserved word");
static_assert(offsetof(ApiRequest, wParam) == 8, "wParam at offset 8");
static_assert(sizeof(ApiRequest) == 8 + 2 * sizeof(void*), "two words and two pointer-sized parameters");

namespace ApiTarget {
constexpr int None = 0;
constexpr int Frame = 1;
constexpr int View = 4;  // the first view of the frame's active document
}  // namespace ApiTarget

struct ApiDispatchRow {
    UINT Message;
    int Target;
};

// Ends with the row {0, 0}.
const ApiDispatchRow* ApiDispatchTable();
// The target of the last row with the message; ApiTarget::None when none.
int ApiDispatchTarget(UINT message);

// Results of the programming interface.
namespace ApiResult {
constexpr LRESULT Ok = 0;
constexpr LRESULT NoSession = -1;
constexpr LRESULT OutOfRange = -2;
constexpr LRESULT QueueFull = -4;
constexpr LRESULT NotDispatchable = -5;
}  // namespace ApiResult
