#pragma once
// The trace file (.QZT): a text file with CR LF line ends, a version line
// first, then one "tag, text" line per trace line. It is opened and closed
// for every line so that it is complete on disk at every moment.
// Each function gives the Win32 error code of the step that failed, 0 on success.
#include <windows.h>

#include <string>

extern const char kTraceFileVersionLine[];

// "tag, text" and the line end, as stored.
std::string FormatTraceFileLine(const char* tag, const std::string& text);

// Removes the file; a missing file is no error.
DWORD DeleteTraceFile(const std::string& path);
// Creates (or empties) the file and writes the version line.
DWORD CreateTraceFile(const std::string& path);
// Appends one line to an existing file; never creates one.
DWORD AppendTraceFileLine(const std::string& path, const char* tag, const std::string& text);
// Checks that the file can be written to, creating it when missing and
// keeping what it holds.
DWORD OpenTraceFileForAppend(const std::string& path);
// Moves the file to a new name; fails when the new name exists.
DWORD MoveTraceFile(const std::string& from, const std::string& to);
