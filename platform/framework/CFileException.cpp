/*
 * Turns system error codes and C run-time errno values into the framework's cause codes, and
 * throws them as CFileException objects. System codes go through a table and errno values through
 * a switch; in both, a value that is not listed becomes generic. The exception keeps the original
 * number beside the cause: the cause lets callers branch and gives what() its text, while
 * GetErrorMessage works from the number alone.
 */
#include "platform/framework/CFileException.h"

#include <cerrno>

namespace {

// One row of the lookup table. Several system errors may share a cause, but a system error should
// have one row, since the search stops at the first match.
struct OsErrorCause {
    LONG osError;
    int cause;
};

// System error codes grouped by what went wrong from the user's side.
const OsErrorCause kOsErrorCauses[] = {
    {NO_ERROR, CFileException::none},
    {ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
    {ERROR_PATH_NOT_FOUND, CFileException::badPath},
    {ERROR_INVALID_DRIVE, CFileException::badPath},
    {ERROR_BAD_NETPATH, CFileException::badPath},
    {ERROR_BAD_NET_NAME, CFileException::badPath},
    {ERROR_INVALID_NAME, CFileException::badPath},
    {ERROR_BAD_PATHNAME, CFileException::badPath},
    {ERROR_FILENAME_EXCED_RANGE, CFileException::badPath},
    {ERROR_DIRECTORY, CFileException::badPath},
    {ERROR_TOO_MANY_OPEN_FILES, CFileException::tooManyOpenFiles},
    {ERROR_SHARING_BUFFER_EXCEEDED, CFileException::tooManyOpenFiles},
    {ERROR_ACCESS_DENIED, CFileException::accessDenied},
    {ERROR_WRITE_PROTECT, CFileException::accessDenied},
    {ERROR_NETWORK_ACCESS_DENIED, CFileException::accessDenied},
    {ERROR_FILE_EXISTS, CFileException::accessDenied},
    {ERROR_ALREADY_EXISTS, CFileException::accessDenied},
    {ERROR_INVALID_HANDLE, CFileException::invalidFile},
    {ERROR_INVALID_TARGET_HANDLE, CFileException::invalidFile},
    {ERROR_DIRECT_ACCESS_HANDLE, CFileException::invalidFile},
    {ERROR_CURRENT_DIRECTORY, CFileException::removeCurrentDir},
    {ERROR_CANNOT_MAKE, CFileException::directoryFull},
    {ERROR_SEEK, CFileException::badSeek},
    {ERROR_NEGATIVE_SEEK, CFileException::badSeek},
    {ERROR_SEEK_ON_DEVICE, CFileException::badSeek},
    {ERROR_BAD_UNIT, CFileException::hardIO},
    {ERROR_NOT_READY, CFileException::hardIO},
    {ERROR_CRC, CFileException::hardIO},
    {ERROR_SECTOR_NOT_FOUND, CFileException::hardIO},
    {ERROR_WRITE_FAULT, CFileException::hardIO},
    {ERROR_READ_FAULT, CFileException::hardIO},
    {ERROR_GEN_FAILURE, CFileException::hardIO},
    {ERROR_WRONG_DISK, CFileException::hardIO},
    {ERROR_IO_DEVICE, CFileException::hardIO},
    {ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
    {ERROR_LOCK_VIOLATION, CFileException::lockViolation},
    {ERROR_DRIVE_LOCKED, CFileException::lockViolation},
    {ERROR_LOCK_FAILED, CFileException::lockViolation},
    {ERROR_NOT_LOCKED, CFileException::lockViolation},
    {ERROR_HANDLE_DISK_FULL, CFileException::diskFull},
    {ERROR_DISK_FULL, CFileException::diskFull},
    {ERROR_HANDLE_EOF, CFileException::endOfFile},
};

// Indexed by cause, so the order must match the enum in the header: diskFull is 13 and
// kCauseNames[13] is "diskFull". A new cause needs its name at the same place here.
const char* const kCauseNames[] = {
    "none", "generic", "fileNotFound", "badPath", "tooManyOpenFiles", "accessDenied",
    "invalidFile", "removeCurrentDir", "directoryFull", "badSeek", "hardIO",
    "sharingViolation", "lockViolation", "diskFull", "endOfFile",
};

}  // namespace

CFileException::CFileException(int cause, LONG osError, LPCSTR fileName)
    : m_cause(cause), m_lOsError(osError), m_strFileName(fileName)
{
}

// NO_ERROR has a row of its own and gives none, so success is not mistaken for generic.
// ERROR_BAD_NETPATH, for example, gives badPath.
int CFileException::OsErrorToException(LONG osError)
{
    for (const OsErrorCause& row : kOsErrorCauses) {
        if (row.osError == osError)
            return row.cause;
    }
    return generic;
}

// Kept apart from the system codes because the same number means different things in the two sets:
// 2 is ENOENT as well as ERROR_FILE_NOT_FOUND, but 13 is EACCES here and ERROR_INVALID_DATA there.
int CFileException::ErrnoToException(int error)
{
    switch (error) {
    case 0: return none;
    case EPERM:
    case EACCES:
    case EEXIST: return accessDenied;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EBADF: return invalidFile;
    case ENOSPC: return diskFull;
    case ESPIPE: return badSeek;
    case EIO: return hardIO;
    case EDEADLK: return lockViolation;
    default: return generic;
    }
}

void CFileException::ThrowOsError(LONG osError, LPCSTR fileName)
{
    throw CFileException(OsErrorToException(osError), osError, fileName);
}

void CFileException::ThrowErrno(int error, LPCSTR fileName)
{
    throw CFileException(ErrnoToException(error), error, fileName);
}

// FALSE means there is no text to show. A usable buffer is still left as an empty string then,
// unlike in the base class, which always has a text.
BOOL CFileException::GetErrorMessage(LPSTR error, UINT maxError, PUINT helpContext) const
{
    if (helpContext)
        *helpContext = 0;
    if (!error || !maxError)
        return FALSE;
    error[0] = '\0';
    // The constructor's default of -1 and NO_ERROR both carry no system error to describe.
    if (m_lOsError <= 0)
        return FALSE;
    // No arguments are passed for placeholders such as %1 in the system's texts, so inserts must
    // be ignored. A text longer than the buffer makes the call return 0, hence FALSE.
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                        static_cast<DWORD>(m_lOsError), 0, error, maxError, nullptr);
    return length != 0;
}

const char* CFileException::what() const noexcept
{
    // m_cause is a public int that can hold a number outside the enum; the range check keeps the
    // table index valid.
    if (m_cause >= none && m_cause <= endOfFile)
        return kCauseNames[m_cause];
    return "file exception";
}

// The cause is taken as given and not derived from osError, so a caller can throw a cause that has
// no system error.
void AfxThrowFileException(int cause, LONG osError, LPCSTR fileName)
{
    throw CFileException(cause, osError, fileName);
}
