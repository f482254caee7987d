// The few Win32 types and calls the print engine's sources name, for its
// native sanitizer build. NativeStubs.cpp answers every call with failure
// or nothing: the fuzz table drives only the interpreter and page engine.
#pragma once

#include <cstdint>

typedef int BOOL;
typedef uint32_t DWORD;
typedef unsigned int UINT;
typedef void* HANDLE;
typedef void* HINSTANCE;
typedef void* HGLOBAL;
typedef void* HRSRC;
#define TRUE 1
#define FALSE 0
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(-1))
#define MB_OK 0x0u
#define MB_ICONEXCLAMATION 0x30u

DWORD GetTickCount();
DWORD GetLastError();
BOOL ReadFile(HANDLE, void*, DWORD, DWORD*, void*);
BOOL WriteFile(HANDLE, const void*, DWORD, DWORD*, void*);
int LoadStringA(HINSTANCE, UINT, char*, int);
HRSRC FindResourceA(HINSTANCE, const char*, const char*);
DWORD SizeofResource(HINSTANCE, HRSRC);
HGLOBAL LoadResource(HINSTANCE, HRSRC);
void* LockResource(HGLOBAL);
DWORD GetPrivateProfileStringA(const char*, const char*, const char*, char*, DWORD, const char*);
UINT GetPrivateProfileIntA(const char*, const char*, int, const char*);
int lstrcmpiA(const char*, const char*);
