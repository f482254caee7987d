/*
 * Turns a block of text into host keys. PasteLines pulls one line at a time from a PasteSource and
 * hands it to PasteLine, which maps each byte to a key code and sends it through the sink, waiting
 * there when the key queue is full. A cancelled line ends only that line, while a lost session
 * ends the whole paste.
 */
#include "display/view/PasteKeys.h"

#include <cstring>

namespace {
constexpr std::uint8_t CtrlZ = 0x1A;

bool OnlyLineEnds(const char* text)
{
    for (; *text; ++text) {
        if (*text != '\r' && *text != '\n')
            return false;
    }
    return true;
}
}  // namespace

bool KscnRowHasScanCodes(const KscnTable* table, std::uint8_t character)
{
    return table && character != 0 && (*table)[static_cast<std::size_t>(character) * KscnRowSize + 1] != 0;
}

PasteSource::PasteSource(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(data ? size : 0)
{
    // Bytes after the terminator are not part of the text.
    if (m_size) {
        const void* nul = std::memchr(m_data, 0, m_size);
        if (nul)
            m_size = static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - m_data);
    }
}

int PasteSource::ReadPasteLine(char* buffer, int size, bool* continuation)
{
    if (continuation)
        *continuation = m_midLine;
    if (!buffer || size <= 0)
        return 0;
    int n = 0;
    bool lineEnd = false;
    // One place is kept for the terminator, so a size of 1 stores nothing and returns 0, the same
    // as the end of the text.
    while (n < size - 1 && m_pos < m_size) {
        std::uint8_t b = m_data[m_pos];
        if (b == CtrlZ) {
            m_size = m_pos;  // the rest is not text
            break;
        }
        ++m_pos;
        // A carriage return directly before the line feed is dropped; taking
        // the two together keeps a cut at the length limit from splitting them.
        if (b == '\r' && m_pos < m_size && m_data[m_pos] == '\n') {
            ++m_pos;
            b = '\n';
        }
        buffer[n++] = static_cast<char>(b);
        if (b == '\n') {
            lineEnd = true;
            break;
        }
    }
    buffer[n] = '\0';
    // The next call reports this as its continuation flag. A lone carriage return is stored as
    // text and does not end the line.
    m_midLine = n > 0 && !lineEnd;
    return n;
}

PasteResult PasteLine(const char* text, const PasteSettings& settings, PasteKeySink& sink)
{
    bool waited = false;
    for (const char* p = text; *p;) {
        const std::uint8_t b = static_cast<std::uint8_t>(*p);
        // Bytes without a key, such as 0x7F and the other control characters, keep code 0 and are
        // skipped.
        UINT code = 0;
        if (b >= 0x20 && b <= 0x7E)
            code = b;
        else if (b == '\n')
            code = settings.eolKey;
        else if (b == '\r')
            code = HostKey::FieldExit;
        else if (b == '\t')
            code = HostKey::Tab;
        else if (b > 0x7F && sink.HasScanCodes(b))
            code = b;
        if (code == 0) {
            ++p;
            continue;
        }
        int result = sink.SendHostKey(code);
        if (sink.InputInhibited() && !waited)
            return PasteResult::Done;  // the host will not take the rest of the line
        if (result == HostKeyPath::QueueFull) {
            waited = true;
            switch (sink.WaitForRoom()) {
            case PasteKeySink::Room: continue;  // the same byte again
            case PasteKeySink::KeyPressed: return PasteResult::LineCancelled;
            case PasteKeySink::SessionLost: return PasteResult::SessionLost;
            }
        }
        ++p;
    }
    return PasteResult::Done;
}

bool PasteLines(PasteSource& source, const PasteSettings& settings, PasteKeySink& sink)
{
    char line[PasteLineSize];
    bool continuation = false;
    while (source.ReadPasteLine(line, PasteLineSize, &continuation) > 0) {
        // A line feed left over from a cut line must still be sent: 255 characters and a line feed
        // arrive as 255 bytes, then as a lone line feed with continuation set.
        if (settings.noPasteBlank && !continuation && OnlyLineEnds(line))
            continue;
        if (PasteLine(line, settings, sink) == PasteResult::SessionLost)
            return false;
    }
    return true;
}
