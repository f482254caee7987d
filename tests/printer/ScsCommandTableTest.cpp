/*
 * Checks which record the leading bytes of an SCS command select, what length that record gives
 * and what the dump mode prints for it. One table calls the lookup functions directly with a
 * pointer and the count of bytes held; the other goes through a PrintEngine, which is given its
 * data before the lookup. Single tests cover the transparent flag, the range of ids and the line
 * breaking of long dumps. The dump tests take their result from the runs recorded by the GDI
 * double.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "PrintEngineFixture.h"
#include "printer/scs/ScsCommandTable.h"

namespace {

// For a 2B command the expected length is the length byte plus 2, because that byte counts itself:
// 2B D2 05 gives 7. The length can exceed the bytes held: 2B alone still gives 2.
struct LookupCase {
    std::vector<uint8_t> bytes;
    int32_t id;
    uint32_t length;
};

class LookupTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(LookupTest, FindsRecordAndLength) {
    const LookupCase& c = GetParam();
    uint32_t held = static_cast<uint32_t>(c.bytes.size());
    const ScsCommand* cmd = LookupCmd(c.bytes.data(), held, 0);
    // ASSERT rather than EXPECT, since the lines below dereference the record.
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(cmd->nameId, c.id) << cmd->name;
    EXPECT_EQ(ScsCommandLength(cmd, c.bytes.data(), held), c.length);
}

INSTANTIATE_TEST_SUITE_P(Commands, LookupTest, ::testing::Values(
    // The D lists compare only the function byte after the length byte.
    LookupCase{{0x2B, 0xD2, 0x05, 0x07, 0x00, 0x00, 0x00}, 4028, 7},
    // A data byte 0 ends the comparison as a match: the list's first record.
    LookupCase{{0x2B, 0xD2, 0x04, 0x00, 0x00, 0x00}, 4027, 6},
    // Define Grid Lines stands before the longer 2B FD patterns.
    LookupCase{{0x2B, 0xFD, 0x05, 0x01, 0x00, 0x00, 0x00}, 4047, 7},
    LookupCase{{0x2B, 0xC5, 0x03, 0x00, 0x00}, 4065, 5},
    LookupCase{{0x34, 0xD0}, 4000, 1},
    LookupCase{{0x28, 0x01, 0x02}, 4016, 3},
    // 0xFF in the data matches any pattern byte.
    LookupCase{{0x2B, 0xD4, 0x03, 0xFF, 0x00}, 4043, 5},
    LookupCase{{0x2B, 0xD1, 0x03, 0x8A, 0x00}, 4066, 5},
    LookupCase{{0x2B, 0xD1, 0x03, 0x8E, 0x00}, 4067, 5},
    LookupCase{{0x2B, 0xD1, 0x07, 0x05, 0, 0, 0, 0x78, 0}, 4024, 9},
    LookupCase{{0x2B, 0xD2, 0x04, 0x29, 0x00, 0x0C}, 4037, 6},
    LookupCase{{0x2B, 0xC1, 0x02, 0x84}, 4018, 4},
    LookupCase{{0x2B, 0xD3, 0x06, 0xF6, 0, 0, 0x2D, 0x00}, 4042, 8},
    LookupCase{{0x2B, 0xFE, 0x04, 0x01, 0x02, 0x03}, 4051, 6},
    LookupCase{{0x34, 0xC0, 0x05}, 4054, 3},
    LookupCase{{0x34, 0xC4, 0x05}, 4055, 3},
    LookupCase{{0x34, 0xC8, 0x05}, 4056, 3},
    LookupCase{{0x34, 0x4C, 0x05}, 4057, 3},
    LookupCase{{0x35, 0x05, 1, 2, 3, 4, 5}, 4058, 6},
    LookupCase{{0x03, 0x02, 0x41, 0x42}, 4001, 2},
    LookupCase{{0x00}, 4000, 1},
    LookupCase{{0x01}, 4000, 1},   // an illegal instruction
    LookupCase{{0x2C}, 4000, 1},
    LookupCase{{0x33}, 4053, 1},
    LookupCase{{0x1E}, 4013, 1},
    LookupCase{{0x40}, 4064, 1},
    LookupCase{{0xC1}, 4064, 1},
    // A 2B command cut after its first bytes: nothing past them is read, and
    // a missing byte ends the comparison as a match.
    LookupCase{{0x2B}, 4018, 2},
    LookupCase{{0x2B, 0xD2}, 4027, 2}));

// The same buffer is looked up twice and just the last argument differs: with 1 the byte 0x00 is
// text, with 0 it is the Null command.
TEST(ScsCommandTable, TransparentDataIsTextWhateverItsValue) {
    const uint8_t zero[] = {0x00, 0x2B};
    EXPECT_EQ(LookupCmd(zero, 2, 1)->nameId, kCmdText);
    EXPECT_EQ(LookupCmd(zero, 2, 0)->nameId, kCmdNull);
}

TEST(ScsCommandTable, EveryNameIdHasOneRecordButSetChainImage) {
    for (int32_t id = 4000; id <= 4067; ++id) {
        const ScsCommand* cmd = ScsCommandById(id);
        if (id == 4026) {
            EXPECT_EQ(cmd, nullptr);
        } else {
            ASSERT_NE(cmd, nullptr) << id;
            EXPECT_GT(std::strlen(cmd->name), 0u);
        }
    }
    // These spellings are the table's own data; correcting them there breaks the test.
    EXPECT_STREQ(ScsCommandById(4057)->name, "Relative Vertical Presentation Postition");
    EXPECT_STREQ(ScsCommandById(4054)->name, "Absolute Horizontal Presentation Postion");
}

struct DumpCase {
    std::vector<uint8_t> bytes;
    const char* firstLine;
    uint32_t consumed;
};

class CommandDumpTest : public ::testing::TestWithParam<DumpCase> {};

TEST_P(CommandDumpTest, PrintsNameAndBytes) {
    const DumpCase& c = GetParam();
    PrintEngine e;
    e.p.dumpMode = 2;
    Stream s;
    s.bytes = c.bytes;
    e.buffer = s.bytes;
    // Presented and held sizes are equal, so there is no look-ahead here.
    e.p.SetPrintData(e.buffer.data(), static_cast<uint32_t>(e.buffer.size()),
                     static_cast<uint32_t>(e.buffer.size()));
    // The dump returns the bytes it consumed: 34 D0 gives 1, leaving D0 for the next lookup.
    EXPECT_EQ(e.p.IBMDumpCommand(e.p.LookupCmd(0)), c.consumed);
    ASSERT_FALSE(e.gdi.runs.empty());
    EXPECT_EQ(e.gdi.runs[0].text, c.firstLine);
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandDumpTest, ::testing::Values(
    DumpCase{{0x2B, 0xD2, 0x05, 0x07, 0x00, 0x00, 0x00},
             "[Set Indent Level] 2B D2 05 07 00 00 00", 7},
    DumpCase{{0x2B, 0xC5, 0x03, 0x00, 0x00}, "[*Unknown Format] 2B C5 03 00 00", 5},
    DumpCase{{0x34, 0xD0}, "[*Null] 34", 1},
    // Transparent shows its data with the header.
    DumpCase{{0x35, 0x02, 0xC1, 0xC2}, "[Transparent] 35 02 C1 C2", 4}));

// The length byte 0x12 is 18, so the command is 20 bytes long: 16 on the first line and 4 on the
// next, one line height (240 twips) lower.
TEST(CommandDump, LongCommandsBreakAfterSixteenBytes) {
    PrintEngine e;
    e.p.dumpMode = 2;
    Stream s;
    s({0x2B, 0xD2, 0x12, 0x01, 0x00});
    for (int i = 0; i < 15; ++i) s({0x00});
    EXPECT_EQ(e.Run(s), 20u);
    ASSERT_EQ(e.gdi.runs.size(), 2u);
    EXPECT_EQ(e.gdi.runs[0].text,
              "[Set Horizontal Tab] 2B D2 12 01 00 00 00 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(e.gdi.runs[1].text, "00 00 00 00");
    EXPECT_EQ(e.gdi.runs[1].y, 240);
}

// The two text bytes get a heading and a line of their own, and the dump of the 0x15 follows
// separately.
TEST(CommandDump, TextStandsOnItsOwnLine) {
    PrintEngine e;
    e.p.dumpMode = 2;
    EXPECT_EQ(e.Run(Stream()("AB")({0x15})), 3u);
    EXPECT_EQ(e.Visible(), (std::vector<std::string>{"[EBCDIC Text]", "AB", "[New Line] 15"}));
}

}  // namespace
