/*
 * Creates a local group through a network function looked up at run time, and reports failures by
 * trace or system error message.
 */
#include "common/LocalGroup.h"

#include <lm.h>

#include <cstring>

#include "common/TraceClient.h"
#include "platform/win32/Handles.h"

namespace {

using NetLocalGroupAddFn = NET_API_STATUS(WINAPI*)(LPCWSTR server, DWORD level, LPBYTE buffer, LPDWORD parmError);

// At most 260 characters of text, as wide text.
void Widen(const char* text, WCHAR (&out)[261])
{
    out[0] = L'\0';
    if (!text)
        return;
    // With an explicit length no terminator is written, so the next line adds it. 260 bytes give
    // at most 260 wide characters, which leaves the last slot free; a failed or empty conversion
    // returns 0 and gives an empty text.
    int n = MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(strnlen(text, 260)), out, 260);
    out[n > 0 ? n : 0] = L'\0';
}

}  // namespace

BOOL CreateLocalGroup(const char* name, const char* comment)
{
    // netapi32 is missing on Windows 95, so it is found at run time.
    ModuleHandle netapi(LoadLibraryA("netapi32.dll"));
    if (!netapi.Get()) {
        // Taken at once, before another call can change it.
        DWORD error = GetLastError();
        ReportSystemError("NetAPI", error, TRUE, TRUE);
        return FALSE;
    }
    auto add = reinterpret_cast<NetLocalGroupAddFn>(GetProcAddress(netapi.Get(), "NetLocalGroupAdd"));
    FARPROC del = GetProcAddress(netapi.Get(), "NetLocalGroupDel");
    // NetLocalGroupDel must be present too, although only the add function is called.
    if (!add || !del) {
        TracePrintf("Unable to find procedure address");
        return FALSE;
    }
    WCHAR wideName[261];
    WCHAR wideComment[261];
    Widen(name, wideName);
    Widen(comment, wideComment);
    LOCALGROUP_INFO_1 info = {wideName, wideComment};
    DWORD parmError = 0;
    // A null server means this computer, and level 1 means the buffer holds a name and a comment.
    NET_API_STATUS status = add(nullptr, 1, reinterpret_cast<LPBYTE>(&info), &parmError);
    switch (status) {
    case NERR_Success: TracePrintf("Local Group successfully created.\n"); return TRUE;
    // An existing group keeps its own comment.
    case ERROR_ALIAS_EXISTS: TracePrintf("Local Group already exists.\n"); return TRUE;
    case ERROR_INVALID_PARAMETER:
        TracePrintf("Invalid Parameter Error adding Local Group: Parameter Index = %d\n", static_cast<int>(parmError));
        break;
    default: break;
    }
    // Reached by invalid parameters as well, after their index has been traced.
    ReportSystemError("Adding a group", status, FALSE, TRUE);
    return FALSE;
}
