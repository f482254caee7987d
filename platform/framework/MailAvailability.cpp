/*
 * Looks a library up as a file on disk, without loading it, and combines that with the user's mail
 * setting. An empty string means failure at every step, so a directory that cannot be read is
 * passed over and the next one is tried.
 */
#include "platform/framework/MailAvailability.h"

#include <windows.h>

#include <string>

namespace {

// The file's full path when it is in dir, else empty.
std::string FileIn(std::string dir, const char* name)
{
    if (dir.empty())
        return {};
    if (dir.back() != '\\' && dir.back() != '/')
        dir += '\\';
    const std::string path = dir + name;
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) ? path : std::string();
}

std::string ProgramDirectory()
{
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    // A path that does not fit is cut and reported as MAX_PATH, so that count is a failure too.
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
    // For a short buffer the call returns the size needed, not a copied length.
    return n && n < MAX_PATH ? std::string(path, n) : std::string();
}

std::string WindowsDirectory()
{
    char path[MAX_PATH];
    const UINT n = GetWindowsDirectoryA(path, MAX_PATH);
    return n && n < MAX_PATH ? std::string(path, n) : std::string();
}

}  // namespace

std::string LibraryPathWhereLoaded(const char* name)
{
    for (const std::string& dir : {ProgramDirectory(), SystemDirectory(), WindowsDirectory()}) {
        std::string path = FileIn(dir, name);
        if (!path.empty())
            return path;
    }
    return {};
}

bool LibraryFoundWhereLoaded(const char* name)
{
    return !LibraryPathWhereLoaded(name).empty();
}

bool MailAvailable()
{
    // The directories are searched only if the setting is nonzero.
    return GetProfileIntA("MAIL", "MAPI", 0) != 0 && LibraryFoundWhereLoaded("MAPI32.DLL");
}
