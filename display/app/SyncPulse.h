#pragma once
// The notice a display emulator sends every emulator window after each
// connect and disconnect, so that open configuration dialogs refresh.
#include <windows.h>

#include <cstdint>

#pragma pack(push, 1)
struct SyncPulse {
    std::int32_t Needed;
    std::int32_t Action;
};
#pragma pack(pop)
static_assert(sizeof(SyncPulse) == 8, "the pulse is 8 bytes on the wire");

constexpr ULONG_PTR SyncPulseKind = 2;  // COPYDATASTRUCT.dwData

extern const char PrinterClientClass[];  // "QuorvinPrinter:WClass"

// A pulse of the right kind and size with data; the pulse copied to *out.
bool ReadSyncPulse(const COPYDATASTRUCT* data, SyncPulse* out);

// Whether a window's class is one of the two emulators' (exact, case-sensitive).
bool IsEmulatorWindowClass(const char* className);
bool IsEmulatorWindow(HWND wnd);

// Every top-level window of either emulator class, in the system's order.
template <class Visit>
void ForEachEmulatorWindow(Visit visit)
{
    struct Walk {
        static BOOL CALLBACK Next(HWND wnd, LPARAM context)
        {
            if (IsEmulatorWindow(wnd))
                (*reinterpret_cast<Visit*>(context))(wnd);
            return TRUE;
        }
    };
    EnumWindows(&Walk::Next, reinterpret_cast<LPARAM>(&visit));
}
