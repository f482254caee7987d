// Windows 95: the adapters' settings are keys of [386Enh] in system.ini
// (put back as it was), and a change offers a Windows restart.
#include <gtest/gtest.h>

#include <string>

#include "common/DriverLookups.h"
#include "config/manager/AdapterResources.h"
#include "config/manager/WindowsRestart.h"
#include "tests/configmodel/ConfigTestSupport.h"

namespace {

class AdapterIni : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseProductCaption();
        ASSERT_EQ(3, PlatformId());
        ASSERT_FALSE(UsesRegistryConfig(1));
        ASSERT_FALSE(UsesRegistryConfig(2));
        ASSERT_TRUE(UsesRegistryConfig(3));
    }
    std::string Key(const char* key) { return ProfileText(systemIni.Path(), "386Enh", key); }

    SavedFile systemIni{"system.ini"};
};

TEST_F(AdapterIni, FirstIbmCard)
{
    // The base and page are stored as upper-case hex without a prefix, so 0x271A becomes "271A".
    // Slot 0 maps to the digit 1 in the key names.
    ASSERT_TRUE(SetIbmAdapterResources(0, 5, 0x271A, 0xDC));
    EXPECT_EQ("5", Key("VBTD1IRQ"));
    EXPECT_EQ("271A", Key("VBTD1BASE"));
    EXPECT_EQ("DC", Key("VBTD1PAGE"));
    EXPECT_EQ(5, GetIbmAdapterIrq(0));
    EXPECT_EQ(0x271A, GetIbmAdapterIoBase(0));
    EXPECT_EQ(0xDC, GetIbmAdapterSegment(0));
    EXPECT_EQ(0, GetIbmAdapterIrq(1));
}

TEST_F(AdapterIni, FirstVondraCard)
{
    ASSERT_TRUE(SetVondraAdapterResources(0, 3, 0x340));
    EXPECT_EQ("3", Key("OTDLC1IRQ"));
    EXPECT_EQ("340", Key("OTDLC1PORT"));
    ASSERT_TRUE(SetVondraAdapterResources(7, 4, 0x3E0));
    EXPECT_EQ("3E0", Key("OTDLC8PORT"));
    EXPECT_EQ(4, GetVondraAdapterIrq(7));
}

TEST_F(AdapterIni, HexKeysArePlainDigits)
{
    // Stored digits are read as hex in either case, so "3e0" gives 0x3E0, but a "0x" prefix makes
    // the value read 0.
    const struct { const char* stored; int read; } cases[] = {
        {"340", 0x340}, {"0x340", 0}, {"", 0}, {"3e0", 0x3E0}, {"zz", 0}};
    for (const auto& c : cases) {
        WritePrivateProfileStringA("386Enh", "OTDLC1PORT", c.stored, "System.ini");
        EXPECT_EQ(c.read, GetVondraAdapterPort(0)) << c.stored;
    }
}

// A directory in system.ini's place: no profile write can reach it.
TEST_F(AdapterIni, AWriteThatFailsShows6124)
{
    // The file must move away first, because a directory cannot be created while its name is
    // taken.
    const std::string moved = systemIni.Path() + ".configmodel";
    ASSERT_TRUE(MoveFileA(systemIni.Path().c_str(), moved.c_str()));
    ASSERT_TRUE(CreateDirectoryA(systemIni.Path().c_str(), nullptr));
    BoxWatcher boxes({IDOK});
    BOOL written = SetVondraAdapterResources(0, 4, 0x360);
    const auto& seen = boxes.Seen();
    // The file goes back before the checks, as a failing ASSERT leaves the test at once.
    RemoveDirectoryA(systemIni.Path().c_str());
    MoveFileA(moved.c_str(), systemIni.Path().c_str());
    EXPECT_FALSE(written);
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ("Unable to write VxD configuration. You may need to reconfigure this connection method before it can "
              "be used.",
              seen[0].text);
}

// The replacement is a plain function pointer without a context argument, so it records its call
// in globals.
UINT g_flags = 0;
int g_calls = 0;
BOOL WINAPI RecordRestart(UINT flags, DWORD)
{
    g_flags = flags;
    ++g_calls;
    return TRUE;
}

TEST_F(AdapterIni, OkAsksARebootThen6221)
{
    ExitWindowsFunction previous = SetExitWindowsFunction(RecordRestart);
    BoxWatcher boxes({IDOK, IDOK});
    PromptWindowsRestart();
    const auto& seen = boxes.Seen();
    SetExitWindowsFunction(previous);
    // The fake returns TRUE without restarting, so PromptWindowsRestart carries on to its second
    // box.
    EXPECT_EQ(1, g_calls);
    EXPECT_EQ(static_cast<UINT>(EWX_REBOOT), g_flags);
    ASSERT_EQ(2u, seen.size());
    EXPECT_EQ(texts::RestartCancelled, seen[1].text);
}

}  // namespace
