// The [KeyboardMapping] section of a session file.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "TestFolder.h"
#include "display/keyboard/KeyboardMapping.h"

TEST(KeyboardMapping, FileWithoutTheSectionGivesTheDefaultMap)
{
    TestFolder folder;
    std::string path = folder.File("plain.qzd");
    WriteTextFile(path, "[Session]\r\nHostLinkName=DSP01\r\n");
    KeyboardMap map{};
    ASSERT_TRUE(ReadKeyboardMapping(&map, path.c_str()));
    EXPECT_EQ(memcmp(&map, &DefaultKeyboardMap(), sizeof map), 0);

    KeyboardMap missing{};
    ASSERT_TRUE(ReadKeyboardMapping(&missing, folder.File("absent.qzd").c_str()));
    EXPECT_EQ(memcmp(&missing, &DefaultKeyboardMap(), sizeof missing), 0);
}

TEST(KeyboardMapping, EntriesAreLaidOverTheDefaults)
{
    TestFolder folder;
    std::string path = folder.File("keys.qzd");
    WriteTextFile(path,
                  "[KeyboardMapping]\r\n"
                  "13=4403,4404,4391\r\n"  // ENTER as the defaults have it
                  "9=\r\n"                 // empty: default kept
                  "65=4391\r\n"            // A: missing numbers are 0
                  "66=1,,2\r\n"            // B: empty pieces are skipped
                  "abc=4401,4402,4403\r\n" // no digits: entry 0
                  "300=4391,4391,4391\r\n" // outside the map: skipped
                  "-1=4391,4391,4391\r\n"
                  "99999999999999999999=4391,4391,4391\r\n"
                  "112=70000,-1,4395\r\n"); // codes are 16 bits
    KeyboardMap map{};
    ASSERT_TRUE(ReadKeyboardMapping(&map, path.c_str()));
    KeyboardMap expected = DefaultKeyboardMap();
    expected.Keys[13] = {4403, 4404, 4391};
    expected.Keys[65] = {4391, 0, 0};
    expected.Keys[66] = {1, 2, 0};
    expected.Keys[0] = {4401, 4402, 4403};
    expected.Keys[112] = {static_cast<HostKeyCode>(70000 & 0xFFFF), 0xFFFF, 4395};
    for (int index = 0; index < KeyIndexCount; ++index) {
        const KeyAssignment& got = map.Keys[index];
        const KeyAssignment& want = expected.Keys[index];
        EXPECT_TRUE(got.Plain == want.Plain && got.Shift == want.Shift && got.Alt == want.Alt)
            << "key index " << index << ": " << got.Plain << "," << got.Shift << "," << got.Alt;
    }
}

TEST(KeyboardMapping, ParseKeyboardEntryRefusesIndexesOutsideTheMap)
{
    KeyboardMap map = DefaultKeyboardMap();
    EXPECT_FALSE(ParseKeyboardEntry(&map, 256, "1,2,3"));
    EXPECT_FALSE(ParseKeyboardEntry(&map, -1, "1,2,3"));
    EXPECT_EQ(memcmp(&map, &DefaultKeyboardMap(), sizeof map), 0);
    EXPECT_TRUE(ParseKeyboardEntry(&map, 255, "1,2,3,4"));
    EXPECT_EQ(map.Keys[255].Alt, 3);
}

TEST(KeyboardMapping, DefaultMapWritesAnEmptyValueForEachNamedKey)
{
    TestFolder folder;
    std::string path = folder.File("write.qzd");
    ASSERT_TRUE(WriteKeyboardMapping(&DefaultKeyboardMap(), path.c_str()));
    std::vector<std::string> lines = ProfileSectionLines(path, "KeyboardMapping");
    ASSERT_EQ(lines.size(), 121u);
    std::vector<std::string> expected;
    for (int index = 0; index < KeyIndexCount; ++index)
        if (IsNamedKey(index))
            expected.push_back(std::to_string(index) + "=");
    EXPECT_EQ(lines, expected);
}

TEST(KeyboardMapping, ChangedEntriesAreWrittenAndReadBack)
{
    TestFolder folder;
    std::string path = folder.File("changed.qzd");
    KeyboardMap map = DefaultKeyboardMap();
    map.Keys[13] = {4391, 0, 4403};   // ENTER sends Enter
    map.Keys[65] = {0x1137, 66, 0};   // A: Attention, SHIFT+A a "B"
    map.Keys[200] = {1, 1, 1};        // no name: never written
    ASSERT_TRUE(WriteKeyboardMapping(&map, path.c_str()));
    std::vector<std::string> lines = ProfileSectionLines(path, "KeyboardMapping");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "13=4391,0,4403"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "65=4407,66,0"), lines.end());
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "200=1,1,1"), lines.end());

    KeyboardMap back{};
    ASSERT_TRUE(ReadKeyboardMapping(&back, path.c_str()));
    map.Keys[200] = DefaultKeyboardMap().Keys[200];
    EXPECT_EQ(memcmp(&back, &map, sizeof map), 0);
}
