// The view's macro commands and when their menu items are enabled and ticked.
#pragma once
#include <windows.h>
#include <cstdint>
#include "resources/kolvarin/KolvarinIds.h"

struct MacroCommandUi {
    bool enabled = false;
    bool checked = false;
};

// The commands ID_MACRO_RECORD to ID_MACRO_STOP_PLAY and the macro buttons;
// every one needs a connected session.
MacroCommandUi MacroCommandState(UINT command, bool session, std::uint8_t recordState, std::uint8_t playState);
