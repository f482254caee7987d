#pragma once
// The printer a user chose: the DEVMODE and DEVNAMES blocks (movable global
// memory) that the print and page-setup dialogs take in and hand back. They
// are owned here; a dialog borrows them for the length of its call.
#include <windows.h>

#include "platform/win32/Handles.h"

#include <utility>

class PrinterDevice {
public:
    // Hands both blocks to `call` through the two fields of a dialog's
    // structure and takes back what the dialog left there: the same blocks,
    // blocks it made anew (having freed ours), or none.
    template <class Call>
    auto Lend(HGLOBAL& devMode, HGLOBAL& devNames, Call call)
    {
        devMode = m_devMode.Release();
        devNames = m_devNames.Release();
        auto result = call();
        m_devMode.Reset(std::exchange(devMode, nullptr));
        m_devNames.Reset(std::exchange(devNames, nullptr));
        return result;
    }

    // A DC of the chosen printer; nullptr before a dialog chose one or when
    // the blocks are unusable.
    HDC OpenDC() const;
    bool Chosen() const { return m_devNames.Get() != nullptr; }

private:
    GlobalMemoryHandle m_devMode;
    GlobalMemoryHandle m_devNames;
};
