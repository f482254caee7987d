#pragma once
// Starting the programs the display emulator runs on the user's command:
// itself or the printer emulator from the program's folder, Notepad from
// the system folder. Every path is quoted, so blanks in it cannot make
// another program or other arguments of it.
#include <windows.h>

#include <string>

// "\"program\" \"argument\"" (no argument part when the argument is empty).
std::string QuotedCommand(const std::string& program, const std::string& argument);

// The session file of a command line: the whole line without surrounding
// blanks, or what lies inside its quotes when it is quoted.
std::string CommandLineFile(const char* commandLine);

// CreateProcess of the program with the argument, in `directory`; FALSE
// when it could not start (the error in *error).
BOOL LaunchProgram(const std::string& program, const std::string& argument, const std::string& directory,
                   DWORD* error = nullptr);
