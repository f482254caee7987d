#pragma once
// An unbuffered binary file over a Win32 file handle. Failures throw
// CFileException; Open reports them through its optional argument instead.
#include "platform/framework/CFileException.h"
#include "platform/framework/CString.h"

#include <windows.h>

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,  // exclusive under Win32
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition : UINT { begin = FILE_BEGIN, current = FILE_CURRENT, end = FILE_END };

    CFile();
    explicit CFile(HANDLE file);             // adopts an open handle and closes it
    CFile(LPCSTR fileName, UINT openFlags);  // throws on failure
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    virtual BOOL Open(LPCSTR fileName, UINT openFlags, CFileException* error = nullptr);
    virtual UINT Read(void* buffer, UINT count);
    virtual void Write(const void* buffer, UINT count);
    virtual LONG Seek(LONG offset, UINT from);
    virtual DWORD GetPosition() const;
    virtual DWORD GetLength() const;
    virtual void SetLength(DWORD length);
    virtual void LockRange(DWORD position, DWORD count);
    virtual void UnlockRange(DWORD position, DWORD count);
    virtual void Flush();
    virtual void Close();
    // Closes without throwing, whatever state the file is in.
    virtual void Abort();

    BOOL IsOpen() const { return m_hFile != INVALID_HANDLE_VALUE; }
    CString GetFileName() const;

    static void Rename(LPCSTR oldName, LPCSTR newName);
    static void Remove(LPCSTR fileName);

    HANDLE m_hFile = INVALID_HANDLE_VALUE;

protected:
    // The arguments CreateFile takes for a set of open flags.
    struct CreateArgs {
        DWORD access;
        DWORD share;
        DWORD disposition;
        BOOL inherit;
    };
    static CreateArgs CreateArgsFor(UINT openFlags);
    // Opens the handle for Open: FALSE with the cause filled in on failure.
    BOOL OpenHandle(LPCSTR fileName, UINT openFlags, CFileException* error);
    [[noreturn]] void ThrowLastError() const;

    CString m_strFileName;
};
