#pragma once
// Single registry values: read a DWORD or a string, delete a value.
#include <windows.h>

// TRUE when the value is gone afterwards, also when the key or the value
// never existed.
BOOL DeleteRegVal(HKEY root, const char* subKey, const char* valueName);

// The value as a DWORD; 0 on any failure.
DWORD GetRegVal(HKEY root, const char* subKey, const char* valueName);

// Reads the value into buffer (size bytes, terminator included) and
// terminates it; FALSE when the key or the value cannot be read.
BOOL GetRegString(HKEY root, const char* subKey, const char* valueName, char* buffer, DWORD size);
