// The [KeyboardMapping] section of a session file.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "TestFolder.h"
#include "display/keyboard/KeyboardMapping.h"

namespace {

// Reads the section as the session file does, with settings of its own.
BOOL ReadMapping(KeyboardMap* map, const std::string& path)
{
    // The read stores the system keyboard in these settings, so it needs a real object even though
    // the result is dropped here.
    EmulatorSettings settings{};
    return ReadKeyboardMapping(map, path.c_str(), &settings);
}

// Compares byte for byte, so the SHIFT and ALT codes and the keys without a name count too.
bool SameMap(const KeyboardMap& a, const KeyboardMap& b)
{
    return memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

TEST(KeyboardMapping, FileWithoutTheSectionGivesTheDefaultMap)
{
    TestFolder folder;
    std::string path = folder.File("plain.qzd");
    WriteTextFile(path, "[Session]\r\nHostLinkName=DSP01\r\n");
    // The map starts at zero, so the defaults found afterwards must have come from the read
    // itself.
    KeyboardMap map{};
    ASSERT_TRUE(ReadMapping(&map, path));
    EXPECT_EQ(memcmp(&map, &DefaultKeyboardMap(), sizeof map), 0);

    KeyboardMap missing{};
    // A file that does not exist counts as success and gives the same defaults as a file without
    // the section.
    ASSERT_TRUE(ReadMapping(&missing, folder.File("absent.qzd")));
    EXPECT_EQ(memcmp(&missing, &DefaultKeyboardMap(), sizeof missing), 0);
}

TEST(KeyboardMapping, EntriesAreLaidOverTheDefaults)
{
    TestFolder folder;
    std::string path = folder.File("keys.qzd");
    // Codes are stored in decimal: 4403 is 0x1133, 4404 is 0x1134 and 4391 is 0x1127. A nonempty
    // value replaces the whole entry, while an empty one leaves the default in place.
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
    ASSERT_TRUE(ReadMapping(&map, path));
    // Only the rows altered below may differ from the defaults, so the out-of-range entries in the
    // file must leave no trace.
    KeyboardMap expected = DefaultKeyboardMap();
    expected.Keys[13] = {4403, 4404, 4391};
    expected.Keys[65] = {4391, 0, 0};
    // Since empty pieces are skipped, the 2 lands in SHIFT and not in ALT.
    expected.Keys[66] = {1, 2, 0};
    expected.Keys[0] = {4401, 4402, 4403};
    // Only the low 16 bits survive: 70000 - 65536 = 4464, and -1 becomes 65535.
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
    // 255 is the last valid index. The fourth number has no column and is ignored, so ALT ends up
    // as 3.
    EXPECT_TRUE(ParseKeyboardEntry(&map, 255, "1,2,3,4"));
    EXPECT_EQ(map.Keys[255].Alt, 3);
}

// An empty value means "use the default", which is how the reader treats it. The key names are
// still written, one for each named key.
TEST(KeyboardMapping, DefaultMapWritesAnEmptyValueForEachNamedKey)
{
    TestFolder folder;
    std::string path = folder.File("write.qzd");
    ASSERT_TRUE(WriteKeyboardMapping(&DefaultKeyboardMap(), path.c_str()));
    std::vector<std::string> lines = ProfileSectionLines(path, "KeyboardMapping");
    ASSERT_EQ(lines.size(), 121u);
    std::vector<std::string> expected;
    // The expected lines go up by index, so this pins the order of the keys as well as their
    // number.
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
    // Changing one code is enough to have all three written, so ENTER is stored as a full triple
    // including its 0 for SHIFT.
    map.Keys[13] = {4391, 0, 4403};   // ENTER sends Enter
    // 0x1137 is written as 4407. The 66 is the character code of "B", which shows that ordinary
    // characters can be assigned beside host keys.
    map.Keys[65] = {0x1137, 66, 0};   // A: Attention, SHIFT+A a "B"
    map.Keys[200] = {1, 1, 1};        // no name: never written
    ASSERT_TRUE(WriteKeyboardMapping(&map, path.c_str()));
    std::vector<std::string> lines = ProfileSectionLines(path, "KeyboardMapping");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "13=4391,0,4403"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "65=4407,66,0"), lines.end());
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "200=1,1,1"), lines.end());

    KeyboardMap back{};
    ASSERT_TRUE(ReadMapping(&back, path));
    // Index 200 was never written, so the read gives its default back; the expected map must be
    // set to match before the comparison.
    map.Keys[200] = DefaultKeyboardMap().Keys[200];
    EXPECT_EQ(memcmp(&back, &map, sizeof map), 0);
}

TEST(KeyboardMapping, ReadingStoresTheSystemKeyboardInTheSettings)
{
    TestFolder folder;
    std::string path = folder.File("plain.qzd");
    WriteTextFile(path, "[Session]\r\nHostLinkName=DSP01\r\n");
    EmulatorSettings settings{};
    // The odd values make it visible if the read leaves either field alone.
    settings.KeyboardType = -7;
    settings.FunctionKeys = -7;
    settings.Buffering = 5;
    KeyboardMap map{};
    ASSERT_TRUE(ReadKeyboardMapping(&map, path.c_str(), &settings));
    // In the Windows call, argument 0 asks for the keyboard type and 2 for the number of function
    // keys.
    EXPECT_EQ(settings.KeyboardType, GetKeyboardType(0));
    EXPECT_EQ(settings.FunctionKeys, GetKeyboardType(2));
    // Buffering has nothing to do with the keyboard and must come through the read untouched.
    EXPECT_EQ(settings.Buffering, 5);
}

TEST(KeyboardMapping, KeyListLongerThan1024BytesIsReadWhole)
{
    TestFolder folder;
    std::string path = folder.File("long.qzd");
    // Names padded with zeros still give their index: 60 names of 23 bytes.
    std::string text = "[KeyboardMapping]\r\n";
    // The names take 60 * 23 = 1380 bytes with their terminators. A list cut at 1024 bytes would
    // hold 44 whole names, so the entries from index 74 on would be lost.
    for (int index = 30; index < 90; ++index) {
        char line[64];
        std::snprintf(line, sizeof line, "%022d=%d,0,0\r\n", index, index);
        text += line;
    }
    WriteTextFile(path, text);
    KeyboardMap map{};
    ASSERT_TRUE(ReadMapping(&map, path));
    KeyboardMap expected = DefaultKeyboardMap();
    for (int index = 30; index < 90; ++index)
        expected.Keys[index] = {static_cast<HostKeyCode>(index), 0, 0};
    // This loop names the key that went wrong; the comparison after it then covers SHIFT and ALT
    // as well.
    for (int index = 0; index < KeyIndexCount; ++index)
        EXPECT_EQ(map.Keys[index].Plain, expected.Keys[index].Plain) << "key index " << index;
    EXPECT_TRUE(SameMap(map, expected));
}

namespace {

// The short-keyboard change lasts for the rest of the process, so it is
// checked in a child process of its own; each miss is told on stderr.
[[noreturn]] void ShortKeyboardChangesTheDefaultMapOnce()
{
    int misses = 0;
    // Misses are counted instead of asserted, because the parent process sees just the exit code
    // and the text on stderr.
    auto check = [&](bool ok, const char* what) {
        if (!ok) {
            std::fprintf(stderr, "missed: %s\n", what);
            ++misses;
        }
    };
    // These are copies taken up front, so they stay fixed while the process-wide default changes.
    const KeyboardMap builtIn = BuiltInKeyboardMap();
    KeyboardMap shortened = builtIn;
    AdaptMapToShortKeyboard(&shortened);

    AdaptDefaultKeyboardMap(11);
    check(SameMap(DefaultKeyboardMap(), builtIn), "eleven function keys keep the map");
    AdaptDefaultKeyboardMap(10);
    check(SameMap(DefaultKeyboardMap(), shortened), "ten function keys change the map");
    // Once made, the change is neither undone by a keyboard with twelve function keys nor applied
    // a second time.
    AdaptDefaultKeyboardMap(12);
    AdaptDefaultKeyboardMap(0);
    check(SameMap(DefaultKeyboardMap(), shortened), "the change is made once and stays");

    TestFolder folder;
    // The changed map is now the default: a session without entries gets it,
    // and writing it stores only empty values.
    std::string plain = folder.File("plain.qzd");
    WriteTextFile(plain, "[Session]\r\nHostLinkName=DSP01\r\n");
    KeyboardMap read{};
    check(ReadMapping(&read, plain) && SameMap(read, shortened), "a session without entries gets the change");
    std::string same = folder.File("same.qzd");
    check(WriteKeyboardMapping(&shortened, same.c_str()) != FALSE, "write the changed map");
    // A line that ends in "=" has an empty value, so any other line is an entry stored as
    // different from the default.
    int written = 0;
    for (const std::string& line : ProfileSectionLines(same, "KeyboardMapping"))
        written += line.back() == '=' ? 0 : 1;
    check(written == 0, "the changed map is written as defaults");
    // The built-in map now differs in F1-F10 only.
    std::string old = folder.File("old.qzd");
    check(WriteKeyboardMapping(&builtIn, old.c_str()) != FALSE, "write the built-in map");
    // Each of F1 to F10 differs at least in its SHIFT code, so ten lines remain. For F1 that code
    // is 4375 in the built-in map and 4373 in the changed one.
    std::vector<std::string> changed;
    for (const std::string& line : ProfileSectionLines(old, "KeyboardMapping"))
        if (line.back() != '=')
            changed.push_back(line);
    // F1: Cmd 1, SHIFT Cmd 13, ALT Help; F10: Cmd 10, SHIFT Cmd 22, ALT none.
    check(changed.size() == 10 && changed.front() == "112=4363,4375,4394" && changed.back() == "121=4372,4384,0",
          "the built-in map is written where it differs: F1-F10");
    // The number of misses is the exit code, so 0 means that each check held.
    std::exit(misses);
}

}  // namespace

TEST(KeyboardMapping, ShortKeyboardChangesTheDefaultMapOncePerProcess)
{
    // EXPECT_EXIT runs the function in a child process. Called directly, it would end the test
    // program.
    EXPECT_EXIT(ShortKeyboardChangesTheDefaultMapOnce(), ::testing::ExitedWithCode(0), "");
}
