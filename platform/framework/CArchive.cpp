/*
 * Moves bytes between callers and a CFile through one buffer. Write fills it and Flush empties it;
 * Read and ReadString drain it from a shared position and FillBuffer reloads it, so the two kinds
 * of read can be mixed. The file must outlive a storing archive that is not yet closed, because
 * the last bytes go out in Close or the destructor.
 */
#include "platform/framework/CArchive.h"

#include <algorithm>
#include <cstring>
#include <string>

// The floor of 16 also covers zero and negative sizes; with an empty buffer Write would loop
// forever.
CArchive::CArchive(CFile* file, UINT mode, int bufferSize)
    : m_file(file), m_mode(mode), m_buffer(static_cast<size_t>(std::max(bufferSize, 16)))
{
}

CArchive::~CArchive()
{
    if (m_closed || !IsStoring())
        return;
    try {
        Flush();
    } catch (...) {
        // The writer that wanted to know called Close itself.
    }
}

void CArchive::Write(const void* data, UINT count)
{
    const char* bytes = static_cast<const char*>(data);
    while (count > 0) {
        if (m_used == m_buffer.size())
            Flush();
        const size_t taken = std::min<size_t>(count, m_buffer.size() - m_used);
        std::memcpy(m_buffer.data() + m_used, bytes, taken);
        m_used += taken;
        bytes += taken;
        count -= static_cast<UINT>(taken);
    }
}

void CArchive::WriteString(LPCSTR text)
{
    if (text)
        Write(text, static_cast<UINT>(std::strlen(text)));
}

BOOL CArchive::FillBuffer()
{
    m_next = 0;
    m_used = m_file->Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
    return m_used > 0;
}

UINT CArchive::Read(void* data, UINT count)
{
    char* bytes = static_cast<char*>(data);
    UINT done = 0;
    while (done < count) {
        // Refills only once the buffer is used up: with 10 bytes left, a request for 15 takes 10,
        // reloads and takes 5.
        if (m_next == m_used && !FillBuffer())
            break;
        const size_t taken = std::min<size_t>(count - done, m_used - m_next);
        std::memcpy(bytes + done, m_buffer.data() + m_next, taken);
        m_next += taken;
        done += static_cast<UINT>(taken);
    }
    return done;
}

BOOL CArchive::ReadString(CString& line)
{
    std::string text;
    BOOL any = FALSE;
    for (;;) {
        if (m_next == m_used && !FillBuffer())
            break;
        // Set before the newline test, so an empty line still returns TRUE and differs from the
        // end of the file.
        any = TRUE;
        const char c = m_buffer[m_next++];
        if (c == '\n')
            break;
        text += c;
    }
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    line = CString(text);
    return any;
}

void CArchive::Flush()
{
    if (!IsStoring() || m_used == 0)
        return;
    const size_t pending = m_used;
    // Cleared before the write, so that bytes whose write threw are not sent again by a later
    // Flush.
    m_used = 0;
    m_file->Write(m_buffer.data(), static_cast<UINT>(pending));
}

void CArchive::Close()
{
    if (m_closed)
        return;
    m_closed = TRUE;
    Flush();
}
