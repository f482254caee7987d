#pragma once
// The language libraries of both emulators: resources only, loaded as data
// from the program's own folder, and used only when their version fits the
// program: both versions agree up to their last dot ("4.0.4.9" fits
// "4.0.4.1").
#include <windows.h>

#include <string>

// The text before the last dot; the whole text when it has no dot or the
// dot is its first character.
std::string CutAtLastDot(const std::string& version);

bool LanguageVersionMatches(const std::string& libraryVersion, const std::string& programVersion);

enum class LanguageLoad { Loaded, Missing, Corrupt, WrongVersion };

// Loads the library at path as a data file (none of its code runs) and
// reads its version string versionId (at most 99 characters). Only Loaded
// hands the library to *library; every other result frees it. Traces the
// try and both versions.
LanguageLoad LoadLanguageLibrary(const std::string& path, const char* programVersion, UINT versionId,
                                 HINSTANCE* library);
