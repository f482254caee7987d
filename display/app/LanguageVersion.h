#pragma once
// The version rule of the language libraries: a library fits the program
// when both versions agree up to their last dot ("4.0.4.9" fits "4.0.4.1").
#include <string>

// The text before the last dot; the whole text when it has no dot or the
// dot is its first character.
std::string CutAtLastDot(const std::string& version);

bool LanguageVersionMatches(const std::string& libraryVersion, const std::string& programVersion);
