#pragma once
// An open registry key that closes itself.
#include <windows.h>
#include <cstdint>

class RegKey {
public:
  RegKey() = default;
  ~RegKey() { Close(); }
  RegKey(const RegKey&) = delete;
  RegKey& operator=(const RegKey&) = delete;

  // The address to hand to RegOpenKeyEx and friends; any key held is closed first.
  HKEY* Receive() { Close(); return &m_key; }
  HKEY Get() const { return m_key; }
  void Close() {
    if (m_key) {
      RegCloseKey(m_key);
      m_key = nullptr;
    }
  }

private:
  HKEY m_key = nullptr;
};

// The scripts store a predefined root key in 32 bits, as 32-bit Windows
// spells it (HKEY_CLASSES_ROOT = 0x80000000); 64-bit Windows sign-extends it.
constexpr uint32_t RegRootClasses = 0x80000000u;
constexpr uint32_t RegRootMachine = 0x80000002u;

inline HKEY RegRootKey(uint32_t root) {
  return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG_PTR>(static_cast<int32_t>(root))));
}
