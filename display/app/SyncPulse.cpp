/*
 * Checks incoming WM_COPYDATA for a pulse, and windows for one of the two emulator classes.
 */
#include "display/app/SyncPulse.h"

#include "common/TraceClient.h"

#include <cstring>

const char PrinterClientClass[] = "QuorvinPrinter:WClass";

bool ReadSyncPulse(const COPYDATASTRUCT* data, SyncPulse* out)
{
    // Data longer than a pulse is accepted; only its first 8 bytes are read.
    if (!data || data->dwData != SyncPulseKind || data->cbData < sizeof(SyncPulse) || !data->lpData)
        return false;
    std::memcpy(out, data->lpData, sizeof *out);
    return true;
}

bool IsEmulatorWindowClass(const char* className)
{
    return std::strcmp(className, DisplayClientClass) == 0 || std::strcmp(className, PrinterClientClass) == 0;
}

bool IsEmulatorWindow(HWND wnd)
{
    // A longer class name is cut to 63 characters.
    char name[64] = {};
    return GetClassNameA(wnd, name, sizeof name) > 0 && IsEmulatorWindowClass(name);
}
