#pragma once
// The viewer finds the running emulators by the classes of their windows,
// lists them as "handle : title" and sends them its commands.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

extern const char kPrinterEmulatorClass[];

// A command waits this long for an emulator; a hung one must not hang the viewer.
constexpr UINT kEmulatorSendTimeoutMs = 5000;

// 5 for a display emulator window, 6 for a printer emulator's, -1 otherwise
// (class names compared exactly).
int32_t EmulatorSourceOfClass(const char* className);

struct EmulatorWindow
{
    HWND window;
    int32_t source; // 5 or 6
    std::string title;
};

// Every top-level emulator window, in the system's window order, except skip;
// with titles when asked (a title may have to be asked of the window itself).
std::vector<EmulatorWindow> FindEmulatorWindows(HWND skip, bool withTitles = true);

// "%0X : %s": the handle in upper-case hex and the title.
std::string FormatEmulatorLine(HWND window, const std::string& title);
// The handle at the start of such a line; null when there is none.
HWND ParseEmulatorLine(const char* line);

// Sends the message to the window, waiting at most the time-out; while it
// waits, the sender still handles the trace lines the emulator sends back.
void SendToEmulator(HWND target, HWND sender, const COPYDATASTRUCT& data);

// Sends the message to every emulator window except the sender, one after
// the other; TRUE when there was at least one.
bool SendToEmulators(HWND sender, const COPYDATASTRUCT& data);
