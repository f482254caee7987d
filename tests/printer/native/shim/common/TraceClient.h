// The two trace calls the SCS engine makes, for its native sanitizer build;
// ScsSanitizedMain.cpp formats every line so that the arguments are checked.
#pragma once

int TracePrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
int TraceEnabled();
