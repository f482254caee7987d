// The view's macro commands and when their menu items are enabled and ticked.
#pragma once
#include <windows.h>
#include <cstdint>

namespace MacroCommandId {
constexpr UINT Record = 32841;
constexpr UINT Play = 32842;
constexpr UINT PauseRecording = 32843;
constexpr UINT StopRecording = 32844;
constexpr UINT PausePlayback = 32846;
constexpr UINT StopPlayback = 32847;
constexpr UINT FirstButton = 32848;
constexpr UINT LastButton = 32873;
}  // namespace MacroCommandId

struct MacroCommandUi {
    bool enabled = false;
    bool checked = false;
};

// Every command needs a connected session.
MacroCommandUi MacroCommandState(UINT command, bool session, std::uint8_t recordState, std::uint8_t playState);
