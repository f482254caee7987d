// The demo host's screen and job files, and its decoding of scan codes.
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "platform/gantrell/DemoPrinterHost.h"
#include "platform/gantrell/HostScreen.h"
#include "platform/gantrell/ScanCodeDecoder.h"

// Cells are numbered row by row from 0, while the file counts rows and columns from 1: row r,
// column c is cell (r - 1) * 80 + (c - 1).
TEST(HostFiles, ScreenFileBuildsAttributesFieldsAndTransitions)
{
    HostScreen s;
    std::string error;
    ASSERT_TRUE(ParseHostScreen("# test\nscreen 25 80\ntext 2 3 28 \"Hi \\\"x\\\"\"\n"
                                "field 4 10 5 27 secret \"ab\"\ncursor 4 10\nalarm\non F12 back\non ENTER next pick=2\n"
                                "indicators 80\non F5 attribute 4 9 2F pick=1\n",
                                "t", s, error)) << error;
    EXPECT_EQ(s.ScreenFormat(), 0x01);
    // A text's attribute takes the named position itself, and the characters follow. Row 2, column
    // 3 is cell 82, so 'H' is in 83, the six characters end in 88 and the closing attribute is in
    // 89.
    EXPECT_EQ(s.cells[80 + 2], 0x28);
    EXPECT_EQ(s.cells[80 + 3], 0xC8);           // 'H'
    EXPECT_EQ(s.cells[80 + 6], 0x7F);           // '"'
    EXPECT_EQ(s.cells[80 + 9], 0x20);           // normal attribute after the text
    // The later checks index fields[0], so a wrong count has to stop the test here.
    ASSERT_EQ(s.fields.size(), 1u);
    EXPECT_TRUE(s.fields[0].nonDisplay);
    // A field's position is its first data cell, unlike a text's. Row 4, column 10 is cell 249, so
    // the attribute sits before it in 248, the five data cells are 249 to 253 and the closing
    // attribute is in 254.
    EXPECT_EQ(s.cells[240 + 8], 0x27);
    // The unused cells of the field hold 0x00 and are not part of its text.
    EXPECT_EQ(s.FieldText(0), "ab");
    EXPECT_EQ(s.cells[240 + 13], 0x00);
    EXPECT_EQ(s.cells[240 + 14], 0x20);
    EXPECT_EQ(s.cursor, 249);
    EXPECT_TRUE(s.alarm);
    ASSERT_EQ(s.transitions.size(), 3u);
    EXPECT_EQ(s.transitions[1].field, "pick");
    EXPECT_EQ(s.transitions[1].value, "2");
    EXPECT_EQ(s.indicators, 0x80);
    EXPECT_EQ(s.transitions[2].target, "attribute");
    // Row 4, column 9 is 3 * 80 + 8 = 248, the field's own leading attribute, which F5 changes
    // from 0x27 to 0x2F.
    EXPECT_EQ(s.transitions[2].cell, 248);
    EXPECT_EQ(s.transitions[2].attribute, 0x2F);
    EXPECT_EQ(s.transitions[2].field, "pick");
}

TEST(HostFiles, MalformedScreenFilesAreRefusedWithTheirLine)
{
    struct Case { const char* text; const char* line; };
    const Case cases[] = {
        {"text 1 1 20 \"x\"\n", "line 1"},                         // no screen statement first
        {"screen 30 80\n", "line 1"},                              // no such size
        {"screen 24 80\ntext 25 1 20 \"x\"\n", "line 2"},           // outside the screen
        {"screen 24 80\ntext 1 79 20 \"xyz\"\n", "line 2"},         // past the row's end
        {"screen 24 80\ntext 1 1 40 \"x\"\n", "line 2"},            // not an attribute
        {"screen 24 80\nfield 1 1 5 24 f\n", "line 2"},             // no cell for the attribute
        {"screen 24 80\nplain 1 1 \"\x81\"\n", "line 2"},           // no host character
        {"screen 24 80\n\ntext 1 1 20 \"open\n", "line 3"},        // unclosed text
        {"screen 24 80\nblink 1 1\n", "line 2"},                   // unknown statement
        {"screen 24 80\nindicators 02\n", "line 2"},               // the keyboard's own bit
        {"screen 24 80\non F5 attribute 1 1 41\n", "line 2"},       // not an attribute
        {"screen 24 80\non F5 attribute 25 1 20\n", "line 2"},      // outside the screen
        {"", "no screen"},
    };
    for (const Case& c : cases) {
        HostScreen s;
        std::string error;
        EXPECT_FALSE(ParseHostScreen(c.text, "bad", s, error)) << c.text;
        // Position 0 demands a prefix; an error without the expected words gives npos and fails as
        // well.
        EXPECT_EQ(error.find(c.line), 0u) << error;
    }
}

TEST(HostFiles, JobFileGivesHostBytes)
{
    std::vector<PrintJob> jobs;
    std::string error;
    ASSERT_TRUE(ParsePrintJobs("# job\ntext \"Ab 1\"\nhex 15 0c\n", jobs, error)) << error;
    ASSERT_EQ(jobs.size(), 1u);
    ASSERT_EQ(jobs[0].steps.size(), 1u);
    // Text is turned into host bytes and hex is taken as it stands: "Ab 1" becomes C1 82 40 F1.
    // With nothing between them to cut the data, both statements share one step.
    EXPECT_EQ(jobs[0].steps[0].data, (std::vector<uint8_t>{0xC1, 0x82, 0x40, 0xF1, 0x15, 0x0C}));

    struct Bad { const char* text; const char* line; };
    // Counts have limits and statements a fixed form: a block of 273 is refused here while 272 is
    // accepted in the next test, pause needs its count, and end takes no argument.
    const Bad bad[] = {
        {"hex 1FF\n", "line 1"},
        {"text \"ok\"\nfeed\n", "line 2"},
        {"block 0\n", "line 1"},
        {"block 273\n", "line 1"},
        {"text \"a\"\npause\n", "line 2"},
        {"wait -5\n", "line 1"},
        {"end now\n", "line 1"},
    };
    for (const Bad& b : bad) {
        std::vector<PrintJob> none;
        // The error string is reused from case to case, so the parser has to replace its content;
        // appended text would fail the prefix check once the line number changes.
        EXPECT_FALSE(ParsePrintJobs(b.text, none, error)) << b.text;
        EXPECT_EQ(error.find(b.line), 0u) << error;
    }
}

// Block sizes cut the data, pauses and waits sit between the blocks, and
// "end" starts the next job; a job without data is left out.
TEST(HostFiles, JobFileStepsAndSeveralJobs)
{
    std::vector<PrintJob> jobs;
    std::string error;
    // Traced through: a block size of 2 cuts 01 02 03 into 01 02 and 03, the pause becomes a step
    // of its own, and 04 follows it. The second "end" closes a job without data, which is why two
    // jobs remain and not three.
    ASSERT_TRUE(ParsePrintJobs("block 2\nhex 01 02 03\npause 3\nhex 04\nend\nend\n"
                               "wait 500\nblock 272\nhex 05 06 07\n",
                               jobs, error))
        << error;
    ASSERT_EQ(jobs.size(), 2u);
    const std::vector<PrintStep>& a = jobs[0].steps;
    ASSERT_EQ(a.size(), 4u);
    EXPECT_EQ(a[0].data, (std::vector<uint8_t>{0x01, 0x02}));
    EXPECT_EQ(a[1].data, (std::vector<uint8_t>{0x03}));
    EXPECT_EQ(a[2].kind, PrintStep::EmptyReads);
    EXPECT_EQ(a[2].count, 3u);
    EXPECT_EQ(a[3].data, (std::vector<uint8_t>{0x04}));
    const std::vector<PrintStep>& b = jobs[1].steps;
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0].kind, PrintStep::Quiet);
    EXPECT_EQ(b[0].count, 500u);
    // Three bytes are fewer than the block size of 272, so they stay in one step.
    EXPECT_EQ(b[1].data, (std::vector<uint8_t>{0x05, 0x06, 0x07}));
}

// One decoder reads all the steps as a single stream. Shift lasts from 0x57 to 0xD7, whereas 0x6F
// affects only the key after it, so a step moved or removed changes what the later ones mean.
TEST(HostFiles, DecoderFollowsShiftCommandAndHexStates)
{
    HRSRC found = FindResourceA(nullptr, "KSCN_USA", "KSCN");
    ASSERT_NE(found, nullptr);
    auto data = static_cast<const uint8_t*>(LockResource(LoadResource(nullptr, found)));
    ScanCodeDecoder decoder(std::vector<uint8_t>(data, data + kKscnSize));
    // The row is the key's place in the scan-code table: the character code itself, or 0x100 and
    // above for a host key.
    struct Step { uint8_t scan; DecodedKey::Kind kind; uint16_t row; uint8_t host; };
    // The same code depends on state: 0x31 after 0x6F is row 0x10B unshifted and 0x117 shifted,
    // twelve rows on. After 0x6F and 0x3E, the keys 0x05 and 0x11 no longer type B and A but
    // supply the two digits of host byte 0xBA, which is '['.
    const Step steps[] = {
        {0x57, DecodedKey::None, 0, 0},         {0x11, DecodedKey::Character, 'A', 0xC1},
        {0x05, DecodedKey::Character, 'B', 0xC2}, // shift stays made
        {0xD7, DecodedKey::None, 0, 0},         {0x11, DecodedKey::Character, 'a', 0x81},
        {0x6F, DecodedKey::None, 0, 0},         {0x31, DecodedKey::HostKey, 0x10B, 0},   // Cmd 1
        {0x57, DecodedKey::None, 0, 0},         {0x6F, DecodedKey::None, 0, 0},
        {0x31, DecodedKey::HostKey, 0x117, 0},  // Cmd 13
        {0x73, DecodedKey::HostKey, 0x13B, 0},  // shifted right: Fast Right
        {0x0B, DecodedKey::Character, ' ', 0x40}, // space in either shift state
        {0xD7, DecodedKey::None, 0, 0},         {0x6F, DecodedKey::None, 0, 0},
        {0x3E, DecodedKey::None, 0, 0},         {0x05, DecodedKey::None, 0, 0},
        {0x11, DecodedKey::Character, '[', 0xBA}, // Hex B A
        {0x68, DecodedKey::HostKey, 0x127, 0},  // Enter
        {0xFE, DecodedKey::Invalid, 0, 0},
    };
    for (const Step& s : steps) {
        DecodedKey key = decoder.Feed(s.scan);
        EXPECT_EQ(key.kind, s.kind) << std::hex << int(s.scan);
        // Row and host byte are compared only for the kinds that give them meaning: a row for
        // characters and host keys, a host byte for characters alone.
        if (s.kind != DecodedKey::None && s.kind != DecodedKey::Invalid) {
            EXPECT_EQ(key.row, s.row) << std::hex << int(s.scan);
        }
        if (s.kind == DecodedKey::Character) {
            EXPECT_EQ(key.hostByte, s.host) << std::hex << int(s.scan);
        }
    }
}

// Every screen and job the demo host ships beside the DLL reads cleanly.
TEST(HostFiles, ShippedScreensAndJobsParse)
{
    int screens = 0, jobs = 0;
    WIN32_FIND_DATAA found;
    // The path is relative, so the test has to run from the directory that holds demohost.
    HANDLE find = FindFirstFileA("demohost\\screens\\*.scr", &found);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    // FindFirstFileA has already delivered the first file, so the body runs before the search
    // advances.
    do {
        HostScreen s;
        std::string error;
        EXPECT_TRUE(LoadHostScreen(std::string("demohost\\screens\\") + found.cFileName, "x", s, error))
            << found.cFileName << ": " << error;
        ++screens;
    } while (FindNextFileA(find, &found));
    FindClose(find);
    DemoPrinterHost printer;
    std::string error;
    // Start is given the whole job directory; the search after it only counts the files.
    EXPECT_TRUE(printer.Start("demohost\\jobs\\", error)) << error;
    find = FindFirstFileA("demohost\\jobs\\*.job", &found);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    do
        ++jobs;
    while (FindNextFileA(find, &found));
    FindClose(find);
    // Lower bounds let screens and jobs be added without touching the test, yet still catch an
    // empty directory.
    EXPECT_GE(screens, 3);
    EXPECT_GE(jobs, 1);
}
