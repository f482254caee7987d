// Scratch folders and whole-file reads and writes for the tests.
#include "TestFolder.h"
#include <algorithm>
#include <atomic>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <gtest/gtest.h>

// Gives each test its own folder under the current directory, named from the process id and a
// running counter so that parallel runs and several folders in one run don't collide. The
// destructor empties the folder through Files and File, then removes it. The free functions write
// and read whole files byte for byte and list profile sections through the Windows profile calls.
TestFolder::TestFolder()
{
    static std::atomic<int> counter{0};
    char current[MAX_PATH];
    GetCurrentDirectoryA(sizeof current, current);
    char name[64];
    std::snprintf(name, sizeof name, "\\scratch_%lu_%d", GetCurrentProcessId(), ++counter);
    m_path = std::string(current) + name;
    CreateDirectoryA(m_path.c_str(), nullptr);
}

TestFolder::~TestFolder()
{
    for (const std::string& name : Files()) {
        std::string path = File(name.c_str());
        // DeleteFileA refuses a read-only file, and a test may have left one behind.
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path.c_str());
    }
    // Works on an empty folder only, so tests must not create subfolders: Files skips directories.
    RemoveDirectoryA(m_path.c_str());
}

std::string TestFolder::File(const char* name) const
{
    return m_path + "\\" + name;
}

std::vector<std::string> TestFolder::Files() const
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((m_path + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    // The search order depends on the file system; sorting lets tests compare the list directly.
    std::sort(names.begin(), names.end());
    return names;
}

void WriteTextFile(const std::string& path, const std::string& text)
{
    // Binary mode keeps "\r\n" as written; text mode would turn it into "\r\r\n".
    std::ofstream out(path, std::ios::binary);
    out << text;
    // A failed ASSERT leaves this function only; the calling test goes on.
    ASSERT_TRUE(out.good()) << path;
}

std::string ReadTextFile(const std::string& path)
{
    // A file that can't be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

namespace {

std::vector<std::string> ZeroSeparatedList(const std::vector<char>& buffer, DWORD length)
{
    std::vector<std::string> items;
    // Items end with a zero and the list with an empty item. "a=1", zero, "b=2", zero gives length
    // 8 and two items; the length check also ends the loop when nothing was copied.
    for (const char* p = buffer.data(); p < buffer.data() + length && *p; p += strlen(p) + 1)
        items.push_back(p);
    return items;
}

}  // namespace

std::vector<std::string> ProfileSectionLines(const std::string& path, const char* section)
{
    std::vector<char> buffer(65536);
    DWORD length = GetPrivateProfileSectionA(section, buffer.data(), static_cast<DWORD>(buffer.size()),
                                             path.c_str());
    return ZeroSeparatedList(buffer, length);
}

std::vector<std::string> ProfileSectionNames(const std::string& path)
{
    std::vector<char> buffer(8192);
    DWORD length = GetPrivateProfileSectionNamesA(buffer.data(), static_cast<DWORD>(buffer.size()), path.c_str());
    return ZeroSeparatedList(buffer, length);
}
