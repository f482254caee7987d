/*
 * Loads a resource library as data and hands it over only if its version string fits the
 * program's.
 */
#include "common/LanguageVersion.h"

#include "common/TraceClient.h"
#include "platform/win32/Handles.h"

std::string CutAtLastDot(const std::string& version)
{
    const std::string::size_type dot = version.rfind('.');
    // A leading dot is not cut at: ".5" and ".7" would otherwise both become empty and match.
    if (dot == std::string::npos || dot == 0)
        return version;
    return version.substr(0, dot);
}

bool LanguageVersionMatches(const std::string& libraryVersion, const std::string& programVersion)
{
    return CutAtLastDot(libraryVersion) == CutAtLastDot(programVersion);
}

LanguageLoad LoadLanguageLibrary(const std::string& path, const char* programVersion, UINT versionId,
                                 HINSTANCE* library)
{
    *library = nullptr;
    TracePrintf("Try Language DLL: %s\n", path.c_str());
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return LanguageLoad::Missing;
    // The handle object frees the library on each early return below; only Release() lets it
    // outlive the function.
    ModuleHandle loaded(LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    if (!loaded)
        return LanguageLoad::Corrupt;
    char version[100] = {};
    // A missing or empty version string counts as corrupt.
    if (LoadStringA(loaded.Get(), versionId, version, sizeof version) <= 0)
        return LanguageLoad::Corrupt;
    TracePrintf("Language Version: %s, EXE Version: %s\n", CutAtLastDot(version).c_str(),
                CutAtLastDot(programVersion).c_str());
    if (!LanguageVersionMatches(version, programVersion))
        return LanguageLoad::WrongVersion;
    *library = loaded.Release();
    return LanguageLoad::Loaded;
}
