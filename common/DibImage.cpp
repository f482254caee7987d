/*
 * Checks a device-independent bitmap held in memory and repacks it into one block: a 40-byte info
 * header, four-byte colour entries, then the bits. Read and ReadInfo both run Parse, which empties
 * the image first and fills the block only after its last check, so a refused picture leaves
 * nothing behind. The pointers from Colors and Bits last until the next read or Clear.
 */
#include "common/DibImage.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr uint16_t kFileType = 0x4D42; // "BM"
constexpr uint32_t kNoCompression = 0;

// The colour number: the header's count when given, else the full table of
// a 1- or 4-bit picture; 0 refuses the file.
uint32_t ColorNumber(const DibInfoHeader& header)
{
    if (header.colorsUsed != 0)
        return header.colorsUsed;
    if (header.bitCount == 1)
        return 2;
    if (header.bitCount == 4)
        return 16;
    return 0;
}

} // namespace

void DibImage::Clear()
{
    m_block.clear();
    m_colors = 0;
    m_bitsSize = 0;
}

const DibColor* DibImage::Colors() const
{
    return m_block.empty() ? nullptr : reinterpret_cast<const DibColor*>(m_block.data() + sizeof(DibInfoHeader));
}

// Null after ReadInfo, which stores no bits. With 16 colours the bits begin at 40 + 16 * 4 = byte
// 104 of the block.
const uint8_t* DibImage::Bits() const
{
    if (m_block.empty() || m_bitsSize == 0)
        return nullptr;
    return m_block.data() + sizeof(DibInfoHeader) + m_colors * sizeof(DibColor);
}

DibResult DibImage::Read(const uint8_t* data, std::size_t size)
{
    return Parse(data, size, true);
}

DibResult DibImage::ReadInfo(const uint8_t* data, std::size_t size)
{
    return Parse(data, size, false);
}

DibResult DibImage::Parse(const uint8_t* data, std::size_t size, bool withBits)
{
    Clear();
    // Fewer than 14 bytes are refused even without a file header, so size - pos cannot wrap once
    // pos is 14.
    if (!data || size < sizeof(DibFileHeader))
        return DibResult::Truncated;

    std::size_t pos = 0;
    uint16_t type;
    std::memcpy(&type, data, sizeof type);
    if (type == kFileType)
        pos = sizeof(DibFileHeader);

    if (size - pos < sizeof(uint32_t))
        return DibResult::Truncated;
    uint32_t headerSize;
    std::memcpy(&headerSize, data + pos, sizeof headerSize);

    DibInfoHeader header{};
    bool core = false;
    if (headerSize == sizeof(DibCoreHeader)) {
        if (size - pos < sizeof(DibCoreHeader))
            return DibResult::Truncated;
        DibCoreHeader old;
        std::memcpy(&old, data + pos, sizeof old);
        // The old header is widened to the 40-byte form. The fields it lacks stay 0, so the bit
        // count alone gives the colour number and an 8-bit core picture ends as NoColors.
        header.size = sizeof(DibInfoHeader);
        header.width = old.width;
        header.height = old.height;
        header.planes = old.planes;
        header.bitCount = old.bitCount;
        core = true;
        pos += sizeof(DibCoreHeader);
    } else if (headerSize == sizeof(DibInfoHeader)) {
        if (size - pos < sizeof(DibInfoHeader))
            return DibResult::Truncated;
        std::memcpy(&header, data + pos, sizeof header);
        pos += sizeof(DibInfoHeader);
    } else {
        return DibResult::BadHeaderSize;
    }

    // A negative height is a top-down picture; a negative width is nothing.
    int64_t rows = header.height < 0 ? -static_cast<int64_t>(header.height) : header.height;
    // rows has 64 bits, so even the lowest 32-bit height can be negated; both sides end at 1 to
    // 16384.
    if (header.width <= 0 || rows == 0 || header.width > kDibMaxSide || rows > kDibMaxSide)
        return DibResult::BadDimensions;
    if (header.planes != 1)
        return DibResult::BadPlanes;
    switch (header.bitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32:
        break;
    default:
        return DibResult::BadFormat;
    }
    // Compressed bits have no size that the dimensions could vouch for.
    if (header.compression != kNoCompression)
        return DibResult::BadFormat;

    uint32_t colors = ColorNumber(header);
    if (colors == 0)
        return DibResult::NoColors;
    if (colors > 256 || (header.bitCount <= 8 && colors > (1u << header.bitCount)))
        return DibResult::BadColorCount;
    header.colorsUsed = colors;

    // Rows are padded to four bytes: a 4-bit picture 10 pixels wide gives (40 + 31) / 32 = 2, so 8
    // bytes. The largest 32-bit picture needs 65536 * 16384 = 1073741824 bytes, which still fits
    // imageSize.
    uint64_t stride = ((static_cast<uint64_t>(header.bitCount) * header.width + 31) / 32) * 4;
    uint64_t needed = stride * static_cast<uint64_t>(rows);
    if (header.imageSize == 0)
        header.imageSize = static_cast<uint32_t>(needed);
    else if (header.imageSize < needed)
        return DibResult::BadImageSize;

    std::size_t entrySize = core ? 3 : sizeof(DibColor);
    // Dividing leaves a partial last entry out: 47 bytes hold 15 three-byte entries, one short of
    // 16.
    if ((size - pos) / entrySize < colors)
        return DibResult::Truncated;
    std::size_t tableEnd = pos + colors * entrySize;
    std::size_t bitsSize = withBits ? header.imageSize : 0;
    if (withBits && size - tableEnd < bitsSize)
        return DibResult::Truncated;

    m_block.resize(sizeof(DibInfoHeader) + colors * sizeof(DibColor) + bitsSize);
    std::memcpy(m_block.data(), &header, sizeof header);
    auto* table = reinterpret_cast<DibColor*>(m_block.data() + sizeof(DibInfoHeader));
    for (uint32_t i = 0; i < colors; ++i) {
        // Core entries have no fourth byte, so reserved is set to 0 for both forms.
        const uint8_t* entry = data + pos + i * entrySize;
        table[i].blue = entry[0];
        table[i].green = entry[1];
        table[i].red = entry[2];
        table[i].reserved = 0;
    }
    if (bitsSize)
        std::memcpy(m_block.data() + sizeof(DibInfoHeader) + colors * sizeof(DibColor), data + tableEnd,
                    bitsSize);
    m_colors = colors;
    m_bitsSize = bitsSize;
    return DibResult::Ok;
}
