#pragma once
// A buffered file over the C run-time stream; in text mode (the default)
// line ends are "\r\n" on disk and "\n" in memory.
#include "platform/framework/CFile.h"

#include <cstdio>

class CStdioFile : public CFile {
public:
    CStdioFile();
    CStdioFile(LPCSTR fileName, UINT openFlags);  // throws on failure
    ~CStdioFile() override;

    BOOL Open(LPCSTR fileName, UINT openFlags, CFileException* error = nullptr) override;
    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    LONG Seek(LONG offset, UINT from) override;
    DWORD GetPosition() const override;
    DWORD GetLength() const override;
    void Flush() override;
    void Close() override;
    void Abort() override;

    // One line without its line end; FALSE at the end of the file.
    BOOL ReadString(CString& line);
    // Up to max-1 characters, keeping the "\n"; nullptr at the end of the file.
    LPSTR ReadString(LPSTR buffer, UINT max);
    void WriteString(LPCSTR text);

    FILE* m_pStream = nullptr;

private:
    [[noreturn]] void ThrowStreamError() const;
};
