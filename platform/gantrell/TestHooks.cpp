#include "platform/gantrell/TestHooks.h"

#include <windows.h>

#include <fstream>

#include "platform/gantrell/IniFile.h"

TestHooks::TestHooks(const std::string& serverDir)
{
    char value[MAX_PATH] = {};
    DWORD n = GetEnvironmentVariableA("GANTRELL_TEST_HOOKS", value, sizeof value);
    if (n > 0 && n < sizeof value) {
        file_ = value;
        return;
    }
    std::string local = serverDir + "testhooks.ini";
    if (GetFileAttributesA(local.c_str()) != INVALID_FILE_ATTRIBUTES)
        file_ = local;
}

bool TestHooks::ShouldFail(const char* function) const
{
    if (file_.empty())
        return false;
    IniFile ini;
    ini.Load(file_);
    std::string name = ini.Get("Hooks", "FailCall");
    return !name.empty() && SameText(name, function);
}

bool TestHooks::RefuseScanCode()
{
    if (file_.empty())
        return false;
    StoreLock lock;
    if (!lock.Held())
        return false;
    IniFile ini;
    ini.Load(file_);
    long left = ini.GetNumber("Hooks", "RefuseScanCodes", 0);
    if (left <= 0)
        return false;
    ini.SetNumber("Hooks", "RefuseScanCodes", left - 1);
    ini.Save(file_);
    return true;
}

bool TestHooks::DropSystemAvailable() const
{
    if (file_.empty())
        return false;
    IniFile ini;
    ini.Load(file_);
    return ini.GetNumber("Hooks", "DropSystemAvailable", 0) != 0;
}

void TestHooks::Log(const std::string& line) const
{
    if (file_.empty())
        return;
    IniFile ini;
    ini.Load(file_);
    std::string path = ini.Get("Hooks", "CallLog");
    if (path.empty())
        return;
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << line << "\r\n";
}
