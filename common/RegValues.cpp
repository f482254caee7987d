/*
 * Reads or deletes one registry value per call, opening the key anew and letting RegKey close it
 * on every way out. Errors go to the trace and come back only as 0 or FALSE, so a caller of
 * GetRegVal cannot tell a stored 0 from a failure.
 */
#include "common/RegValues.h"

#include "common/RegKey.h"
#include "common/TraceClient.h"

BOOL DeleteRegVal(HKEY root, const char* subKey, const char* valueName)
{
    RegKey key;
    LONG result = RegOpenKeyExA(root, subKey, 0, KEY_ALL_ACCESS, key.Receive());
    if (result != ERROR_SUCCESS) {
        TracePrintf("DeleteRegVal: OpenReg (%s) error = %ld\n", subKey, result);
    } else {
        result = RegDeleteValueA(key.Get(), valueName);
        TracePrintf("DeleteRegVal: Retval %ld\n", result);
    }
    // The result is that of the open or of the delete, whichever ran last, so one test covers a
    // missing key and a missing value.
    return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND || result == ERROR_BADKEY;
}

DWORD GetRegVal(HKEY root, const char* subKey, const char* valueName)
{
    RegKey key;
    LONG result = RegOpenKeyExA(root, subKey, 0, KEY_QUERY_VALUE, key.Receive());
    if (result != ERROR_SUCCESS) {
        TracePrintf("GetRegVal: OpenReg (%s) error = %ld\n", subKey, result);
        return 0;
    }
    DWORD value = 0;
    DWORD size = sizeof value;
    // The type is not asked for: the string "12", three bytes with its terminator, reads as
    // 0x3231. Data over four bytes fails with ERROR_MORE_DATA and gives 0.
    result = RegQueryValueExA(key.Get(), valueName, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size);
    if (result != ERROR_SUCCESS) {
        TracePrintf("GetRegVal: QueryReg error = %ld\n", result);
        return 0;
    }
    // A shorter value (a REG_BINARY of one byte, say) fills only its own bytes.
    return value;
}

BOOL GetRegString(HKEY root, const char* subKey, const char* valueName, char* buffer, DWORD size)
{
    if (!buffer || size == 0)
        return FALSE;
    buffer[0] = '\0';
    RegKey key;
    LONG result = RegOpenKeyExA(root, subKey, 0, KEY_QUERY_VALUE, key.Receive());
    if (result != ERROR_SUCCESS) {
        TracePrintf("GetRegString: OpenReg error = %ld\n", result);
        return FALSE;
    }
    // One byte stays free for the terminator the registry may not have stored.
    DWORD got = size - 1;
    // A value that does not fit is an error, not cut: with size 10, nine bytes are read and ten
    // fail.
    result = RegQueryValueExA(key.Get(), valueName, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &got);
    if (result != ERROR_SUCCESS) {
        buffer[0] = '\0';
        TracePrintf("GetRegString: QueryReg error = %ld\n", result);
        return FALSE;
    }
    // If the stored text has its own terminator, got counts it and this adds a second zero behind
    // it.
    buffer[got < size ? got : size - 1] = '\0';
    return TRUE;
}
