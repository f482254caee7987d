#pragma once
// A buffered byte stream over a CFile, either storing or loading. Stored
// bytes reach the file when the buffer fills, at Flush and at Close; the
// file's own failures (CFileException, CMemoryException) pass through.
#include "platform/framework/CFile.h"
#include "platform/framework/CString.h"

#include <vector>

class CArchive {
public:
    enum Mode : UINT { store = 0, load = 1 };

    CArchive(CFile* file, UINT mode, int bufferSize = 4096);
    // An archive not closed is flushed without letting a failure out.
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsStoring() const { return m_mode == store; }
    BOOL IsLoading() const { return m_mode == load; }
    CFile* GetFile() const { return m_file; }

    void Write(const void* data, UINT count);
    void WriteString(LPCSTR text);
    // Bytes read, fewer than count at the file's end.
    UINT Read(void* data, UINT count);
    // One line without its CR LF or LF; FALSE at the end of the file.
    BOOL ReadString(CString& line);

    void Flush();
    void Close();

private:
    BOOL FillBuffer();

    CFile* m_file;
    UINT m_mode;
    std::vector<char> m_buffer;
    size_t m_used = 0;  // storing: bytes waiting; loading: bytes in the buffer
    size_t m_next = 0;  // loading: the next byte to hand out
    BOOL m_closed = FALSE;
};
