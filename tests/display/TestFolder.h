// A scratch folder beside the test program, removed with everything in it.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    // Full path of a file in the folder.
    std::string File(const char* name) const;
    const std::string& Path() const { return m_path; }
    // Names of the files in the folder, sorted.
    std::vector<std::string> Files() const;

private:
    std::string m_path;
};

void WriteTextFile(const std::string& path, const std::string& text);
std::string ReadTextFile(const std::string& path);

// "key=value" lines of a section, and the section names, in file order.
std::vector<std::string> ProfileSectionLines(const std::string& path, const char* section);
std::vector<std::string> ProfileSectionNames(const std::string& path);
