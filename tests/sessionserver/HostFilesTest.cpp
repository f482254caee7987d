// The demo host's screen and job files, and its decoding of scan codes.
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "platform/gantrell/DemoPrinterHost.h"
#include "platform/gantrell/HostScreen.h"
#include "platform/gantrell/ScanCodeDecoder.h"

TEST(HostFiles, ScreenFileBuildsAttributesFieldsAndTransitions)
{
    HostScreen s;
    std::string error;
    ASSERT_TRUE(ParseHostScreen("# test\nscreen 25 80\ntext 2 3 28 \"Hi \\\"x\\\"\"\n"
                                "field 4 10 5 27 secret \"ab\"\ncursor 4 10\nalarm\non F12 back\non ENTER next pick=2\n",
                                "t", s, error)) << error;
    EXPECT_EQ(s.ScreenFormat(), 0x01);
    EXPECT_EQ(s.cells[80 + 2], 0x28);
    EXPECT_EQ(s.cells[80 + 3], 0xC8);           // 'H'
    EXPECT_EQ(s.cells[80 + 6], 0x7F);           // '"'
    EXPECT_EQ(s.cells[80 + 9], 0x20);           // normal attribute after the text
    ASSERT_EQ(s.fields.size(), 1u);
    EXPECT_TRUE(s.fields[0].nonDisplay);
    EXPECT_EQ(s.cells[240 + 8], 0x27);
    EXPECT_EQ(s.FieldText(0), "ab");
    EXPECT_EQ(s.cells[240 + 13], 0x00);
    EXPECT_EQ(s.cells[240 + 14], 0x20);
    EXPECT_EQ(s.cursor, 249);
    EXPECT_TRUE(s.alarm);
    ASSERT_EQ(s.transitions.size(), 2u);
    EXPECT_EQ(s.transitions[1].field, "pick");
    EXPECT_EQ(s.transitions[1].value, "2");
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
        {"", "no screen"},
    };
    for (const Case& c : cases) {
        HostScreen s;
        std::string error;
        EXPECT_FALSE(ParseHostScreen(c.text, "bad", s, error)) << c.text;
        EXPECT_EQ(error.find(c.line), 0u) << error;
    }
}

TEST(HostFiles, JobFileGivesHostBytes)
{
    std::vector<uint8_t> job;
    std::string error;
    ASSERT_TRUE(ParsePrintJob("# job\ntext \"Ab 1\"\nhex 15 0c\n", job, error)) << error;
    EXPECT_EQ(job, (std::vector<uint8_t>{0xC1, 0x82, 0x40, 0xF1, 0x15, 0x0C}));
    EXPECT_FALSE(ParsePrintJob("hex 1FF\n", job, error));
    EXPECT_EQ(error.find("line 1"), 0u);
    EXPECT_FALSE(ParsePrintJob("text \"ok\"\nfeed\n", job, error));
    EXPECT_EQ(error.find("line 2"), 0u);
}

TEST(HostFiles, DecoderFollowsShiftCommandAndHexStates)
{
    HRSRC found = FindResourceA(nullptr, "KSCN_USA", "KSCN");
    ASSERT_NE(found, nullptr);
    auto data = static_cast<const uint8_t*>(LockResource(LoadResource(nullptr, found)));
    ScanCodeDecoder decoder(std::vector<uint8_t>(data, data + kKscnSize));
    struct Step { uint8_t scan; DecodedKey::Kind kind; uint16_t row; uint8_t host; };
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
    HANDLE find = FindFirstFileA("demohost\\screens\\*.scr", &found);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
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
    EXPECT_TRUE(printer.Start("demohost\\jobs\\", error)) << error;
    find = FindFirstFileA("demohost\\jobs\\*.job", &found);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    do
        ++jobs;
    while (FindNextFileA(find, &found));
    FindClose(find);
    EXPECT_GE(screens, 3);
    EXPECT_GE(jobs, 1);
}
