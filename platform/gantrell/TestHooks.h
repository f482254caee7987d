// Test hooks of the session server, off unless the environment variable
// GANTRELL_TEST_HOOKS names a hooks file, or the server directory holds
// "testhooks.ini". The file is read on every call, so a test may change it
// while programs run:
//   [Hooks]
//   CallLog=<path>            every call with its arguments and result
//   RefuseScanCodes=<n>       refuse the next n scan codes (counted down here)
//   FailCall=<function name>  that call fails every time
//   DropSystemAvailable=1     every device reports no host session
#pragma once

#include <string>

class TestHooks {
public:
    explicit TestHooks(const std::string& serverDir);

    bool Enabled() const { return !file_.empty(); }
    // TRUE when the named call is to fail.
    bool ShouldFail(const char* function) const;
    // TRUE when this scan code is to be refused; counts the refusal down.
    bool RefuseScanCode();
    bool DropSystemAvailable() const;
    void Log(const std::string& line) const;

private:
    std::string file_;
};
