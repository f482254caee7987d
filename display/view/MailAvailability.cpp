/*
 * Decides whether mail can be offered: the MAPI entry in the MAIL section of the Windows profile
 * must be nonzero, and MAPI32.DLL must exist as a file in the program, system or Windows
 * directory. The directory helpers return an empty string on failure, which FileIn takes as not
 * found, so a failed lookup moves on to the next directory.
 */
#include "display/view/MailAvailability.h"

#include <windows.h>

#include <string>

namespace {

bool FileIn(std::string dir, const char* name)
{
    if (dir.empty())
        return false;
    if (dir.back() != '\\' && dir.back() != '/')
        dir += '\\';
    const DWORD attributes = GetFileAttributesA((dir + name).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string ProgramDirectory()
{
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    // A result of MAX_PATH means the path was cut short, so it is refused.
    if (n == 0 || n >= MAX_PATH)
        return {};
    std::string dir(path, n);
    const auto slash = dir.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : dir.substr(0, slash);
}

std::string SystemDirectory()
{
    char path[MAX_PATH];
    const UINT n = GetSystemDirectoryA(path, MAX_PATH);
    return n && n < MAX_PATH ? std::string(path, n) : std::string();
}

std::string WindowsDirectory()
{
    char path[MAX_PATH];
    const UINT n = GetWindowsDirectoryA(path, MAX_PATH);
    return n && n < MAX_PATH ? std::string(path, n) : std::string();
}

}  // namespace

bool LibraryFoundWhereLoaded(const char* name)
{
    return FileIn(ProgramDirectory(), name) || FileIn(SystemDirectory(), name) || FileIn(WindowsDirectory(), name);
}

bool MailAvailable()
{
    return GetProfileIntA("MAIL", "MAPI", 0) != 0 && LibraryFoundWhereLoaded("MAPI32.DLL");
}
