// The test client's road into the display emulator through the API server
// stand-in: a test program sends the stand-in's "QuorvinDllServer:wClass"
// window one ApiClientCommand by WM_COPYDATA; the stand-in issues it from
// the emulator's own thread as an ApiRequest with "QMRStr:QuorvinAPI",
// into a buffer of its own when asked, and sends back to ReplyWindow one
// ApiClientAnswer followed by the buffer's bytes.
#pragma once
#include <cstdint>

constexpr std::uintptr_t ApiClientCommandKind = 0x51415049;  // "QAPI"
constexpr std::uintptr_t ApiClientAnswerKind = 0x51414E53;   // "QANS"
constexpr std::uint32_t ApiClientMaxBuffer = 8192;

namespace ApiClientOption {
constexpr std::uint32_t NullRequest = 1;  // QuorvinAPI with no request at all
constexpr std::uint32_t Buffer = 2;       // the request's lParam is the stand-in's buffer
}  // namespace ApiClientOption

#pragma pack(push, 1)
struct ApiClientCommand {
    std::uint32_t Id;          // echoed in the answer
    std::uint32_t Flags;       // QuorvinAPI's wParam: bit 0 has the frame post the request
    std::uint32_t Message;     // the request's registered message
    std::uint32_t Options;     // ApiClientOption bits
    std::int64_t WParam;
    std::int64_t LParam;
    std::uint32_t BufferSize;  // at most ApiClientMaxBuffer
    std::uint32_t Fill;        // low byte: what the buffer holds before the request
    std::uint64_t ReplyWindow;
};
static_assert(sizeof(ApiClientCommand) == 48, "fixed layout");

struct ApiClientAnswer {
    std::uint32_t Id;
    std::uint32_t BufferSize;  // bytes that follow
    std::int64_t Result;       // QuorvinAPI's result
};
static_assert(sizeof(ApiClientAnswer) == 16, "fixed layout");
#pragma pack(pop)
