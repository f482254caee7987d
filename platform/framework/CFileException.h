#pragma once
// A failed file operation: the framework's cause code, the system error
// that led to it and the file's name.
#include "platform/framework/CException.h"
#include "platform/framework/CString.h"

class CFileException : public CException {
public:
    enum {
        none,
        generic,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
    };

    explicit CFileException(int cause = none, LONG osError = -1, LPCSTR fileName = nullptr);

    // The cause a system error code stands for.
    static int OsErrorToException(LONG osError);
    // The cause a C run-time errno stands for.
    static int ErrnoToException(int error);
    [[noreturn]] static void ThrowOsError(LONG osError, LPCSTR fileName = nullptr);
    [[noreturn]] static void ThrowErrno(int error, LPCSTR fileName = nullptr);

    BOOL GetErrorMessage(LPSTR error, UINT maxError, PUINT helpContext = nullptr) const override;
    const char* what() const noexcept override;

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;
};

[[noreturn]] void AfxThrowFileException(int cause, LONG osError = -1, LPCSTR fileName = nullptr);
