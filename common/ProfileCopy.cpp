// Copy-and-replace writes of profile files.
#include "common/ProfileCopy.h"
#include "common/ProfileValues.h"

namespace {

// The copy is made in the target's own folder so that the final move stays on one volume.
// "c:\a\b.ini" gives "c:\a", and a bare "b.ini" gives ".".
std::string FolderOf(const std::string& path)
{
    std::string::size_type slash = path.find_last_of("\\/");
    if (slash == std::string::npos)
        return ".";
    if (slash == 2 && path[1] == ':')
        return path.substr(0, 3);  // keep the root of "c:\x"
    return path.substr(0, slash);
}

// Keeps a failure from being stored as ERROR_SUCCESS when the last error is zero.
DWORD ErrorOr(DWORD error, DWORD fallback)
{
    return error != ERROR_SUCCESS ? error : fallback;
}

}  // namespace

ProfileCopy::ProfileCopy(const char* target)
    : m_target(FullProfilePath(target))
{
    DWORD attributes = GetFileAttributesA(m_target.c_str());
    bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) {
        // Replacing would bypass the protection the original asks for.
        m_error = ERROR_ACCESS_DENIED;
        return;
    }
    char copy[MAX_PATH];
    // With 0 as the number, Windows picks a free name and creates the file, so a missing target
    // starts from an empty copy.
    if (GetTempFileNameA(FolderOf(m_target).c_str(), "qzw", 0, copy) == 0) {
        m_error = ErrorOr(GetLastError(), ERROR_CANNOT_MAKE);
        return;
    }
    // Set before the copying, so that the destructor also deletes the temporary file when
    // CopyFileA fails.
    m_copy = copy;
    if (exists && !CopyFileA(m_target.c_str(), m_copy.c_str(), FALSE)) {
        m_error = ErrorOr(GetLastError(), ERROR_CANNOT_MAKE);
        return;
    }
}

ProfileCopy::~ProfileCopy()
{
    if (!m_committed && !m_copy.empty()) {
        // DeleteFileA refuses a read-only file, so the attributes are reset first.
        SetFileAttributesA(m_copy.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(m_copy.c_str());
    }
}

// Changes only the copy; the target keeps its old content until Commit.
bool ProfileCopy::Write(const char* section, const char* key, const char* value)
{
    if (!Ok())
        return false;
    if (!WritePrivateProfileStringA(section, key, value, m_copy.c_str())) {
        Fail(GetLastError());
        return false;
    }
    return true;
}

bool ProfileCopy::WriteStruct(const char* section, const char* key, const void* data, UINT size)
{
    if (!Ok())
        return false;
    if (!WritePrivateProfileStructA(section, key, const_cast<void*>(data), size, m_copy.c_str())) {
        Fail(GetLastError());
        return false;
    }
    return true;
}

void ProfileCopy::Fail(DWORD error)
{
    // The first error stays; later ones do not replace it.
    if (Ok())
        m_error = ErrorOr(error, ERROR_WRITE_FAULT);
}

bool ProfileCopy::Commit()
{
    if (!Ok())
        return false;
    // Let a profile cache give up the copy before it is moved.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, m_copy.c_str());
    // A failed move leaves m_committed false, and the destructor then removes the copy.
    if (!MoveFileExA(m_copy.c_str(), m_target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        Fail(GetLastError());
        return false;
    }
    m_committed = true;
    return true;
}
