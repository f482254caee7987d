#pragma once
// Real keyboard and pointer input for tests: Debian's xdotool sends X events
// on the display the tests run on, so they reach the programs' windows the
// way a user's keys do. Wine starts the Unix program but gives no handle to
// wait on: the run leaves a mark file when xdotool has finished.
#include <windows.h>

#include <string>

class XdotoolRun {
public:
    // arguments: one xdotool command line, such as "key --delay 30 Return".
    explicit XdotoolRun(const std::string& arguments);
    ~XdotoolRun();
    XdotoolRun(const XdotoolRun&) = delete;
    XdotoolRun& operator=(const XdotoolRun&) = delete;

    bool Started() const { return m_started; }
    // Whether xdotool has finished (its events are sent; the window may
    // still have to read them).
    bool Finished() const;

private:
    std::string m_script;   // Unix paths under /tmp
    std::string m_mark;
    bool m_started = false;
};

// Keys go to the X window that has the input focus: activate the test's
// window first.
bool XdotoolAvailable();
