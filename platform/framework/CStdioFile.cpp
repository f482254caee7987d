/*
 * Puts a C run-time stream on top of the Win32 handle that CFile opens. Open gets the handle,
 * wraps it in a descriptor and the descriptor in a FILE, after which reading, writing and seeking
 * go through m_pStream. From then on the stream owns the handle, so closing the stream closes
 * both, and m_hFile is merely reset. Stream errors are cleared and thrown as CFileException built
 * from errno. Apart from Open, Flush, Close and Abort, the methods expect an open stream.
 */
#include "platform/framework/CStdioFile.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <cstring>

CStdioFile::CStdioFile() = default;

CStdioFile::CStdioFile(LPCSTR fileName, UINT openFlags)
{
    CFileException error;
    if (!Open(fileName, openFlags, &error))
        throw error;
}

CStdioFile::~CStdioFile()
{
    // Abort rather than Close, since Close can throw and an exception leaving a destructor ends
    // the program.
    if (m_pStream)
        Abort();
}

BOOL CStdioFile::Open(LPCSTR fileName, UINT openFlags, CFileException* error)
{
    if (m_pStream)
        Abort();
    if (!OpenHandle(fileName, openFlags, error))
        return FALSE;
    int crtFlags = (openFlags & typeBinary) ? _O_BINARY : _O_TEXT;
    const char* mode;
    // The low two bits of the flags choose the access; the descriptor flags and the stream mode
    // must agree on it and on text or binary.
    switch (openFlags & 3) {
    case modeWrite: mode = (openFlags & typeBinary) ? "wb" : "wt"; crtFlags |= _O_WRONLY; break;
    case modeReadWrite: mode = (openFlags & typeBinary) ? "r+b" : "r+t"; crtFlags |= _O_RDWR; break;
    default: mode = (openFlags & typeBinary) ? "rb" : "rt"; crtFlags |= _O_RDONLY; break;
    }
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(m_hFile), crtFlags);
    if (descriptor != -1)
        m_pStream = _fdopen(descriptor, mode);
    if (!m_pStream) {
        // Copied at once, because the closing calls below may change errno.
        const int cause = errno;
        // Whoever owns the handle at this point closes it: the descriptor if it was made,
        // otherwise this code directly. Closing both ways would close the handle twice.
        if (descriptor != -1)
            _close(descriptor);  // also closes the handle
        else
            CloseHandle(m_hFile);
        m_hFile = INVALID_HANDLE_VALUE;
        if (error) {
            error->m_cause = CFileException::ErrnoToException(cause);
            error->m_lOsError = cause;
            error->m_strFileName = fileName;
        }
        return FALSE;
    }
    return TRUE;
}

void CStdioFile::ThrowStreamError() const
{
    const int cause = errno;
    CFileException::ThrowErrno(cause, m_strFileName);
}

UINT CStdioFile::Read(void* buffer, UINT count)
{
    if (count == 0)
        return 0;
    const size_t read = fread(buffer, 1, count, m_pStream);
    // A short count is returned as it is; an error is thrown just when nothing at all was read. At
    // the end of the file the result is 0.
    if (read == 0 && ferror(m_pStream)) {
        clearerr(m_pStream);
        ThrowStreamError();
    }
    return static_cast<UINT>(read);
}

void CStdioFile::Write(const void* buffer, UINT count)
{
    if (count && fwrite(buffer, 1, count, m_pStream) != count) {
        clearerr(m_pStream);
        ThrowStreamError();
    }
}

LONG CStdioFile::Seek(LONG offset, UINT from)
{
    const int origin = from == begin ? SEEK_SET : from == current ? SEEK_CUR : SEEK_END;
    if (fseek(m_pStream, offset, origin) != 0)
        throw CFileException(CFileException::badSeek, errno, m_strFileName);
    return ftell(m_pStream);
}

DWORD CStdioFile::GetPosition() const
{
    const long position = ftell(m_pStream);
    if (position < 0)
        throw CFileException(CFileException::invalidFile, errno, m_strFileName);
    return static_cast<DWORD>(position);
}

DWORD CStdioFile::GetLength() const
{
    // Bytes still in the stream's buffer have not reached the file, so they are pushed out before
    // the base class is asked for the length.
    fflush(m_pStream);
    return CFile::GetLength();
}

void CStdioFile::Flush()
{
    if (m_pStream && fflush(m_pStream) != 0)
        ThrowStreamError();
}

void CStdioFile::Close()
{
    if (!m_pStream)
        return;
    // The members are reset before fclose, so if it fails and throws, the object already counts as
    // closed and the destructor does not close the stream again.
    FILE* stream = m_pStream;
    m_pStream = nullptr;
    m_hFile = INVALID_HANDLE_VALUE;  // fclose closes it
    if (fclose(stream) != 0)
        ThrowStreamError();
}

void CStdioFile::Abort()
{
    // The result of fclose is ignored, so this path does not throw.
    if (m_pStream)
        fclose(m_pStream);
    m_pStream = nullptr;
    m_hFile = INVALID_HANDLE_VALUE;
}

BOOL CStdioFile::ReadString(CString& line)
{
    line.Empty();
    // Long lines arrive in pieces of up to 255 characters: a line of 300 takes two rounds, 255 and
    // then 45 with the "\n".
    char chunk[256];
    bool any = false;
    while (fgets(chunk, sizeof chunk, m_pStream)) {
        any = true;
        const size_t length = strlen(chunk);
        if (length && chunk[length - 1] == '\n') {
            chunk[length - 1] = '\0';
            line += chunk;
            return TRUE;
        }
        line += chunk;
    }
    if (ferror(m_pStream)) {
        clearerr(m_pStream);
        ThrowStreamError();
    }
    // A last line without a line end still returns TRUE. An empty line does too, with an empty
    // string, so callers must test the result and not the text.
    return any;
}

LPSTR CStdioFile::ReadString(LPSTR buffer, UINT max)
{
    if (!buffer || max == 0)
        return nullptr;
    LPSTR result = fgets(buffer, static_cast<int>(max), m_pStream);
    if (!result && ferror(m_pStream)) {
        clearerr(m_pStream);
        ThrowStreamError();
    }
    return result;
}

void CStdioFile::WriteString(LPCSTR text)
{
    // Null text is ignored, and no line end is added.
    if (text && fputs(text, m_pStream) == EOF) {
        clearerr(m_pStream);
        ThrowStreamError();
    }
}
