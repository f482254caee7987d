// The call log of the API server stand-ins: one line per message or call,
// appended to the file that QRAPI_LOG names (nothing without it).
#pragma once
#include <windows.h>

void ApiServerLog(const char* format, ...);
