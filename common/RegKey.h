#pragma once
// Registry keys: the owner of an open key and the scripts' root keys.
#include <windows.h>

#include <cstdint>

#include "platform/win32/Handles.h"

// An open registry key that closes itself.
using RegKey = RegKeyHandle;

// The scripts store a predefined root key in 32 bits, as 32-bit Windows
// spells it (HKEY_CLASSES_ROOT = 0x80000000); 64-bit Windows sign-extends it.
constexpr uint32_t RegRootClasses = 0x80000000u;
constexpr uint32_t RegRootMachine = 0x80000002u;

inline HKEY RegRootKey(uint32_t root)
{
    return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG_PTR>(static_cast<int32_t>(root))));
}
