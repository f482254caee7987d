// One file of a driver disk copied into a server directory: expanded under
// the name its header records, and every LZ failure told to the user.
#include <gtest/gtest.h>

#include <windows.h>
#include <lzexpand.h>

#include <fstream>
#include <sstream>
#include <string>

#include "common/ResourceMessageBox.h"
#include "config/manager/DriverFileCopy.h"
#include "tests/commonui/BoxWatcher.h"
#include "tests/sessionserver/GantrellTestStore.h"
#include "tests/support/TestProcess.h"

namespace {

// The boxes carry the product's caption, by which the watcher finds them.
class ProductCaption : public ::testing::Environment {
public:
    // gtest runs an environment's SetUp once, before the first test of the program, so the caption
    // is already set when any test here constructs a watcher and provokes a box.
    void SetUp() override
    {
        MessageBoxSettings settings;
        settings.productName = "Quorvin Client";
        SetMessageBoxSettings(settings);
    }
};
::testing::Environment* const g_caption = ::testing::AddGlobalTestEnvironment(new ProductCaption);

// The driver disks the build makes beside bin.
std::string Disk(const char* name)
{
    const std::string bin = TestProcess::BinDirectory();
    return bin.substr(0, bin.find_last_of("\\/") + 1) + name + "\\";
}

std::string DemoDisk()
{
    return Disk("driverdisk");
}

std::string ReadAll(const std::string& path)
{
    // Binary mode keeps CR LF as stored. A file that cannot be opened reads as an empty string, so
    // a missing copy fails the comparison of its contents.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct LzCase {
    int result;
    const char* shown;
};

class LzCopyErrors : public ::testing::TestWithParam<LzCase> {};

TEST_P(LzCopyErrors, EveryNegativeResultIsTold)
{
    // The watcher has to exist before the report: a message box blocks this thread until somebody
    // answers it.
    BoxWatcher boxes({IDOK});
    ReportLzCopyError(GetParam().result, "a:\\foo.dl_", "c:\\server\\foo.dll");
    const auto& seen = boxes.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, GetParam().shown);
}

// The codes differ in the file they blame: read and input handle errors name the source, output
// handle and write errors the target. A code without a text of its own is shown as its number, -8
// for LZERROR_UNKNOWNALG.
INSTANTIATE_TEST_SUITE_P(
    Results, LzCopyErrors,
    ::testing::Values(LzCase{LZERROR_GLOBLOCK, "Unable to lock down file handle. Unable to copy."},
                      LzCase{LZERROR_GLOBALLOC, "Maximum number of compressed files already open. Unable to copy."},
                      LzCase{LZERROR_READ, "Unable to open file a:\\foo.dl_"},
                      LzCase{LZERROR_BADINHANDLE, "Unable to open file a:\\foo.dl_"},
                      LzCase{LZERROR_BADOUTHANDLE, "Unable to open file c:\\server\\foo.dll"},
                      // A write error names the file that could not be written.
                      LzCase{LZERROR_WRITE, "Unable to open file c:\\server\\foo.dll"},
                      LzCase{LZERROR_UNKNOWNALG, "Unknown LZ error occured -8. Unable to copy."}));

TEST(LzOpenErrors, MissingFileAndFullTableAreTold)
{
    // One answer for each of the three reports. When opening fails only the source can be named,
    // and LZERROR_BADVALUE falls through to the general text with its number, -7.
    BoxWatcher boxes({IDOK, IDOK, IDOK});
    ReportLzOpenError(LZERROR_BADINHANDLE, "a:\\foo.dl_");
    ReportLzOpenError(LZERROR_GLOBALLOC, "a:\\foo.dl_");
    ReportLzOpenError(LZERROR_BADVALUE, "a:\\foo.dl_");
    const auto& seen = boxes.Seen();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].text, "Unable to open file a:\\foo.dl_");
    EXPECT_EQ(seen[1].text, "Maximum number of compressed files already open. Unable to copy.");
    EXPECT_EQ(seen[2].text, "Unknown LZ error occured -7. Unable to copy.");
}

class DriverFileCopyTest : public ::testing::Test {
protected:
    // A file inside the server directory, not the directory itself. The copies are expected beside
    // it, as in Dir() + "KRN5250T.CFG", so only its folder counts for the target.
    std::string ServerPath() const { return m_store.Dir() + "GANTRELL.DLL"; }
    GantrellTestStore m_store;
};

// The disk name ends in an underscore where the real last letter stood, so KRN5250T.CF_ alone does
// not tell the G. That is why the expected name is given separately.
struct CompressedCase {
    const char* disk;      // the folder beside bin
    const char* file;      // on the disk
    const char* expanded;  // the name its header records
    const char* starts;    // the expanded text
};

class CompressedFiles : public DriverFileCopyTest, public ::testing::WithParamInterface<CompressedCase> {};

TEST_P(CompressedFiles, LandUnderTheirRecordedName)
{
    const CompressedCase& c = GetParam();
    const std::string source = Disk(c.disk) + c.file;
    std::string copied;
    std::string shownFrom, shownTo;
    // The callback receives the full source and the final target, with the recorded name already
    // in place, so it must agree with what comes back in copied.
    ASSERT_TRUE(CopyDriverFile(source, ServerPath(), &copied, [&](const std::string& from, const std::string& to) {
        shownFrom = from;
        shownTo = to;
    }));
    EXPECT_EQ(copied, m_store.Dir() + c.expanded);
    EXPECT_EQ(shownFrom, source);
    EXPECT_EQ(shownTo, copied);
    // rfind with position 0 tests only the beginning. A file copied without being expanded would
    // start with its compression header instead of this text.
    EXPECT_EQ(ReadAll(copied).rfind(c.starts, 0), 0u) << ReadAll(copied);
}

INSTANTIATE_TEST_SUITE_P(
    Disks, CompressedFiles,
    ::testing::Values(CompressedCase{"driverdisk", "KRN5250T.CF_", "KRN5250T.CFG", "[Driver]"},
                      CompressedCase{"testdriverdisk", "FOO.DL_", "FOO.DLL", "Stand-in for the module FOO.DLL"}));

TEST_F(DriverFileCopyTest, MissingSourceIsToldAndNothingIsWritten)
{
    BoxWatcher boxes({IDOK});
    std::string copied;
    bool shown = false;
    // A failed open has to leave both outputs untouched: the callback is not called and copied
    // stays empty.
    EXPECT_FALSE(CopyDriverFile(DemoDisk() + "MISSING.DL_", ServerPath(), &copied,
                                [&](const std::string&, const std::string&) { shown = true; }));
    const auto& seen = boxes.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Unable to open file " + DemoDisk() + "MISSING.DL_");
    EXPECT_FALSE(shown);
    EXPECT_TRUE(copied.empty());
}

}  // namespace
