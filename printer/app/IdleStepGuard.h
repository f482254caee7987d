#pragma once
// The main window's idle step and the commands that must not run inside it.
// The print abort procedure dispatches messages in the middle of a step's
// GDI call, so a click or a timer tick can arrive while the step is still
// using the device context and the settings.
#include <functional>

class IdleStepGuard {
public:
    // Runs the step unless one is already running; false when skipped.
    bool RunStep(const std::function<void()>& step)
    {
        if (busy)
            return false;
        busy = true;
        struct Clear {
            bool& flag;
            ~Clear() { flag = false; }
        } clear{busy};
        step();
        return true;
    }

    // Runs a command that changes the printer or its settings (Properties,
    // Page Setup) only between steps; false when it arrived inside one. The
    // steps go on while the command's dialog is open: a paused printer still
    // ends its document when the time-out passes.
    bool RunBetweenSteps(const std::function<void()>& command) const
    {
        if (busy)
            return false;
        command();
        return true;
    }

    bool Busy() const { return busy; }

private:
    bool busy = false;
};
