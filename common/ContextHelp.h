// The help-id gate of the context-help bases and the one road to the help
// file that they share.
#pragma once

#include "common/HelpMap.h"

#include <windows.h>

#include <string>

// DisplayHelpIDs from section "Main" of kolvarin.ini in the Windows
// directory (all three programs read the display emulator's file), read at
// every call.
int ReadDisplayHelpIds();

// The text of the help-authors' box for `controlId`.
std::string HelpIdsText(const HelpMap& map, int controlId, UINT command);

// Whether a help request goes on to the help file: never for a missing info
// or a static label; always while DisplayHelpIDs is 0; otherwise the ids are
// shown first with OK (go on) and Cancel (stop).
BOOL ShowHelpIds(const HELPINFO* info, const HelpMap& map, UINT command);

// WinHelp itself, replaceable so that tests see the request without starting
// the help program.
using WinHelpCall = BOOL (*)(HWND window, const char* helpFile, UINT command, ULONG_PTR data);
void SetWinHelpCall(WinHelpCall call);
BOOL OpenHelp(HWND window, const char* helpFile, UINT command, const HelpMap& map);
