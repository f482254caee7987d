// The terminal view's host keys from outside its key path: the registered
// message "QMRStr:QuorvinHostKey" (key translation, programming interface)
// and the host-key menu commands and key-bar buttons.
#pragma once
#include <windows.h>
#include "display/keyboard/HostKeyPath.h"

extern const char HostUpdateMessageName[];   // "QMRStr:QuorvinHostUpdate"

// The host-key commands: the named host keys and Cmd 1-24, Keypad 0-9 and
// Keypad Period (ID_HOSTKEY_FIRST-LAST, ID_KEYPAD_FIRST-LAST).
bool IsHostKeyCommand(UINT id);

// SendHostKey's result. Cmd 5 also posts "QMRStr:QuorvinHostUpdate" with
// wParam 1 to the view, so that it reads its whole screen afterwards.
int SendViewHostKey(HostKeyPath& path, UINT code, HWND view);
// A host-key command goes the way of "QMRStr:QuorvinHostKey"; 1 (invalid)
// for any other command.
int SendHostKeyCommand(HostKeyPath& path, UINT id, HWND view);
