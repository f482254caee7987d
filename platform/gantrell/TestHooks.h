// Test hooks of the session server, off unless the environment variable
// GANTRELL_TEST_HOOKS names a hooks file, or the server directory holds
// "testhooks.ini". The file is read on every call, so a test may change it
// while programs run; counted hooks are counted down in the file itself, so
// every process of the test shares one count:
//   [Hooks]
//   CallLog=<path>            every call with its arguments and result
//   RefuseScanCodes=<n>       refuse the next n scan codes
//   FailCall=<function name>  that call fails: every time, or as below
//   FailTimes=<n>             ... only the next n times
//   FailEveryOther=1          ... every other time, the first included
//   DropSystemAvailable=1     every device reports no host session
//   ResetCode=<n>             the next status call of an open printer raises
//                             this host reset (taken once; the status shows
//                             it until the printer acknowledges it)
//   Indicators=<n>            message waiting (0x80) and the other indicator
//                             bits a display's host sets, while the key is there
#pragma once

#include <cstdint>
#include <string>

class TestHooks {
public:
    explicit TestHooks(const std::string& serverDir);

    bool Enabled() const { return !file_.empty(); }
    // TRUE when the named call is to fail this time.
    bool ShouldFail(const char* function);
    // TRUE when this scan code is to be refused; counts the refusal down.
    bool RefuseScanCode();
    bool DropSystemAvailable() const;
    // The host reset to raise now, 0 for none; taken from the file.
    uint8_t TakeResetCode();
    // The host's indicator bits to set; FALSE when the hook is not given.
    bool HostIndicators(uint8_t& bits) const;
    void Log(const std::string& line) const;

private:
    // Reads the number under key and, when changed by step, writes the
    // result back under the store lock; the number before the step.
    long Count(const char* key, long (*step)(long value));

    std::string file_;
};
