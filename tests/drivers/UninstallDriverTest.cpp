// Driver removal on a private server directory and settings file: what goes
// and what stays. Companion files of Windows and these programs always stay.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "config/manager/UninstallDriver.h"
#include "config/manager/UninstallList.h"
#include "tests/sessionserver/GantrellTestStore.h"

namespace {

class UninstallDriverTest : public ::testing::Test {
protected:
    // Tells whether the name is present in the private folder, as a file or a directory.
    bool Exists(const std::string& name) const
    {
        return GetFileAttributesA((store_.Dir() + name).c_str()) != INVALID_FILE_ATTRIBUTES;
    }
    void Remove(const char* config, const char* companion)
    {
        // All three paths lie in the private folder, the settings file included, so the uninstall
        // list is looked up there and not in an installed program's settings.
        UninstallDriver(CPathName(store_.Dir() + config), CPathName(store_.Dir() + companion), Settings());
    }
    std::string Settings() const { return store_.Dir() + "kolvarin.ini"; }

    GantrellTestStore store_;
};

TEST_F(UninstallDriverTest, WithoutAListOnlyTheConfigurationAndCompanionFilesGo)
{
    store_.WriteFile("twindev.cfg", "[Driver]\nDll=TWINDEV.DLL\n");
    store_.WriteFile("twindev.ini", "[Adapter]\n");
    store_.WriteFile("twindev.dll", "module");
    store_.WriteFile("kolvarin.ini", "[Main]\nSave=1\n");
    Remove("twindev.cfg", "twindev.ini");
    EXPECT_FALSE(Exists("twindev.cfg"));
    EXPECT_FALSE(Exists("twindev.ini"));
    // What the installation copied stays.
    EXPECT_TRUE(Exists("twindev.dll"));
}

TEST_F(UninstallDriverTest, ProgramOwnedCompanionFilesStay)
{
    for (const char* owned : {"system.ini", "WIN.INI", "kolvarin.ini", "qelsnas.ini"}) {
        SCOPED_TRACE(owned);
        // The configuration file takes the companion's base name, so "system.ini" is paired with
        // "system.qzc". For kolvarin.ini the companion is the settings file itself.
        std::string config = std::string(owned).substr(0, std::string(owned).find('.')) + ".qzc";
        store_.WriteFile(config, "[Driver]\n");
        store_.WriteFile(owned, "[boot]\n");
        Remove(config.c_str(), owned);
        EXPECT_FALSE(Exists(config));
        EXPECT_TRUE(Exists(owned));
    }
    // The check ignores case, as Windows file names do.
    EXPECT_TRUE(IsProgramOwnedIniFile("Progman.INI"));
    EXPECT_FALSE(IsProgramOwnedIniFile("twindev.ini"));
}

TEST_F(UninstallDriverTest, MissingConfigurationFileIsSkippedAndTheListKept)
{
    store_.WriteFile("vbtdnt.ini", "[Adapter]\n");
    // No vbtdnt.cfg is written, only its list. The service name is made up, so the test names no
    // real service.
    ASSERT_TRUE(UninstallList::Write(Settings(), "VBTDNT.CFG", ":qvnosuchservice "));
    // The list was stored under VBTDNT.CFG and is found again in lower case, because profile keys
    // ignore case. Its closing blank is gone when it is read back.
    Remove("vbtdnt.cfg", "vbtdnt.ini");
    EXPECT_FALSE(Exists("vbtdnt.ini"));
    // The removal never deletes the list itself.
    EXPECT_EQ(":qvnosuchservice", UninstallList::Read(Settings(), "vbtdnt.cfg"));
}

}  // namespace
