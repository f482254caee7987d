// The Windows restart offered after an adapter's system.ini settings
// changed: 6220 while the display emulator's open session is connected,
// else 6199; OK asks Windows to restart, and when Windows carries on, 6221.
#pragma once

#include <windows.h>

// Whether the main window's document holds a connected device. The display
// emulator supplies it; without one, no session counts as connected.
using SessionConnectedQuery = BOOL (*)();
void SetSessionConnectedQuery(SessionConnectedQuery query);

// The one call that restarts Windows: ExitWindowsEx unless replaced. Tests
// replace it, since a real restart would end the whole Wine session.
using ExitWindowsFunction = BOOL(WINAPI*)(UINT flags, DWORD reason);
// Returns the function in place before.
ExitWindowsFunction SetExitWindowsFunction(ExitWindowsFunction function);

void PromptWindowsRestart();
