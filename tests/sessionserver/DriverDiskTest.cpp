// The demo driver disk as driver installation meets it: a driver list file
// whose files the Windows LZ library expands under their recorded names, and
// a configuration file by which the session server then knows the driver.
#include <gtest/gtest.h>

#include <windows.h>
#include <lzexpand.h>

#include <string>
#include <vector>

#include "TestProcess.h"
#include "platform/gantrell/Gantrell.h"
#include "platform/gantrell/GantrellRecords.h"
#include "tests/sessionserver/GantrellTestStore.h"

namespace {

// The disk lies beside the programs' directory, as a disk would.
std::string DiskDir()
{
    std::string bin = TestProcess::BinDirectory();
    return bin.substr(0, bin.find_last_of("\\/") + 1) + "driverdisk\\";
}

std::string Profile(const std::string& file, const std::string& section, const std::string& key)
{
    char value[260] = {};
    GetPrivateProfileStringA(section.c_str(), key.c_str(), "", value, sizeof value, file.c_str());
    return value;
}

// Expands one disk file into dir as installation does; the expanded name,
// or "" when the LZ library refused.
std::string Expand(const std::string& source, const std::string& dir)
{
    char expanded[MAX_PATH] = {};
    if (GetExpandedNameA(const_cast<char*>(source.c_str()), expanded) != 1)
        return "";
    std::string name = expanded;
    name = name.substr(name.find_last_of('\\') + 1);
    OFSTRUCT from = {}, to = {};
    INT in = LZOpenFileA(const_cast<char*>(source.c_str()), &from, OF_READ);
    if (in < 0)
        return "";
    std::string target = dir + name;
    INT out = LZOpenFileA(const_cast<char*>(target.c_str()), &to, OF_CREATE);
    LONG copied = out >= 0 ? LZCopy(in, out) : -1;
    LZClose(in);
    if (out >= 0)
        LZClose(out);
    return copied >= 0 ? name : "";
}

}  // namespace

TEST(DriverDisk, ListNamesTheDriversAndTheirCompressedFiles)
{
    std::string qzi = DiskDir() + "DRIVERS.QZI";
    ASSERT_NE(GetFileAttributesA(qzi.c_str()), INVALID_FILE_ATTRIBUTES) << qzi;
    EXPECT_EQ(Profile(qzi, "Drivers", "Name0"), "TN5250 (TCP/IP) Driver");
    EXPECT_EQ(Profile(qzi, "Drivers", "Name3"), "");   // a gap in the numbering
    EXPECT_EQ(Profile(qzi, "Vondra Twinax Adapter Driver (Windows 95)", "VxDFile1"), "VBTD.38_");
    EXPECT_EQ(Profile(qzi, "Vondra Twinax Adapter Driver (Windows NT)", "Service1"), "VBTDNT.SY_,Vondra Twinax Adapter,2");
    EXPECT_EQ(Profile(qzi, "SNA Server (APPC) Driver", "Requires"), "Microsoft SNA Server 3.0 or later");
}

TEST(DriverDisk, InstalledConfigurationFileMakesTheDriverKnown)
{
    GantrellTestStore store;
    std::string qzi = DiskDir() + "DRIVERS.QZI";
    std::string section = "TN5250 (TCP/IP) Driver";
    char serverPath[kGantrellPathSize] = {};
    ASSERT_EQ(GantrellGetServerPath(serverPath), 0);

    GantrellBeginDriverUpdate();
    std::vector<std::string> copied;
    for (int n = 1; n <= 20; ++n) {
        std::string entry = Profile(qzi, section, "DllFile" + std::to_string(n));
        if (!entry.empty())
            copied.push_back(Expand(DiskDir() + entry, serverPath));
    }
    GantrellEndDriverUpdate();
    EXPECT_EQ(copied, (std::vector<std::string>{"KRN5250T.DLL", "KRN5250T.CFG"}));

    std::string config = std::string(serverPath) + Profile(qzi, section, "ConfigFile");
    GantrellDriver driver = GantrellNextDriver(0);
    ASSERT_NE(driver, 0u);
    EXPECT_EQ(GantrellNextDriver(driver), 0u);
    char path[kGantrellPathSize] = {};
    ASSERT_EQ(GantrellGetDriverConfigFile(driver, path), 0);
    EXPECT_EQ(lstrcmpiA(path, config.c_str()), 0) << path;
    char text[kGantrellDescriptionSize] = {};
    ASSERT_EQ(GantrellGetDriverDescription(driver, text), 0);
    EXPECT_EQ(std::string(text), section);
    CardRecord card;
    ASSERT_EQ(GantrellGetCardRecord(driver, 0, &card), 0);
    EXPECT_EQ(card.IoBase, 0);                   // a new driver has no connection method yet
}
