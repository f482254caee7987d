#pragma once
// A file in moveable, shareable global memory: what the clipboard and OLE
// pass as an HGLOBAL. Written text grows the block by a step at a time;
// Detach hands the block (cut to the written length) to its new owner.
#include "platform/framework/CFile.h"

class CSharedFile : public CFile {
public:
    explicit CSharedFile(UINT allocFlags = GMEM_MOVEABLE | GMEM_SHARE, UINT growBytes = 4096);
    ~CSharedFile() override;

    // Reads (and, with allowGrow, writes) the block; the file owns it from
    // now on. A block held before is freed.
    void SetHandle(HGLOBAL memory, BOOL allowGrow = TRUE);
    // The block, no longer the file's; the file is empty afterwards.
    HGLOBAL Detach();

    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    LONG Seek(LONG offset, UINT from) override;
    DWORD GetPosition() const override;
    DWORD GetLength() const override;
    void SetLength(DWORD length) override;
    void LockRange(DWORD position, DWORD count) override;
    void UnlockRange(DWORD position, DWORD count) override;
    void Flush() override;
    void Close() override;
    void Abort() override;

private:
    void GrowTo(DWORD size);
    void Free();

    UINT m_allocFlags;
    UINT m_growBytes;
    HGLOBAL m_memory = nullptr;
    DWORD m_capacity = 0;
    DWORD m_length = 0;
    DWORD m_position = 0;
    BOOL m_allowGrow = TRUE;
};
