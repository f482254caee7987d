// A device-independent bitmap read from outside (the site's splash picture):
// the header and colour table are checked before anything is allocated or
// drawn, and the result is one block laid out as a BITMAPINFO followed by
// the bits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#pragma pack(push, 1)
struct DibFileHeader {
    uint16_t type; // "BM"
    uint32_t size;
    uint16_t reserved1;
    uint16_t reserved2;
    uint32_t bitsOffset;
};
struct DibInfoHeader {
    uint32_t size;
    int32_t width;
    int32_t height;
    uint16_t planes;
    uint16_t bitCount;
    uint32_t compression;
    uint32_t imageSize;
    int32_t xPelsPerMeter;
    int32_t yPelsPerMeter;
    uint32_t colorsUsed;
    uint32_t colorsImportant;
};
struct DibCoreHeader {
    uint32_t size;
    uint16_t width;
    uint16_t height;
    uint16_t planes;
    uint16_t bitCount;
};
struct DibColor {
    uint8_t blue;
    uint8_t green;
    uint8_t red;
    uint8_t reserved;
};
#pragma pack(pop)
static_assert(sizeof(DibFileHeader) == 14, "file header");
static_assert(sizeof(DibInfoHeader) == 40, "info header");
static_assert(sizeof(DibCoreHeader) == 12, "core header");
static_assert(sizeof(DibColor) == 4, "colour entry");

enum class DibResult {
    Ok,
    Truncated,       // the data ends before the header, colour table or bits
    BadHeaderSize,   // neither 12 (core) nor 40
    BadDimensions,   // width or height 0, negative width, or too large
    BadPlanes,
    BadFormat,       // a bit count or compression that cannot be shown
    NoColors,        // no colour table (8-bit without a count, 16/24/32-bit)
    BadColorCount,   // more colours than the bit count can index
    BadImageSize,    // an image size smaller than the rows need
};

// The largest side accepted, in pixels.
constexpr int32_t kDibMaxSide = 16384;

class DibImage {
public:
    // Reads the DIB in `data` (with or without the 14-byte file header).
    // When the result is not Ok the image stays empty.
    DibResult Read(const uint8_t* data, std::size_t size);
    // Reads the header and colour table only (no bits needed).
    DibResult ReadInfo(const uint8_t* data, std::size_t size);

    bool Empty() const { return m_block.empty(); }
    void Clear();

    const DibInfoHeader& Header() const { return *reinterpret_cast<const DibInfoHeader*>(m_block.data()); }
    // The header followed by the colour table (a BITMAPINFO).
    const void* Info() const { return m_block.data(); }
    const DibColor* Colors() const;
    uint32_t ColorCount() const { return m_colors; }
    const uint8_t* Bits() const;
    std::size_t BitsSize() const { return m_bitsSize; }

private:
    DibResult Parse(const uint8_t* data, std::size_t size, bool withBits);

    std::vector<uint8_t> m_block;
    uint32_t m_colors = 0;
    std::size_t m_bitsSize = 0;
};
