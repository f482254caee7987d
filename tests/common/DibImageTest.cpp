/*
 * Feeds bitmap files built in memory to DibImage and checks the result code, the header it keeps,
 * the colour table and the bits. A table of cases varies a sound 16 by 8 picture of 4 bits per
 * pixel by a few fields, and one loop runs them all through Read. The other tests look closer at
 * what a successful read stores and at a refused header size, and show that ReadInfo accepts a
 * file whose missing bits make Read fail.
 */
#include "common/DibImage.h"

#include "tests/common/DibBuilder.h"

#include <gtest/gtest.h>

namespace {

struct DibCase {
    // Printed with a failed check, because all cases share one loop.
    const char* name;
    DibSpec spec;
    DibResult expected;
};

// Starts from the DibSpec defaults, so a case states only the fields it changes.
DibSpec Spec(void (*change)(DibSpec&))
{
    DibSpec s;
    change(s);
    return s;
}

// The default rows take ((4 * 16 + 31) / 32) * 4 = 8 bytes, so 8 rows need 64. That makes an image
// size of 10 too small and 40 bytes of bits too few.
const DibCase kCases[] = {
    {"4-bit with file header", DibSpec{}, DibResult::Ok},
    {"4-bit without file header", Spec([](DibSpec& s) { s.fileHeader = false; }), DibResult::Ok},
    {"1-bit", Spec([](DibSpec& s) { s.bitCount = 1; s.tableColors = 2; }), DibResult::Ok},
    {"8-bit with a colour count", Spec([](DibSpec& s) { s.bitCount = 8; s.colorsUsed = 20; s.tableColors = 20; }),
     DibResult::Ok},
    {"core 4-bit", Spec([](DibSpec& s) { s.core = true; }), DibResult::Ok},
    {"core without file header", Spec([](DibSpec& s) { s.core = true; s.fileHeader = false; }), DibResult::Ok},
    {"top-down", Spec([](DibSpec& s) { s.height = -8; }), DibResult::Ok},
    {"24-bit", Spec([](DibSpec& s) { s.bitCount = 24; s.tableColors = 0; }), DibResult::NoColors},
    {"8-bit without a colour count", Spec([](DibSpec& s) { s.bitCount = 8; s.tableColors = 256; }),
     DibResult::NoColors},
    {"colour count beyond 4 bits", Spec([](DibSpec& s) { s.colorsUsed = 17; s.tableColors = 17; }),
     DibResult::BadColorCount},
    {"colour count of 4 billion", Spec([](DibSpec& s) { s.colorsUsed = 0xFFFFFFFF; }), DibResult::BadColorCount},
    {"colour table cut short", Spec([](DibSpec& s) { s.tableColors = 5; s.bitsBytes = 0; }), DibResult::Truncated},
    {"image size smaller than the rows", Spec([](DibSpec& s) { s.imageSize = 10; }), DibResult::BadImageSize},
    {"bits cut short", Spec([](DibSpec& s) { s.bitsBytes = 40; }), DibResult::Truncated},
    {"image size beyond the file", Spec([](DibSpec& s) { s.imageSize = 1u << 30; }), DibResult::Truncated},
    {"zero width", Spec([](DibSpec& s) { s.width = 0; }), DibResult::BadDimensions},
    {"negative width", Spec([](DibSpec& s) { s.width = -16; s.bitsBytes = 64; }), DibResult::BadDimensions},
    {"huge width", Spec([](DibSpec& s) { s.width = 0x7FFFFFFF; s.bitsBytes = 64; }), DibResult::BadDimensions},
    {"zero height", Spec([](DibSpec& s) { s.height = 0; }), DibResult::BadDimensions},
    {"two planes", Spec([](DibSpec& s) { s.planes = 2; }), DibResult::BadPlanes},
    {"bit count 3", Spec([](DibSpec& s) { s.bitCount = 3; }), DibResult::BadFormat},
    {"run-length compressed", Spec([](DibSpec& s) { s.compression = 2; s.imageSize = 64; }), DibResult::BadFormat},
};

TEST(DibImageTest, ChecksEveryHeaderBeforeTakingTheFile)
{
    for (const DibCase& c : kCases) {
        std::vector<uint8_t> file = BuildDib(c.spec);
        DibImage dib;
        EXPECT_EQ(dib.Read(file.data(), file.size()), c.expected) << c.name;
        // A refused file must leave the object empty; a new DibImage for each case keeps one case
        // from affecting the next.
        EXPECT_EQ(dib.Empty(), c.expected != DibResult::Ok) << c.name;
    }
}

TEST(DibImageTest, RefusesAHeaderSizeOtherThanCoreOrInfo)
{
    std::vector<uint8_t> file = BuildDib(DibSpec{});
    uint32_t size = 64;
    // The header size field comes right after the 14-byte file header.
    std::memcpy(file.data() + 14, &size, 4);
    DibImage dib;
    EXPECT_EQ(dib.Read(file.data(), file.size()), DibResult::BadHeaderSize);
    EXPECT_EQ(dib.Read(file.data(), 10), DibResult::Truncated);
    EXPECT_EQ(dib.Read(nullptr, 0), DibResult::Truncated);
}

TEST(DibImageTest, FillsTheImageSizeAndColourCountLikeTheSystem)
{
    DibSpec spec;
    spec.width = 13; // 4-bit rows of 13 pixels take 8 bytes
    spec.height = 5;
    std::vector<uint8_t> file = BuildDib(spec);
    DibImage dib;
    ASSERT_EQ(dib.Read(file.data(), file.size()), DibResult::Ok);
    // The file states 0 for both fields; the expected values are 8 * 5 = 40 bytes and 2^4 = 16
    // colours.
    EXPECT_EQ(dib.Header().imageSize, 40u);
    EXPECT_EQ(dib.Header().colorsUsed, 16u);
    EXPECT_EQ(dib.ColorCount(), 16u);
    EXPECT_EQ(dib.BitsSize(), 40u);
    EXPECT_EQ(dib.Bits()[0], 0x12);
    // Entry 3 as written: blue 24, green 207, red 48.
    EXPECT_EQ(dib.Colors()[3].blue, 24);
    EXPECT_EQ(dib.Colors()[3].green, 207);
    EXPECT_EQ(dib.Colors()[3].red, 48);
}

TEST(DibImageTest, WidensTheCoreFormat)
{
    DibSpec spec;
    spec.core = true;
    spec.width = 20;
    spec.height = 3;
    spec.fill = 0x34;
    std::vector<uint8_t> file = BuildDib(spec);
    DibImage dib;
    ASSERT_EQ(dib.Read(file.data(), file.size()), DibResult::Ok);
    const DibInfoHeader& h = dib.Header();
    EXPECT_EQ(h.size, 40u);
    EXPECT_EQ(h.width, 20);
    EXPECT_EQ(h.height, 3);
    EXPECT_EQ(h.bitCount, 4);
    EXPECT_EQ(h.compression, 0u);
    // Entry 15 has red 15 * 16 = 240. The file holds three bytes per entry, so the reserved byte
    // has to be filled in.
    EXPECT_EQ(dib.Colors()[15].red, 240);
    EXPECT_EQ(dib.Colors()[15].reserved, 0);
    // The bits follow the 3-byte entries directly.
    EXPECT_EQ(dib.Bits()[0], 0x34);
    // 20 pixels of 4 bits take ((80 + 31) / 32) * 4 = 12 bytes, times 3 rows.
    EXPECT_EQ(dib.BitsSize(), 36u);
}

TEST(DibImageTest, InfoAloneNeedsNoBits)
{
    DibSpec spec;
    spec.bitsBytes = 0;
    std::vector<uint8_t> file = BuildDib(spec);
    DibImage dib;
    EXPECT_EQ(dib.Read(file.data(), file.size()), DibResult::Truncated);
    EXPECT_EQ(dib.ReadInfo(file.data(), file.size()), DibResult::Ok);
    EXPECT_EQ(dib.Bits(), nullptr);
}

} // namespace
