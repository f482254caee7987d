#pragma once
// Real keyboard and pointer input for tests: Debian's xdotool sends X events
// on the display the tests run on, so they reach the programs' windows the
// way a user's keys do. Wine starts the Unix program but gives no handle to
// wait on: the run leaves a mark file when the command has finished.
#include <windows.h>

#include <string>

// One Unix command line run by /bin/sh on the test display.
class UnixRun {
public:
    explicit UnixRun(const std::string& commandLine);
    ~UnixRun();
    UnixRun(const UnixRun&) = delete;
    UnixRun& operator=(const UnixRun&) = delete;

    bool Started() const { return m_started; }
    // Whether the command has finished (for xdotool: its events are sent;
    // the window may still have to read them).
    bool Finished() const;
    // Waits for the end, up to timeoutMs, dispatching this thread's messages.
    bool WaitFinished(DWORD timeoutMs = 10000) const;

private:
    std::string m_script;   // Unix paths under /tmp
    std::string m_mark;
    bool m_started = false;
};

// arguments: one xdotool command line, such as "key --delay 30 Return".
class XdotoolRun : public UnixRun {
public:
    explicit XdotoolRun(const std::string& arguments) : UnixRun("/usr/bin/xdotool " + arguments) {}
};

// A picture of the whole test display, as the screenshots script takes it.
bool SaveScreenshot(const std::string& unixPath);

// Keys go to the X window that has the input focus: activate the test's
// window first.
bool XdotoolAvailable();
