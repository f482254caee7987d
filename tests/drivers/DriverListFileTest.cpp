// The driver list file as installation reads it, and the checks that keep a
// driver disk's names from reaching outside the folders they are joined to.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "TestProcess.h"
#include "common/PathName.h"
#include "config/manager/DriverListFile.h"
#include "tests/sessionserver/GantrellTestStore.h"

namespace {

using Names = std::vector<std::string>;

// Each test gets its own store, and its list files go into that store's folder.
class DriverListFileTest : public ::testing::Test {
protected:
    // Writes a list file into the private folder; its path.
    std::string WriteList(const std::string& text, const std::string& name = "drivers.qzi")
    {
        // Writing under the same name again has to replace the old text, because the source path
        // test rewrites drivers.qzi once per case.
        store_.WriteFile(name, text);
        // The name is appended without a separator, so Dir() has to end with a backslash.
        return store_.Dir() + name;
    }

    GantrellTestStore store_;
};

TEST_F(DriverListFileTest, NamesSkipGapsAndEmptyValuesUpToName19)
{
    // The values stand out of order on purpose: the names come back by number, First (1), Third
    // (3), Last (19), not in file order. The empty Name0 and the absent Name2 are passed over, and
    // Name20 lies beyond the last number read.
    DriverListFile list(WriteList("[Drivers]\nName0=\nName3=Third\nName1=First\nName19=Last\nName20=Beyond\n"));
    EXPECT_EQ((Names{"First", "Third", "Last"}), list.DriverNames());

    // Here two absent numbers follow the empty Name0, so stopping at the first missing name would
    // return nothing.
    DriverListFile onlyThird(WriteList("[Drivers]\nName0=\nName3=Third\n", "gap.qzi"));
    EXPECT_EQ((Names{"Third"}), onlyThird.DriverNames());
}

TEST_F(DriverListFileTest, DriverSectionValues)
{
    // D sets each kind of value, while E has only a ConfigFile. Asking E for Options and Requires
    // therefore shows the defaults, 0 and an empty string, and that nothing leaks over from D.
    DriverListFile list(WriteList("[D]\nRequires=SNA Server\nOptions=7\nConfigFile=TWIN.CFG\n"
                                  "DllFile1=A.DL_\nDllFile20=B.DLL\nDllFile21=C.DLL\n[E]\nConfigFile=E.CFG\n"));
    EXPECT_EQ("SNA Server", list.Requires("D"));
    EXPECT_EQ(7, list.Options("D"));
    EXPECT_EQ(0, list.Options("E"));
    EXPECT_EQ("", list.Requires("E"));
    EXPECT_EQ("TWIN.CFG", list.ConfigFile("D"));
    EXPECT_EQ("A.DL_", list.Entry("D", "DllFile", 1));
    EXPECT_EQ("", list.Entry("D", "DllFile", 2));
    EXPECT_EQ("B.DLL", list.Entry("D", "DllFile", 20));
    // DllFile21 is present in the list, so the empty answer comes from the limit of 20 and not
    // from a missing value.
    EXPECT_EQ("", list.Entry("D", "DllFile", 21));
    EXPECT_EQ("", list.Entry("D", "DllFile", 0));
}

TEST_F(DriverListFileTest, RootAndEntriesGiveTheSourcePath)
{
    // The expected paths are built at run time on the private folder. An empty source means the
    // entry is refused: ".." and "sub\" leave no usable file name, and CON is a device.
    std::string dir = LowerAnsi(store_.Dir());
    struct Case {
        const char* root;
        const char* entry;
        std::string source;
    } cases[] = {
        {"", "KRN.DL_", dir + "KRN.DL_"},
        {"disk1\\", "KRN.DL_", dir + "disk1\\KRN.DL_"},
        // Without a closing backslash the root's last component is a file part.
        {"disk1", "KRN.DL_", dir + "KRN.DL_"},
        // Only the entry's name and extension count.
        {"", "..\\..\\windows\\KRN.DL_", dir + "KRN.DL_"},
        {"", "c:\\other\\KRN.DL_", dir + "KRN.DL_"},
        {"", "..", ""},
        {"", "sub\\", ""},
        {"", "CON", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.root) + " / " + c.entry);
        // The list is rewritten with this case's Root before the path is asked for. Root "disk1\"
        // adds a folder, while "disk1" is cut back to the list's own folder.
        DriverListFile list(WriteList(std::string("[Drivers]\nRoot=") + c.root + "\n"));
        std::string source = list.SourcePath(c.entry);
        // The list's own directory comes through the lower-casing path type.
        EXPECT_EQ(LowerAnsi(c.source), LowerAnsi(source));
    }
}

TEST(DriverFileNames, OnlyPlainNamesPass)
{
    // The entry is first cut down to what follows its last backslash, slash or colon, and only
    // that rest is judged. Windows takes a device name as the device even with an extension or
    // with blanks before the dot, so "con.txt" and "NUL .x" are refused, while COM0 and CONSOLE
    // are ordinary names. Windows also drops a closing dot or blank, so "FOO." would reach the
    // disk under another name than the one checked.
    struct Case {
        const char* entry;
        const char* name;  // nullptr: refused
    } cases[] = {
        {"FOO.DL_", "FOO.DL_"},
        {"a\\b\\FOO.DLL", "FOO.DLL"},
        {"a/b/FOO.DLL", "FOO.DLL"},
        {"c:FOO.DLL", "FOO.DLL"},
        {"\\\\server\\share\\VBTD.386", "VBTD.386"},
        {"", nullptr},
        {"dir\\", nullptr},
        {".", nullptr},
        {"..", nullptr},
        {"a\\..", nullptr},
        {"CON", nullptr},
        {"con.txt", nullptr},
        {"LPT1", nullptr},
        {"Com9.dll", nullptr},
        {"NUL .x", nullptr},
        {"COM0.DLL", "COM0.DLL"},
        {"CONSOLE.DLL", "CONSOLE.DLL"},
        {"FOO.", nullptr},
        {"FOO ", nullptr},
        {"FO?.DLL", nullptr},
        {"FO*.DLL", nullptr},
        {"A\tB", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // The marker text shows that a refusal leaves the caller's string as it was.
        std::string name = "untouched";
        BOOL plain = PlainDriverFileName(c.entry, &name);
        EXPECT_EQ(c.name != nullptr, plain != FALSE);
        EXPECT_EQ(c.name ? c.name : "untouched", name);
    }
}

TEST(DriverFileNames, ServerDirectoryFileReplacesOnlyTheFilePartWithAPlainName)
{
    // Everything after the last backslash of the server path is replaced, so a path that already
    // ends in one simply gets the name appended. Unlike PlainDriverFileName, which cuts
    // "a\b\FOO.DLL" down to FOO.DLL, a name with a directory is refused here with an empty result.
    const std::string server = "C:\\QUORVIN\\GANTRELL.DLL";
    EXPECT_EQ("C:\\QUORVIN\\KRN5250T.DLL", ServerDirectoryFile(server, "KRN5250T.DLL"));
    EXPECT_EQ("C:\\QUORVIN\\X.CFG", ServerDirectoryFile("C:\\QUORVIN\\", "X.CFG"));
    // A recorded expanded name is outside input too: no directory, no device.
    for (const char* bad : {"..\\X.DLL", "SUB\\X.DLL", "c:X.DLL", "..", "NUL", ""})
        EXPECT_EQ("", ServerDirectoryFile(server, bad)) << bad;
    // Without a backslash there is no directory to put the file in, so the result is empty rather
    // than a relative path.
    EXPECT_EQ("", ServerDirectoryFile("no-directory", "X.DLL"));
}

TEST(DriverServiceEntries, FileDisplayNameAndLevel)
{
    // The value is split at commas into file, display name and level. The level counts only if its
    // whole field is a number from 1 to 3, otherwise it is 0, while written keeps the leading
    // number as it stands: "2x" gives level 0 and written 2. With extra commas the third field is
    // "with", so both are 0 and the closing 3 is not looked at.
    struct Case {
        const char* value;
        const char* file;
        const char* display;
        int level;
        int written;  // the number the trace shows
    } cases[] = {
        {"VBTDNT.SY_,Vondra Twinax Adapter,2", "VBTDNT.SY_", "Vondra Twinax Adapter", 2, 2},
        {"A.SYS,Name, 3", "A.SYS", "Name", 3, 3},
        {"A.SYS,Name,1", "A.SYS", "Name", 1, 1},
        {"A.SYS,Name,0", "A.SYS", "Name", 0, 0},
        {"A.SYS,Name,4", "A.SYS", "Name", 0, 4},
        {"A.SYS,Name,7", "A.SYS", "Name", 0, 7},
        {"A.SYS,Name,-1", "A.SYS", "Name", 0, -1},
        {"A.SYS,Name,2x", "A.SYS", "Name", 0, 2},
        {"A.SYS,Name,", "A.SYS", "Name", 0, 0},
        {"A.SYS,Name", "A.SYS", "Name", 0, 0},
        {"A.SYS,Name,with,commas,3", "A.SYS", "Name", 0, 0},
        // No display name: the file entry stands for it.
        {"A.SYS", "A.SYS", "A.SYS", 0, 0},
        {"A.SYS,,3", "A.SYS", "A.SYS", 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        DriverServiceEntry entry = ParseServiceEntry(c.value);
        EXPECT_EQ(c.file, entry.file);
        EXPECT_EQ(c.display, entry.displayName);
        EXPECT_EQ(c.level, entry.level);
        EXPECT_EQ(c.written, entry.written);
    }
}

TEST(DriverPlatforms, SystemBitsPickThePlatform)
{
    // The same options value is tried against both platform numbers: 2 fits either, each of the
    // two "only" flags shuts out the other platform, and 12 fits neither.
    const int win95 = 3, nt = 4;
    EXPECT_TRUE(DriverFitsPlatform(2, win95));
    EXPECT_TRUE(DriverFitsPlatform(2, nt));
    EXPECT_TRUE(DriverFitsPlatform(kDriverWindows95Only | 3, win95));
    EXPECT_FALSE(DriverFitsPlatform(kDriverWindows95Only, nt));
    EXPECT_TRUE(DriverFitsPlatform(kDriverWindowsNtOnly, nt));
    EXPECT_FALSE(DriverFitsPlatform(kDriverWindowsNtOnly, win95));
    EXPECT_FALSE(DriverFitsPlatform(12, win95));
    EXPECT_FALSE(DriverFitsPlatform(12, nt));
}

// The demo disk the build makes, as the installation will meet it.
TEST(DemoDriverDisk, ListsItsDriversAndTheirFiles)
{
    std::string bin = TestProcess::BinDirectory();
    // The disk folder lies beside the bin folder: "C:\out\bin" is cut to "C:\out\" and becomes
    // "C:\out\driverdisk\". A closing backslash on bin would keep bin in the path.
    std::string disk = bin.substr(0, bin.find_last_of("\\/") + 1) + "driverdisk\\";
    DriverListFile list(disk + "DRIVERS.QZI");
    // Stops here with the path in the message, since without the list each later check would fail
    // for the same reason.
    ASSERT_EQ(GetFileAttributesA(list.Path().c_str()) != INVALID_FILE_ATTRIBUTES, true) << list.Path();

    EXPECT_EQ((Names{"TN5250 (TCP/IP) Driver", "Vondra Twinax Adapter Driver (Windows 95)",
                     "Vondra Twinax Adapter Driver (Windows NT)", "SNA Server (APPC) Driver"}),
              list.DriverNames());

    const std::string tn = "TN5250 (TCP/IP) Driver";
    EXPECT_EQ(kDriverSetUpFirstDevice, list.Options(tn));
    EXPECT_EQ("KRN5250T.CFG", list.ConfigFile(tn));
    // Takes the route from a section's numbered entry to a full source path, then checks that the
    // file is really on the disk.
    std::string source = list.SourcePath(list.Entry(tn, "DllFile", 1));
    EXPECT_EQ(LowerAnsi(disk + "KRN5250T.DL_"), LowerAnsi(source));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(source.c_str()));

    const std::string nt = "Vondra Twinax Adapter Driver (Windows NT)";
    EXPECT_FALSE(DriverFitsPlatform(list.Options(nt), 3));
    DriverServiceEntry service = ParseServiceEntry(list.Entry(nt, "Service", 1));
    EXPECT_EQ("VBTDNT.SY_", service.file);
    EXPECT_EQ("Vondra Twinax Adapter", service.displayName);
    EXPECT_EQ(StartByGroup, service.level);

    EXPECT_EQ("Microsoft SNA Server 3.0 or later", list.Requires("SNA Server (APPC) Driver"));
    EXPECT_EQ("VBTD.38_", list.Entry("Vondra Twinax Adapter Driver (Windows 95)", "VxDFile", 1));
}

}  // namespace
