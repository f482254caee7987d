/*
 * Finds the hooks file once, in the constructor; while file_ is empty each hook gives its off
 * answer before any file is read. Otherwise each call loads the file afresh, and the hooks that
 * use up or advance a number hand a step function to Count, which returns the number from before
 * the step.
 */
#include "platform/gantrell/TestHooks.h"

#include <windows.h>

#include <fstream>

#include "platform/gantrell/IniFile.h"

namespace {

const char kSection[] = "Hooks";

}  // namespace

TestHooks::TestHooks(const std::string& serverDir)
{
    char value[MAX_PATH] = {};
    DWORD n = GetEnvironmentVariableA("GANTRELL_TEST_HOOKS", value, sizeof value);
    // For a value too long for the buffer n is the size needed, so it is passed over like an unset
    // one.
    if (n > 0 && n < sizeof value) {
        file_ = value;
        return;
    }
    std::string local = serverDir + "testhooks.ini";
    if (GetFileAttributesA(local.c_str()) != INVALID_FILE_ATTRIBUTES)
        file_ = local;
}

long TestHooks::Count(const char* key, long (*step)(long value))
{
    // Held from load to save: otherwise two processes could read the same number and both use it
    // up.
    StoreLock lock;
    if (!lock.Held())
        return 0;
    IniFile ini;
    ini.Load(file_);
    long value = ini.GetNumber(kSection, key, 0);
    long next = step(value);
    if (next != value) {
        ini.SetNumber(kSection, key, next);
        ini.Save(file_);
    }
    return value;
}

bool TestHooks::ShouldFail(const char* function)
{
    if (file_.empty())
        return false;
    IniFile ini;
    ini.Load(file_);
    std::string name = ini.Get(kSection, "FailCall");
    if (name.empty() || !SameText(name, function))
        return false;
    // FailTimes=2 yields 2, 1, then 0: two failures, then success. The 0 stays in the file, so
    // FailEveryOther is still not looked at.
    if (!ini.Get(kSection, "FailTimes").empty())
        return Count("FailTimes", [](long v) { return v > 0 ? v - 1 : 0L; }) > 0;
    // The count before the step starts at 0, which is even: calls one and three fail, call two
    // passes.
    if (ini.GetNumber(kSection, "FailEveryOther", 0) != 0)
        return Count("FailCallsSeen", [](long v) { return v + 1; }) % 2 == 0;
    return true;
}

bool TestHooks::RefuseScanCode()
{
    if (file_.empty())
        return false;
    return Count("RefuseScanCodes", [](long v) { return v > 0 ? v - 1 : 0L; }) > 0;
}

bool TestHooks::DropSystemAvailable() const
{
    if (file_.empty())
        return false;
    IniFile ini;
    ini.Load(file_);
    return ini.GetNumber(kSection, "DropSystemAvailable", 0) != 0;
}

uint8_t TestHooks::TakeResetCode()
{
    if (file_.empty())
        return 0;
    return static_cast<uint8_t>(Count("ResetCode", [](long) { return 0L; }));
}

bool TestHooks::HostIndicators(uint8_t& bits) const
{
    if (file_.empty())
        return false;
    IniFile ini;
    ini.Load(file_);
    if (ini.Get(kSection, "Indicators").empty())
        return false;
    bits = static_cast<uint8_t>(ini.GetNumber(kSection, "Indicators", 0));
    return true;
}

void TestHooks::Log(const std::string& line) const
{
    if (file_.empty())
        return;
    IniFile ini;
    ini.Load(file_);
    std::string path = ini.Get(kSection, "CallLog");
    if (path.empty())
        return;
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << line << "\r\n";
}
