// Builds bitmap files in memory the way a paint program writes them, for the
// tests of the picture loader and the splash window.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <windows.h>

struct DibSpec {
    int32_t width = 16;
    int32_t height = 8;
    uint16_t bitCount = 4;
    uint32_t colorsUsed = 0;     // as written in the header
    uint32_t tableColors = 16;   // entries actually written
    uint32_t imageSize = 0;      // as written in the header
    uint32_t compression = 0;
    uint16_t planes = 1;
    bool fileHeader = true;
    bool core = false;           // 12-byte header with 3-byte colour entries
    uint8_t fill = 0x12;         // every byte of the bits
    int64_t bitsBytes = -1;      // bytes of bits written; -1: what the rows need
};

inline uint32_t DibStride(int32_t width, uint16_t bitCount)
{
    return ((bitCount * static_cast<uint32_t>(width) + 31) / 32) * 4;
}

inline void PutBytes(std::vector<uint8_t>& out, const void* data, std::size_t size)
{
    const auto* p = static_cast<const uint8_t*>(data);
    out.insert(out.end(), p, p + size);
}

inline std::vector<uint8_t> BuildDib(const DibSpec& spec)
{
    std::vector<uint8_t> body;
    if (spec.core) {
        uint32_t size = 12;
        uint16_t w = static_cast<uint16_t>(spec.width), h = static_cast<uint16_t>(spec.height);
        PutBytes(body, &size, 4);
        PutBytes(body, &w, 2);
        PutBytes(body, &h, 2);
        PutBytes(body, &spec.planes, 2);
        PutBytes(body, &spec.bitCount, 2);
    } else {
        BITMAPINFOHEADER h{};
        h.biSize = 40;
        h.biWidth = spec.width;
        h.biHeight = spec.height;
        h.biPlanes = spec.planes;
        h.biBitCount = spec.bitCount;
        h.biCompression = spec.compression;
        h.biSizeImage = spec.imageSize;
        h.biClrUsed = spec.colorsUsed;
        PutBytes(body, &h, sizeof h);
    }
    for (uint32_t i = 0; i < spec.tableColors; ++i) {
        // A recognisable colour per entry: entry i is (i*16, 255-i*16, i*8).
        uint8_t entry[4] = {static_cast<uint8_t>(i * 8), static_cast<uint8_t>(255 - i * 16),
                            static_cast<uint8_t>(i * 16), 0};
        PutBytes(body, entry, spec.core ? 3 : 4);
    }
    int64_t bits = spec.bitsBytes >= 0
                       ? spec.bitsBytes
                       : static_cast<int64_t>(DibStride(spec.width, spec.bitCount)) *
                             (spec.height < 0 ? -spec.height : spec.height);
    body.insert(body.end(), static_cast<std::size_t>(bits), spec.fill);

    std::vector<uint8_t> out;
    if (spec.fileHeader) {
        BITMAPFILEHEADER f{};
        f.bfType = 0x4D42;
        f.bfSize = static_cast<DWORD>(14 + body.size());
        f.bfOffBits = static_cast<DWORD>(14 + (spec.core ? 12 : 40) + spec.tableColors * (spec.core ? 3 : 4));
        PutBytes(out, &f, sizeof f);
    }
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

inline bool WriteBytes(const std::string& path, const std::vector<uint8_t>& data)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    bool ok = WriteFile(file, data.data(), static_cast<DWORD>(data.size()), &written, nullptr) &&
              written == data.size();
    CloseHandle(file);
    return ok;
}
