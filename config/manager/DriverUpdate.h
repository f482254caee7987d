#pragma once

#include "platform/gantrell/Gantrell.h"

// The session server rescans its drivers when an update ends: a change to
// the installed drivers is bracketed by one, whatever happens inside it.
class DriverUpdate {
public:
    DriverUpdate() { GantrellBeginDriverUpdate(); }
    ~DriverUpdate() { GantrellEndDriverUpdate(); }
    DriverUpdate(const DriverUpdate&) = delete;
    DriverUpdate& operator=(const DriverUpdate&) = delete;
};
