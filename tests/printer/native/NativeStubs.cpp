// Answers of the Win32 and session-server calls the print engine names, for
// its native sanitizer build: every call fails or finds nothing.
#include <windows.h>

#include <stdexcept>
#include <strings.h>

#include "platform/gantrell/Gantrell.h"
#include "common/ResourceMessageBox.h"
#include "common/ResourceString.h"
#include "platform/framework/CUserException.h"

// Each call moves the clock on by 10 ms, starting at 10, so elapsed time grows with the number of
// calls and not with real time.
DWORD GetTickCount() { static DWORD t = 0; return t += 10; }
DWORD GetLastError() { return 5; }
// The count is cleared as well, so a caller that looks at it after the failure finds 0.
BOOL ReadFile(HANDLE, void*, DWORD, DWORD* got, void*) { if (got) *got = 0; return FALSE; }
BOOL WriteFile(HANDLE, const void*, DWORD, DWORD* put, void*) { if (put) *put = 0; return FALSE; }
int LoadStringA(HINSTANCE, UINT, char* text, int n) { if (n > 0) text[0] = '\0'; return 0; }
HRSRC FindResourceA(HINSTANCE, const char*, const char*) { return nullptr; }
DWORD SizeofResource(HINSTANCE, HRSRC) { return 0; }
HGLOBAL LoadResource(HINSTANCE, HRSRC) { return nullptr; }
void* LockResource(HGLOBAL) { return nullptr; }
// Copies the default, cut to fit: with n = 4, "ABCDE" becomes "ABC" and 3 is returned. A null
// default gives an empty string, and n = 0 writes nothing.
DWORD GetPrivateProfileStringA(const char*, const char*, const char* def, char* out, DWORD n, const char*) {
    DWORD i = 0;
    for (; def && def[i] && i + 1 < n; ++i) out[i] = def[i];
    if (n) out[i] = '\0';
    return i;
}
UINT GetPrivateProfileIntA(const char*, const char*, int def, const char*) { return static_cast<UINT>(def); }
// Unlike its neighbours this one does real work, comparing without regard to case.
int lstrcmpiA(const char* a, const char* b) { return strcasecmp(a, b); }
int32_t GantrellGetStatus(GantrellDevice, SessionStatus*) { return 1; }
int32_t GantrellGetDeviceInfo(GantrellDevice, DeviceInfo*) { return 1; }
int32_t GantrellSetPrinterState(GantrellDevice, uint8_t, uint8_t, uint8_t, uint8_t, uint8_t, uint8_t, uint8_t) { return 1; }
// The count is written unchecked, so callers must pass a valid pointer.
int32_t GantrellReadPrintData(GantrellDevice, uint8_t*, uint16_t* n) { *n = 0; return 1; }
int ResourceMessageBox(UINT, UINT, ...) { return 0; }
HINSTANCE GetResourceModule() { return nullptr; }
// Leaving by an exception keeps the promise of the noreturn declaration.
void AfxThrowUserException() { throw std::runtime_error("user exception"); }
