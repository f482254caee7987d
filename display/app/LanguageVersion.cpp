/*
 * Cuts both version strings at their last dot and compares what is left, so only the final part
 * may differ.
 */
#include "display/app/LanguageVersion.h"

std::string CutAtLastDot(const std::string& version)
{
    const std::string::size_type dot = version.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return version;
    return version.substr(0, dot);
}

bool LanguageVersionMatches(const std::string& libraryVersion, const std::string& programVersion)
{
    return CutAtLastDot(libraryVersion) == CutAtLastDot(programVersion);
}
