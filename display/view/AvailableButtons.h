#pragma once
// The buttons a session's custom toolbar may hold, as the toolbar page
// offers them: the separator, the menu commands, the 26 macro buttons and
// the host keys, each with its picture in bitmap 1216.
#include "common/SessionConfig.h"

constexpr int AvailableButtonCount = 118;

// The 118 rows, ended by a row with Command 0.
const ToolbarButton* GetAvailableButtons();
