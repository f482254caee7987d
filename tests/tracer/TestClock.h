#pragma once
// A local time of the tests' choosing, for clocks pinned in the tests.
#include <windows.h>

inline SYSTEMTIME LocalTimeOf(WORD hour, WORD minute, WORD second, WORD milliseconds)
{
    SYSTEMTIME t = {};
    t.wHour = hour;
    t.wMinute = minute;
    t.wSecond = second;
    t.wMilliseconds = milliseconds;
    return t;
}
