/*
 * Wraps a Win32 file handle: opening turns the open flags into CreateFile arguments, and reads,
 * writes, seeks and locks then go straight to that handle. INVALID_HANDLE_VALUE in m_hFile stands
 * for closed, and opening, closing and destruction all rest on that test. The name given at
 * opening is kept, so that a later failure can name the file in the CFileException it throws. An
 * object built on an existing handle has no name to report.
 */
#include "platform/framework/CFile.h"

#include <algorithm>

CFile::CFile() = default;

CFile::CFile(HANDLE file) : m_hFile(file) {}

CFile::CFile(LPCSTR fileName, UINT openFlags)
{
    // Open fills in the error rather than throwing, so the constructor throws it. The destructor
    // does not run after that, but no handle was opened that it would have to close.
    CFileException error;
    if (!Open(fileName, openFlags, &error))
        throw error;
}

CFile::~CFile()
{
    // Abort, not Close: an exception leaving a destructor would end the program.
    if (IsOpen())
        Abort();
}

// The access and share flags are small numbers within a mask, not single bits, hence the switches.
// For example 0x1021 (modeCreate, shareDenyWrite, modeWrite) gives GENERIC_WRITE, FILE_SHARE_READ
// and CREATE_ALWAYS, with an inheritable handle.
CFile::CreateArgs CFile::CreateArgsFor(UINT openFlags)
{
    CreateArgs args = {};
    switch (openFlags & 3) {
    case modeWrite: args.access = GENERIC_WRITE; break;
    case modeReadWrite: args.access = GENERIC_READ | GENERIC_WRITE; break;
    default: args.access = GENERIC_READ; break;
    }
    switch (openFlags & 0x70) {
    case shareDenyWrite: args.share = FILE_SHARE_READ; break;
    case shareDenyRead: args.share = FILE_SHARE_WRITE; break;
    case shareDenyNone: args.share = FILE_SHARE_READ | FILE_SHARE_WRITE; break;
    default: args.share = 0; break;
    }
    if (openFlags & modeCreate)
        args.disposition = (openFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
    else
        args.disposition = OPEN_EXISTING;
    args.inherit = (openFlags & modeNoInherit) == 0;
    return args;
}

BOOL CFile::OpenHandle(LPCSTR fileName, UINT openFlags, CFileException* error)
{
    if (IsOpen())
        Abort();
    m_strFileName = fileName;
    const CreateArgs args = CreateArgsFor(openFlags);
    SECURITY_ATTRIBUTES security = {sizeof security, nullptr, args.inherit};
    m_hFile = CreateFileA(fileName ? fileName : "", args.access, args.share, &security, args.disposition,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
    if (m_hFile != INVALID_HANDLE_VALUE)
        return TRUE;
    // Taken before the string assignment below, which could overwrite the thread's last error.
    const DWORD osError = GetLastError();
    if (error) {
        error->m_lOsError = static_cast<LONG>(osError);
        error->m_cause = CFileException::OsErrorToException(static_cast<LONG>(osError));
        error->m_strFileName = fileName;
    }
    return FALSE;
}

BOOL CFile::Open(LPCSTR fileName, UINT openFlags, CFileException* error)
{
    return OpenHandle(fileName, openFlags, error);
}

void CFile::ThrowLastError() const
{
    CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
}

UINT CFile::Read(void* buffer, UINT count)
{
    if (count == 0)
        return 0;
    DWORD read = 0;
    if (!ReadFile(m_hFile, buffer, count, &read, nullptr))
        ThrowLastError();
    return read;
}

void CFile::Write(const void* buffer, UINT count)
{
    if (count == 0)
        return;
    DWORD written = 0;
    if (!WriteFile(m_hFile, buffer, count, &written, nullptr))
        ThrowLastError();
    // WriteFile can succeed with fewer bytes than asked for; that is reported as a full disk.
    if (written != count)
        throw CFileException(CFileException::diskFull, ERROR_DISK_FULL, m_strFileName);
}

LONG CFile::Seek(LONG offset, UINT from)
{
    LARGE_INTEGER distance, position;
    distance.QuadPart = offset;
    if (!SetFilePointerEx(m_hFile, distance, &position, from))
        ThrowLastError();
    return static_cast<LONG>(position.QuadPart);
}

DWORD CFile::GetPosition() const
{
    LARGE_INTEGER zero = {}, position;
    if (!SetFilePointerEx(m_hFile, zero, &position, FILE_CURRENT))
        ThrowLastError();
    return static_cast<DWORD>(position.QuadPart);
}

DWORD CFile::GetLength() const
{
    LARGE_INTEGER size;
    if (!GetFileSizeEx(m_hFile, &size))
        ThrowLastError();
    return static_cast<DWORD>(size.QuadPart);
}

void CFile::SetLength(DWORD length)
{
    // SetEndOfFile cuts or extends at the current position, so the file pointer is left at the new
    // end.
    Seek(static_cast<LONG>(length), begin);
    if (!SetEndOfFile(m_hFile))
        ThrowLastError();
}

void CFile::LockRange(DWORD position, DWORD count)
{
    if (!LockFile(m_hFile, position, 0, count, 0))
        ThrowLastError();
}

void CFile::UnlockRange(DWORD position, DWORD count)
{
    if (!UnlockFile(m_hFile, position, 0, count, 0))
        ThrowLastError();
}

void CFile::Flush()
{
    if (IsOpen() && !FlushFileBuffers(m_hFile))
        ThrowLastError();
}

void CFile::Close()
{
    if (!IsOpen())
        return;
    HANDLE file = m_hFile;
    // Marked closed before CloseHandle, so that a throw below cannot lead the destructor to close
    // the handle again.
    m_hFile = INVALID_HANDLE_VALUE;
    if (!CloseHandle(file))
        ThrowLastError();
}

void CFile::Abort()
{
    if (IsOpen())
        CloseHandle(m_hFile);
    m_hFile = INVALID_HANDLE_VALUE;
}

CString CFile::GetFileName() const
{
    // ReverseFind gives -1 when nothing is found, so a bare name starts at 0. "C:\dir\a.txt" has
    // its last backslash at 6 and its colon at 1, so Mid(7) gives "a.txt".
    const int slash = std::max(m_strFileName.ReverseFind('\\'), m_strFileName.ReverseFind('/'));
    return m_strFileName.Mid(std::max(slash + 1, m_strFileName.ReverseFind(':') + 1));
}

void CFile::Rename(LPCSTR oldName, LPCSTR newName)
{
    if (!MoveFileA(oldName, newName))
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), oldName);
}

void CFile::Remove(LPCSTR fileName)
{
    if (!DeleteFileA(fileName))
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), fileName);
}
