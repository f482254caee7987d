/*
 * Starts another program with one quoted argument and takes a file name back out of a command
 * line. LaunchProgram gets its command line from QuotedCommand; CommandLineFile undoes that
 * quoting for a line that holds just the argument.
 */
#include "display/app/ProgramLaunch.h"

#include "platform/win32/Handles.h"

#include <vector>

std::string QuotedCommand(const std::string& program, const std::string& argument)
{
    std::string command = "\"" + program + "\"";
    if (!argument.empty())
        command += " \"" + argument + "\"";
    return command;
}

std::string CommandLineFile(const char* commandLine)
{
    std::string line = commandLine ? commandLine : "";
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    const auto last = line.find_last_not_of(" \t");
    line = line.substr(first, last - first + 1);
    // Text after the closing quote is dropped: "C:\my a.x" /p gives C:\my a.x. Without a closing
    // quote, all after the opening one counts as the name.
    if (line[0] == '"') {
        const auto close = line.find('"', 1);
        return close == std::string::npos ? line.substr(1) : line.substr(1, close - 1);
    }
    return line;
}

BOOL LaunchProgram(const std::string& program, const std::string& argument, const std::string& directory,
                   DWORD* error)
{
    std::string command = QuotedCommand(program, argument);
    // CreateProcessA takes its command line as a non-const pointer, so it gets a writable,
    // terminated copy.
    std::vector<char> buffer(command.begin(), command.end());
    buffer.push_back('\0');
    STARTUPINFOA startup = {sizeof startup};
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION info = {};
    if (!CreateProcessA(program.c_str(), buffer.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        directory.empty() ? nullptr : directory.c_str(), &startup, &info)) {
        if (error)
            *error = GetLastError();
        return FALSE;
    }
    KernelHandle thread(info.hThread);
    KernelHandle process(info.hProcess);
    return TRUE;
}
