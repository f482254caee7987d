#pragma once
// Turns a WM_COPYDATA payload from another process into a trace line for the
// viewer, or refuses it. Nothing of the payload is trusted: kind, size and
// pointer are checked first, and the text is read within its field.
#include <windows.h>

#include <cstdint>

struct ReceivedTraceLine
{
    int32_t origin = 0;
    char text[257] = {}; // the record's text, always terminated here
};

// TRUE for a trace line (command 1) to the viewer (destination 0) or to
// every program (-1); anything else is not for the viewer.
bool TakeTraceLine(const COPYDATASTRUCT* data, ReceivedTraceLine& line);
