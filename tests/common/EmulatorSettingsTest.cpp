/*
 * Checks how product information, numbers and emulator settings are read from ini files, and how
 * the settings are written back. The tests write a small file, read it into a struct and compare
 * the fields; after a write they look at single keys through Profile or read the whole file again.
 * WriteEmulatorSettings takes no path, so it has to follow a ReadEmulatorSettings call that named
 * the file. Reading the settings also changes what GetPasswordKey returns, which is state outside
 * the struct.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TempFolder.h"
#include "common/EmulatorSettings.h"
#include "common/PasswordScrambler.h"
#include "common/ProductInfo.h"
#include "common/ProfileValue.h"

namespace {

// Goes straight to the Windows profile functions, so that it does not depend on the code under
// test. A missing key gives <absent>, which keeps it apart from a key with an empty value.
std::string Profile(const std::string& file, const char* section, const char* key)
{
    char buf[300] = {};
    GetPrivateProfileStringA(section, key, "<absent>", buf, sizeof(buf), file.c_str());
    return buf;
}

TEST(ProductInfo, DefaultsApplyWhenFileOrKeysAreMissing)
{
    TempFolder dir;
    ProductInfo info;
    // Filled with x so that an empty string below proves the field was written, not just left at
    // zero.
    std::memset(&info, 'x', sizeof(info));
    // The file does not exist; the read still succeeds and fills in the defaults.
    EXPECT_TRUE(ReadProductInfo(dir.File("kolvarin.inf").c_str(), &info));
    EXPECT_STREQ(info.ProductName, "Quorvin Client");
    EXPECT_STREQ(info.IconName, "Emu");
    EXPECT_STREQ(info.VerMajor, "4");
    EXPECT_STREQ(info.VerMinor, "");
    EXPECT_STREQ(info.Date, "");
    EXPECT_STREQ(info.Company, "Ostrel Corporation");
    EXPECT_NE(info.LegalNotice[0], '\0');

    WriteTextFile(dir.File("brimoran.inf"),
                  "[Main]\r\nProductName=Test Product\r\nVerMajor=5\r\nVerMinor=02\r\n"
                  "Date=12 May 1998\r\nIconName=ThisIconNameIsTooLong\r\n");
    EXPECT_TRUE(ReadProductInfo(dir.File("brimoran.inf").c_str(), &info));
    EXPECT_STREQ(info.ProductName, "Test Product");
    EXPECT_STREQ(info.VerMajor, "5");
    EXPECT_STREQ(info.VerMinor, "02");
    EXPECT_STREQ(info.Date, "12 May 1998");
    EXPECT_STREQ(info.IconName, "ThisIconNam"); // cut at its width
    // The file has no Company, so the default applies to that key alone.
    EXPECT_STREQ(info.Company, "Ostrel Corporation");
}

TEST(ProfileValue, NumbersAreReadModulo32Bits)
{
    // 4294967296 is 2^32 and wraps to 0, and -1 wraps to 0xFFFFFFFF. Leading blanks are skipped
    // and reading stops at the first character that is no digit, so "  12abc" gives 12 and "abc"
    // gives 0.
    struct Case
    {
        const char* text;
        uint32_t value;
    } cases[] = {
        {"0", 0},         {"150", 150},           {"2147483648", 0x80000000u},
        {"4294967295", 0xFFFFFFFFu}, {"4294967296", 0}, {"-1", 0xFFFFFFFFu},
        {"  12abc", 12},  {"abc", 0},             {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseProfileNumber(c.text), c.value) << c.text;
}

class EmulatorSettingsFile : public ::testing::Test
{
protected:
    TempFolder dir;
    // Built from dir, so it must be declared after it: members are initialised in the order of
    // their declaration.
    std::string file = dir.File("kolvarin.ini");
    EmulatorSettings s;
};

TEST_F(EmulatorSettingsFile, FirstStartCreatesTheFileWithSave)
{
    EXPECT_TRUE(ReadEmulatorSettings(&s, file.c_str()));
    EXPECT_EQ(s.FirstRun, 1);
    // The read itself writes this key, which creates the file. That is why the second read below
    // reports no first run.
    EXPECT_EQ(Profile(file, "Main", "Save"), "1");
    EXPECT_EQ(s.Save, 1);
    EXPECT_EQ(s.OpenLast, 1);
    EXPECT_EQ(s.EnableExplorerExtension, 1);
    EXPECT_EQ(s.Buffering, 1);
    EXPECT_EQ(s.Size, 1);
    EXPECT_EQ(s.Left, SettingNotSet);
    EXPECT_EQ(s.Width, SettingNotSet);
    EXPECT_EQ(s.ConnectLast, 0);
    EXPECT_EQ(s.SplashOFF, 0);
    EXPECT_STREQ(s.DriverDisk, "a:\\drivers.qzi");
    EXPECT_STREQ(s.Language, "");
    EXPECT_EQ(s.PasswordKey, DefaultPasswordKey);

    // The second start finds the file.
    EXPECT_TRUE(ReadEmulatorSettings(&s, file.c_str()));
    EXPECT_EQ(s.FirstRun, 0);
}

TEST(EmulatorSettingsBareName, AFileInTheWindowsFolderIsFoundFromAnyCurrentFolder)
{
    // A bare name is where the program keeps its settings; the current folder
    // holds no such file.
    const std::string name = "qvsettings" + std::to_string(GetCurrentProcessId()) + ".ini";
    // The profile functions place a bare file name in the Windows folder.
    ASSERT_TRUE(WritePrivateProfileStringA("Main", "Save", "0", name.c_str()));
    char windows[MAX_PATH];
    ASSERT_GT(GetWindowsDirectoryA(windows, sizeof(windows)), 0u);
    const std::string stored = std::string(windows) + "\\" + name;

    EmulatorSettings s;
    EXPECT_TRUE(ReadEmulatorSettings(&s, name.c_str()));
    // Looking for the bare name in the current folder would miss the file and report a first run.
    EXPECT_EQ(s.FirstRun, 0);
    EXPECT_EQ(s.Save, 0);
    EXPECT_EQ(Profile(stored, "Main", "Save"), "0");
    // No TempFolder covers this file, so the test deletes it itself.
    DeleteFileA(stored.c_str());
}

TEST_F(EmulatorSettingsFile, WindowSizeIsAtLeast200OnceWidthIsSet)
{
    WriteTextFile(file, "[Main]\r\nWidth=150\r\nHeight=80\r\nLeft=2147483648\r\n");
    ASSERT_TRUE(ReadEmulatorSettings(&s, file.c_str()));
    // With Width given, both 150 and 80 are raised to 200.
    EXPECT_EQ(s.Width, 200);
    EXPECT_EQ(s.Height, 200);
    EXPECT_EQ(s.Left, SettingNotSet);
    EXPECT_EQ(s.FirstRun, 0);

    WriteTextFile(file, "[Main]\r\nHeight=80\r\n");
    ASSERT_TRUE(ReadEmulatorSettings(&s, file.c_str()));
    EXPECT_EQ(s.Width, SettingNotSet);
    // Without Width the minimum is not applied, and 80 stays.
    EXPECT_EQ(s.Height, 80);
}

TEST_F(EmulatorSettingsFile, WriteStoresEveryWrittenKeyAndReadsBack)
{
    WriteTextFile(file, "[Main]\r\nNoClose=1\r\nSplashOFF=1\r\nDisplayHelpIDs=1\r\n");
    ASSERT_TRUE(ReadEmulatorSettings(&s, file.c_str()));
    EXPECT_EQ(s.NoClose, 1);
    EXPECT_EQ(s.DisplayHelpIDs, 1);
    s.Save = 0;
    s.Left = SettingNotSet;
    s.Top = 40;
    s.Width = 640;
    s.Height = 480;
    s.Size = 3;
    s.ShowToolbox = 1;
    s.ShowHostKeybox = 1;
    s.OpenLast = 0;
    s.ConnectLast = 1;
    // Given with a folder and capitals, because only the file name in lower case is stored.
    std::strcpy(s.Language, "c:\\program\\KolFra.dll");
    std::strcpy(s.LastFile, "c:\\sessions\\main.qzd");
    std::strcpy(s.HomeDir, "c:\\sessions");
    std::strcpy(s.DriverDisk, "b:\\drivers.qzi");
    s.ActivePropPage = 4;
    s.EnableExplorerExtension = 0;
    s.Buffering = 0;
    // This value and the next are changed only to show that the write leaves both keys out.
    s.FirstRun = 1;
    s.NoClose = 0;
    ASSERT_TRUE(WriteEmulatorSettings(s));

    // SettingNotSet is stored as the unsigned number 0x80000000.
    EXPECT_EQ(Profile(file, "Main", "Left"), "2147483648");
    EXPECT_EQ(Profile(file, "Main", "Language"), "kolfra.dll");
    EXPECT_EQ(Profile(file, "Keyboard", "Buffering"), "0");
    EXPECT_EQ(Profile(file, "Main", "FirstRun"), "<absent>");
    EXPECT_EQ(Profile(file, "Main", "NoClose"), "1"); // never written: kept as it was

    // A second struct, so that values still held in s cannot pass for values read from the file.
    EmulatorSettings r;
    ASSERT_TRUE(ReadEmulatorSettings(&r, file.c_str()));
    EXPECT_EQ(r.Save, 0);
    EXPECT_EQ(r.Left, SettingNotSet);
    EXPECT_EQ(r.Top, 40);
    EXPECT_EQ(r.Width, 640);
    EXPECT_EQ(r.Height, 480);
    EXPECT_EQ(r.Size, 3);
    EXPECT_EQ(r.ShowToolbox, 1);
    EXPECT_EQ(r.ShowHostKeybox, 1);
    EXPECT_EQ(r.OpenLast, 0);
    EXPECT_EQ(r.ConnectLast, 1);
    EXPECT_STREQ(r.Language, "kolfra.dll");
    EXPECT_STREQ(r.LastFile, "c:\\sessions\\main.qzd");
    EXPECT_STREQ(r.HomeDir, "c:\\sessions");
    EXPECT_STREQ(r.DriverDisk, "b:\\drivers.qzi");
    EXPECT_EQ(r.ActivePropPage, 4);
    EXPECT_EQ(r.EnableExplorerExtension, 0);
    EXPECT_EQ(r.Buffering, 0);
    // It was 1 in s; the read sets it from whether the file was there.
    EXPECT_EQ(r.FirstRun, 0);
}

TEST(EmulatorSettings, FailedWritesAreReported)
{
    TempFolder dir;
    // A settings file in a folder that does not exist cannot be created.
    std::string file = dir.File("missing\\kolvarin.ini");
    EmulatorSettings s;
    EXPECT_FALSE(ReadEmulatorSettings(&s, file.c_str()));
    EXPECT_EQ(s.FirstRun, 1);
    EXPECT_EQ(s.Save, 1); // defaults all the same
    EXPECT_EQ(s.OpenLast, 1);
    // The write goes to the path of the read before it, so it fails as well.
    EXPECT_FALSE(WriteEmulatorSettings(s));
}

TEST_F(EmulatorSettingsFile, PasswordKeyComesFromTheSettings)
{
    WriteTextFile(file, "[Main]\r\nPasswordKey=48\r\n");
    ASSERT_TRUE(ReadEmulatorSettings(&s, file.c_str()));
    EXPECT_EQ(s.PasswordKey, 48);
    EXPECT_EQ(GetPasswordKey(), 48);
    WriteTextFile(file, "[Main]\r\nPasswordKey=300\r\n");
    ASSERT_TRUE(ReadEmulatorSettings(&s, file.c_str()));
    // 300 is not taken as a key and the default is used instead, while the file keeps its 300.
    EXPECT_EQ(GetPasswordKey(), DefaultPasswordKey);
    EXPECT_TRUE(WriteEmulatorSettings(s));
    EXPECT_EQ(Profile(file, "Main", "PasswordKey"), "300"); // read only
}

} // namespace
