// The Windows 95 cases run in a process that Wine starts as Windows 95: when
// this program finds itself on another platform, it sets Wine's version for
// its own file name (HKCU\Software\Wine\AppDefaults\<name>.exe, Version
// "win95") and runs itself again, handing on the result.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "common/DriverLookups.h"

namespace {

int RunAsWindows95()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string name = path;
    name = name.substr(name.find_last_of("\\/") + 1);
    const std::string key = "Software\\Wine\\AppDefaults\\" + name;
    HKEY opened = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &opened, nullptr) !=
        ERROR_SUCCESS)
        return 2;
    const char version[] = "win95";
    RegSetValueExA(opened, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(version), sizeof version);
    RegCloseKey(opened);

    std::string commandLine = GetCommandLineA();
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(path, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
        return 2;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 2;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

}  // namespace

int main(int argc, char** argv)
{
    if (PlatformId() != 3)
        return RunAsWindows95();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
