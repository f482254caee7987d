// A file or directory path kept whole (lower case) and split into drive,
// directory, file name and extension.
#pragma once

#include <windows.h>

#include <string>

class CPathName
{
public:
    CPathName();
    CPathName(const std::string& path);
    CPathName(const char* path);

    void SetPath(const std::string& path);
    void SetPath(const char* path);
    void SetFromModule(HMODULE module);
    void SetToCurrentDir();
    void SetToWindowsDir();

    std::string GetPath() const { return m_strPath; }
    std::string GetShortPath() const;
    std::string GetDriveDir(BOOL trailingBackslash, BOOL withDrive) const;
    std::string GetNameExt(BOOL withExtension) const;

    // Rebuilds the full path after a caller changed the parts.
    void MakePath();

    // The common file dialog, starting at the current path; TRUE and the
    // chosen file as the path on OK. A typed name without an extension gets
    // `defaultExtension` (without the dot) before the dialog asks whether to
    // overwrite it.
    BOOL Browse(BOOL open, UINT titleId, UINT filterNameId, UINT filterPatternId,
                const char* defaultExtension = nullptr);

    BOOL Normalize();
    BOOL CollapseParentRefs();
    BOOL CollapseCurrentRefs();

    // The parts, public for the callers that edit them and then MakePath.
    std::string m_strPath;  // lower case
    char m_chDrive;         // ' ' when none (also for a network path)
    std::string m_strDir;   // from the root backslash on, without the drive
    std::string m_strName;  // without extension
    std::string m_strExt;   // without the dot

private:
    void Split();
};

// Lower-cases a text in the ANSI code page.
std::string LowerAnsi(std::string text);
