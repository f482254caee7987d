/*
 * Collects matching file names through the Win32 find functions and sorts them afterwards, since
 * the order of the search is not guaranteed.
 */
#include "platform/gantrell/DirectoryFiles.h"

#include <windows.h>

#include <algorithm>

std::vector<std::string> DirectoryFiles(const std::string& dir, const char* pattern)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    // The pattern is appended directly, so dir must end in a separator. A failed search gives an
    // empty list.
    HANDLE find = FindFirstFileA((dir + pattern).c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                names.push_back(found.cFileName);
        } while (FindNextFileA(find, &found));
        FindClose(find);
    }
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) < 0; });
    return names;
}
