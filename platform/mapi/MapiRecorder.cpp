// A MAPI32.DLL for tests: each MAPISendMail is written to the file named by
// MAPI_STANDIN_LOG as it stands at the time of the call (flags, owner
// window, whether the owner holds the capture and its "StayDisabled"
// property, how many of the program's other visible top-level windows there
// are and how many of them take input, the subject, and each attachment's path, name, position and
// content in hexadecimal), and the call returns the number held by the file
// that MAPI_STANDIN_RESULT names (0 without one), so a test can change the
// answer while the program runs.
#include <windows.h>
#include <mapi.h>

#include <cstdio>
#include <string>

namespace {

std::string Environment(const char* name)
{
    char value[MAX_PATH] = {};
    const DWORD n = GetEnvironmentVariableA(name, value, sizeof value);
    return n && n < sizeof value ? std::string(value, n) : std::string();
}

std::string HexOfFile(const char* path)
{
    std::string hex;
    FILE* file = path ? std::fopen(path, "rb") : nullptr;
    if (!file)
        return "<unreadable>";
    int c;
    char pair[3];
    while ((c = std::fgetc(file)) != EOF) {
        std::snprintf(pair, sizeof pair, "%02X", c);
        hex += pair;
    }
    std::fclose(file);
    return hex;
}

// The visible top-level windows of this process other than the owner, and
// how many of them are enabled.
struct OtherWindows {
    HWND owner;
    int visible = 0;
    int enabled = 0;
};

BOOL CALLBACK CountOtherWindow(HWND wnd, LPARAM param)
{
    OtherWindows& others = *reinterpret_cast<OtherWindows*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(wnd, &process);
    if (wnd != others.owner && process == GetCurrentProcessId() && IsWindowVisible(wnd)) {
        ++others.visible;
        if (IsWindowEnabled(wnd))
            ++others.enabled;
    }
    return TRUE;
}

}  // namespace

extern "C" __declspec(dllexport) ULONG WINAPI MAPISendMail(LHANDLE session, ULONG_PTR uiParam, lpMapiMessage message,
                                                          FLAGS flags, ULONG reserved)
{
    const HWND owner = reinterpret_cast<HWND>(uiParam);
    std::string log = "MAPISendMail\r\n";
    char line[512];
    std::snprintf(line, sizeof line, "session=%llu flags=0x%lx reserved=%lu\r\n",
                  static_cast<unsigned long long>(session), static_cast<unsigned long>(flags),
                  static_cast<unsigned long>(reserved));
    log += line;
    char ownerClass[128] = {};
    if (owner)
        GetClassNameA(owner, ownerClass, sizeof ownerClass);
    std::snprintf(line, sizeof line, "owner=%s capture=%d StayDisabled=%d\r\n", ownerClass,
                  owner && GetCapture() == owner ? 1 : 0,
                  owner ? static_cast<int>(reinterpret_cast<INT_PTR>(GetPropA(owner, "StayDisabled"))) : -1);
    log += line;
    OtherWindows others = {owner};
    EnumWindows(CountOtherWindow, reinterpret_cast<LPARAM>(&others));
    std::snprintf(line, sizeof line, "ownerEnabled=%d otherWindows=%d otherEnabled=%d\r\n",
                  owner && IsWindowEnabled(owner) ? 1 : 0, others.visible, others.enabled);
    log += line;
    log += std::string("subject=") + (message && message->lpszSubject ? message->lpszSubject : "<none>") + "\r\n";
    const ULONG files = message ? message->nFileCount : 0;
    std::snprintf(line, sizeof line, "files=%lu recipients=%lu\r\n", static_cast<unsigned long>(files),
                  static_cast<unsigned long>(message ? message->nRecipCount : 0));
    log += line;
    for (ULONG i = 0; message && message->lpFiles && i < files; ++i) {
        const MapiFileDesc& file = message->lpFiles[i];
        log += std::string("path=") + (file.lpszPathName ? file.lpszPathName : "<none>") + "\r\n";
        log += std::string("name=") + (file.lpszFileName ? file.lpszFileName : "<none>") + "\r\n";
        std::snprintf(line, sizeof line, "position=%ld\r\n", static_cast<long>(file.nPosition));
        log += line;
        log += "content=" + HexOfFile(file.lpszPathName) + "\r\n";
    }
    const std::string logPath = Environment("MAPI_STANDIN_LOG");
    if (FILE* out = logPath.empty() ? nullptr : std::fopen(logPath.c_str(), "ab")) {
        std::fwrite(log.data(), 1, log.size(), out);
        std::fclose(out);
    }
    const std::string resultPath = Environment("MAPI_STANDIN_RESULT");
    unsigned long result = SUCCESS_SUCCESS;
    if (FILE* in = resultPath.empty() ? nullptr : std::fopen(resultPath.c_str(), "rb")) {
        if (std::fscanf(in, "%lu", &result) != 1)
            result = SUCCESS_SUCCESS;
        std::fclose(in);
    }
    return result;
}
