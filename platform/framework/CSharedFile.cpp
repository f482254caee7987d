/*
 * Keeps a file's contents in a global memory block that can be taken in or handed over as an
 * HGLOBAL. Read and Write copy at m_position and lock the block only for the copy, while GrowTo
 * makes room beforehand. m_length counts the data and m_capacity the room allotted for it.
 */
#include "platform/framework/CSharedFile.h"

#include "platform/framework/CMemoryException.h"
#include "platform/win32/Handles.h"

#include <algorithm>
#include <cstring>

// GrowTo divides by the step, so a step of 0 is replaced by 4096.
CSharedFile::CSharedFile(UINT allocFlags, UINT growBytes)
    : m_allocFlags(allocFlags), m_growBytes(growBytes ? growBytes : 4096)
{
}

CSharedFile::~CSharedFile()
{
    Free();
}

void CSharedFile::Free()
{
    if (m_memory)
        GlobalFree(m_memory);
    m_memory = nullptr;
    m_capacity = m_length = m_position = 0;
}

// Takes the block over, freeing the one held before. The length comes from GlobalSize, which may
// be more than was asked for when the block was allocated.
void CSharedFile::SetHandle(HGLOBAL memory, BOOL allowGrow)
{
    Free();
    m_memory = memory;
    m_capacity = m_length = memory ? static_cast<DWORD>(GlobalSize(memory)) : 0;
    m_allowGrow = allowGrow;
}

// The caller owns the returned block, whose handle may differ from the one set earlier. If the cut
// fails, the uncut block is returned.
HGLOBAL CSharedFile::Detach()
{
    HGLOBAL memory = m_memory;
    if (memory && m_length > 0 && m_length < m_capacity) {
        // The receiver sees GlobalSize as the data's size: no slack behind it.
        if (HGLOBAL cut = GlobalReAlloc(memory, m_length, GMEM_MOVEABLE))
            memory = cut;
    }
    m_memory = nullptr;
    m_capacity = m_length = m_position = 0;
    return memory;
}

void CSharedFile::GrowTo(DWORD size)
{
    if (size <= m_capacity)
        return;
    if (!m_allowGrow)
        throw CMemoryException();
    // Rounds up to whole steps: with a step of 4096, a size of 5000 takes 2 steps and gives 8192.
    const DWORD steps = (size + m_growBytes - 1) / m_growBytes;
    const DWORD capacity = steps * m_growBytes;
    HGLOBAL grown = m_memory ? GlobalReAlloc(m_memory, capacity, GMEM_MOVEABLE)
                             : GlobalAlloc(m_allocFlags, capacity);
    // A failed reallocation leaves the old block valid and still in m_memory, so the data survives
    // the exception.
    if (!grown)
        throw CMemoryException();
    m_memory = grown;
    m_capacity = capacity;
}

UINT CSharedFile::Read(void* buffer, UINT count)
{
    if (m_position >= m_length || count == 0)
        return 0;
    // A read stops at the end of the data: 40 bytes asked for at position 90 of 100 gives 10.
    const UINT taken = std::min<UINT>(count, m_length - m_position);
    GlobalLockScope<char> bytes(m_memory);
    if (!bytes.Get())
        throw CMemoryException();
    std::memcpy(buffer, bytes.Get() + m_position, taken);
    m_position += taken;
    return taken;
}

void CSharedFile::Write(const void* buffer, UINT count)
{
    if (count == 0)
        return;
    if (count > 0xFFFFFFFFu - m_position)
        throw CMemoryException();
    const DWORD end = m_position + count;
    GrowTo(end);
    GlobalLockScope<char> bytes(m_memory);
    if (!bytes.Get())
        throw CMemoryException();
    std::memcpy(bytes.Get() + m_position, buffer, count);
    m_position = end;
    m_length = std::max(m_length, end);
}

LONG CSharedFile::Seek(LONG offset, UINT from)
{
    LONGLONG base = from == begin ? 0 : from == current ? m_position : m_length;
    // The sum is made in 64 bits so that it cannot wrap before the check. A position past the end
    // is accepted, and the block does not grow until something is written.
    const LONGLONG target = base + offset;
    if (target < 0 || target > 0x7FFFFFFF)
        throw CFileException(CFileException::badSeek);
    m_position = static_cast<DWORD>(target);
    return static_cast<LONG>(m_position);
}

DWORD CSharedFile::GetPosition() const
{
    return m_position;
}

DWORD CSharedFile::GetLength() const
{
    return m_length;
}

void CSharedFile::SetLength(DWORD length)
{
    GrowTo(length);
    m_length = length;
    // Shortening pulls the position back to the new end but leaves the capacity alone.
    m_position = std::min(m_position, m_length);
}

void CSharedFile::LockRange(DWORD, DWORD)
{
    throw CFileException(CFileException::lockViolation);
}

void CSharedFile::UnlockRange(DWORD, DWORD)
{
    throw CFileException(CFileException::lockViolation);
}

void CSharedFile::Flush() {}

void CSharedFile::Close()
{
    // The contents go with the block, so a caller who wants to keep them must call Detach first.
    Free();
}

void CSharedFile::Abort()
{
    Free();
}
