/*
 * Keeps a path as one lower-case text and as drive, directory, name and extension, and converts
 * between the two. Every setter ends in SetPath, which tidies the text with Normalize and then
 * cuts it up with Split. MakePath goes the other way: it joins the edited parts and then runs the
 * same two steps. A caller that edits a part must call MakePath before the whole path shows the
 * change.
 */
#include "common/PathName.h"

#include <commdlg.h>

#include <cstring>

#include "common/ResourceString.h"

namespace {

// The part of a path that ".." and "." may never remove: "x:" of a drive
// path, "\\server\share" of a network path.
size_t ProtectedRootLength(const std::string& path)
{
    // For "\\srv\share\dir" the server ends at index 5 and the share at 11, so the first 11
    // characters are protected. A network path with no further backslash is protected whole.
    if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\') {
        size_t server = path.find('\\', 2);
        if (server == std::string::npos)
            return path.size();
        size_t share = path.find('\\', server + 1);
        return share == std::string::npos ? path.size() : share;
    }
    if (path.size() >= 2 && path[1] == ':')
        return 2;
    return 0;
}

// The text at p starts a whole path component that lies below the root.
bool StartsComponentBelowRoot(const std::string& path, size_t p)
{
    // The backslash before p may be the one that ends the root but not one inside it: in "c:\.\x"
    // the "." at 3 qualifies.
    return p > 0 && path[p - 1] == '\\' && p - 1 >= ProtectedRootLength(path);
}

bool IsNetworkPath(const std::string& path)
{
    return path.size() >= 2 && path[0] == '\\' && path[1] == '\\';
}

std::string CurrentDirectory()
{
    char buffer[MAX_PATH] = {};
    DWORD n = GetCurrentDirectoryA(259, buffer);
    // A result at or above the size passed is the size needed, not a length, so it counts as
    // failure and gives an empty text.
    if (n == 0 || n >= 259)
        return std::string();
    return LowerAnsi(std::string(buffer, n));
}

} // namespace

std::string LowerAnsi(std::string text)
{
    if (!text.empty())
        CharLowerBuffA(&text[0], static_cast<DWORD>(text.size()));
    return text;
}

CPathName::CPathName() : m_chDrive(' ') {}

CPathName::CPathName(const std::string& path) : m_chDrive(' ')
{
    SetPath(path);
}

CPathName::CPathName(const char* path) : m_chDrive(' ')
{
    SetPath(path);
}

void CPathName::SetPath(const char* path)
{
    SetPath(std::string(path ? path : ""));
}

void CPathName::SetPath(const std::string& path)
{
    m_strPath = path;
    m_chDrive = ' ';
    m_strDir.clear();
    m_strName.clear();
    m_strExt.clear();
    // Normalize runs first, so that the parts are cut from the collapsed text.
    Normalize();
    Split();
}

void CPathName::SetFromModule(HMODULE module)
{
    char buffer[MAX_PATH] = {};
    DWORD n = GetModuleFileNameA(module, buffer, MAX_PATH);
    // A result of MAX_PATH means the name was cut; an empty path is set instead of a wrong one.
    // Split then leaves the name empty and the drive and directory those of the current directory.
    SetPath(std::string(buffer, n < MAX_PATH ? n : 0));
}

void CPathName::SetToCurrentDir()
{
    char buffer[MAX_PATH] = {};
    DWORD n = GetCurrentDirectoryA(258, buffer);
    std::string dir(buffer, n < 258 ? n : 0);
    // A trailing backslash makes the path name the directory itself.
    if (!dir.empty() && dir.back() != '\\')
        dir += '\\';
    SetPath(LowerAnsi(dir));
}

void CPathName::SetToWindowsDir()
{
    char buffer[MAX_PATH] = {};
    UINT n = GetWindowsDirectoryA(buffer, MAX_PATH);
    std::string dir(buffer, n < MAX_PATH ? n : 0);
    if (!dir.empty() && dir.back() != '\\')
        dir += '\\';
    SetPath(dir);
}

std::string CPathName::GetShortPath() const
{
    char buffer[MAX_PATH] = {};
    DWORD n = GetShortPathNameA(m_strPath.c_str(), buffer, MAX_PATH);
    // Windows gives no short form for a file that does not exist; the stored path serves instead.
    if (n == 0 || n >= MAX_PATH)
        return m_strPath;
    return std::string(buffer, n);
}

// The stored directory may or may not end in a backslash, so both cases are evened out here. Drive
// c with "\a" gives "c:\a\" or "c:\a"; the root "\" without its trailing backslash gives just
// "c:".
std::string CPathName::GetDriveDir(BOOL trailingBackslash, BOOL withDrive) const
{
    std::string out;
    if (withDrive && m_chDrive != ' ') {
        out += m_chDrive;
        out += ':';
    }
    std::string dir = m_strDir;
    if (trailingBackslash) {
        if (!dir.empty() && dir.back() != '\\')
            dir += '\\';
    } else if (!dir.empty() && dir.back() == '\\') {
        dir.pop_back();
    }
    return out + dir;
}

std::string CPathName::GetNameExt(BOOL withExtension) const
{
    if (withExtension && !m_strExt.empty())
        return m_strName + "." + m_strExt;
    return m_strName;
}

// Drive c, directory "\a", name "b" and extension "txt" become "c:\a\b.txt". A network directory
// gets no drive in front, and an extension without a name is left out.
void CPathName::MakePath()
{
    std::string full;
    if (!IsNetworkPath(m_strDir) && m_chDrive != ' ') {
        full += m_chDrive;
        full += ':';
    }
    full += m_strDir;
    if (!m_strDir.empty() && (full.empty() || full.back() != '\\'))
        full += '\\';
    full += m_strName;
    if (!m_strName.empty() && !m_strExt.empty())
        full += "." + m_strExt;
    m_strPath = LowerAnsi(full);
    Normalize();
    Split();
}

BOOL CPathName::Normalize()
{
    if (CollapseParentRefs())
        return TRUE;
    return CollapseCurrentRefs();
}

// Removes a component together with the ".." after it. In "c:\a\b\..\x" the ".." is at 7 and the
// backslash before "b" at 4; the text up to 4 joined to the text from 9 gives "c:\a\x".
BOOL CPathName::CollapseParentRefs()
{
    BOOL changed = FALSE;
    size_t from = 0;
    for (;;) {
        size_t p = m_strPath.find("..\\", from);
        if (p == std::string::npos)
            break;
        // Moves past this match first, so a ".." that has to stay cannot be found again without
        // end.
        from = p + 1;
        // Only a whole ".." component below the root goes up a level.
        if (!StartsComponentBelowRoot(m_strPath, p))
            continue;
        std::string before = m_strPath.substr(0, p - 1);
        size_t last = before.rfind('\\');
        // With no component left between the root and the "..", it stays: "c:\..\x" is unchanged.
        if (last == std::string::npos || last < ProtectedRootLength(m_strPath))
            continue;
        std::string parent = before.substr(last + 1);
        // A ".." that was kept is no folder name, so the next ".." cannot cancel it.
        if (parent == ".." || parent == ".")
            continue;
        m_strPath = before.substr(0, last) + m_strPath.substr(p + 2);
        // The search resumes at the join, where the next ".." of a chain such as "..\..\" now
        // stands.
        from = last;
        changed = TRUE;
    }
    return changed;
}

BOOL CPathName::CollapseCurrentRefs()
{
    BOOL changed = FALSE;
    size_t from = 0;
    for (;;) {
        size_t p = m_strPath.find(".\\", from);
        if (p == std::string::npos)
            break;
        // A "." component only: "..\x" and "name.\x" stay as they are.
        if (!StartsComponentBelowRoot(m_strPath, p)) {
            from = p + 1;
            continue;
        }
        m_strPath.erase(p, 2);
        // The text has moved up, so a second ".\" in a row begins at the same place.
        from = p;
        changed = TRUE;
    }
    return changed;
}

// Starts from the current drive and directory and overwrites what the path itself gives. With
// "c:\work" current, "x.txt" gets drive c and directory "\work", while m_strPath stays "x.txt".
void CPathName::Split()
{
    std::string cur = CurrentDirectory();
    m_strPath = LowerAnsi(m_strPath);
    m_chDrive = cur.empty() ? ' ' : cur[0];
    m_strDir = cur.size() > 2 ? cur.substr(2) : std::string();
    m_strName.clear();
    m_strExt.clear();

    const std::string& path = m_strPath;
    bool splitDir = false;
    if (path.find(':') == std::string::npos && path.find('\\') == std::string::npos) {
        m_strName = path;
    } else if (path.size() > 2 && path[1] == ':') {
        m_chDrive = path[0];
        if (path[2] == '\\') {
            m_strDir = path.substr(2);
            splitDir = true;
        } else {
            m_strName = path.substr(2);
        }
    } else {
        m_strDir = path;
        splitDir = true;
        // A network path has no drive of its own.
        if (IsNetworkPath(path))
            m_chDrive = ' ';
    }

    if (splitDir) {
        size_t last = m_strDir.rfind('\\');
        if (last == std::string::npos) {
            m_strName = m_strDir;
            m_strDir.clear();
        } else if (last + 1 < m_strDir.size()) {
            // "\a\b.txt" becomes directory "\a" and name "b.txt", and "\b.txt" keeps "\" as its
            // directory. A text that ends in a backslash is all directory and keeps that
            // backslash.
            m_strName = m_strDir.substr(last + 1);
            m_strDir = last == 0 ? std::string("\\") : m_strDir.substr(0, last);
        }
    }

    // Only the last dot counts: "a.tar.gz" gives "a.tar" and "gz". The directory is already cut
    // off, so a dot in a folder name does no harm.
    size_t dot = m_strName.rfind('.');
    if (dot != std::string::npos) {
        m_strExt = m_strName.substr(dot + 1);
        m_strName.erase(dot);
    }
}

BOOL CPathName::Browse(BOOL open, UINT titleId, UINT filterNameId, UINT filterPatternId,
                       const char* defaultExtension)
{
    std::string title = LoadResourceString(titleId);
    // The framework's "All Files (*.*)"; the filter list ends at an empty name.
    std::string all = LoadResourceString(61442);
    if (all.empty())
        all = "All Files (*.*)";
    std::string filter = LoadResourceString(filterNameId);
    // The dialog wants pairs of name and pattern, each ended by a zero. The zeros are added as
    // single characters because appending a literal stops at its first zero.
    filter += '\0';
    filter += LoadResourceString(filterPatternId);
    filter += '\0';
    filter += all;
    filter += '\0';
    filter += "*.*";
    filter += '\0';
    filter += '\0';

    // The buffer carries the starting path in and the chosen file out. It is zeroed and one byte
    // is held back, so a long path is cut but still terminated.
    char file[MAX_PATH] = {};
    std::strncpy(file, m_strPath.c_str(), MAX_PATH - 1);

    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = GetActiveWindow();
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
    ofn.lpstrDefExt = defaultExtension;
    ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT |
                (open ? OFN_FILEMUSTEXIST : OFN_PATHMUSTEXIST);
    BOOL ok = open ? GetOpenFileNameA(&ofn) : GetSaveFileNameA(&ofn);
    // Cancel and a dialog error both end here, with the path unchanged.
    if (!ok)
        return FALSE;
    SetPath(file);
    return TRUE;
}
