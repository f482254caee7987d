// The [Uninstall] list: its stored form, reading it back, and the settings
// file value it lives in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/manager/UninstallList.h"
#include "tests/sessionserver/GantrellTestStore.h"

namespace {

using Names = std::vector<std::string>;

TEST(UninstallLists, StoredFormOfEachKind)
{
    UninstallList vxds;
    EXPECT_TRUE(vxds.IsEmpty());
    vxds.AddVxDFile("a.386");
    vxds.AddVxDFile("b.386");
    EXPECT_EQ(" a.386 b.386 ", vxds.Value());

    UninstallList service;
    service.AddService("svc");
    EXPECT_EQ(":svc ", service.Value());
    service.AddService("two");
    EXPECT_EQ(":svc :two ", service.Value());

    EXPECT_EQ("", UninstallList().Value());
}

TEST(UninstallLists, ParseSplitsAtWhiteSpaceAndTellsServicesByTheColon)
{
    struct Case {
        const char* value;
        Names vxds;
        Names services;
    } cases[] = {
        {" a.386 b.386 ", {"a.386", "b.386"}, {}},
        {":svc ", {}, {"svc"}},
        {":svc :two ", {}, {"svc", "two"}},
        {"a.386\t:svc   b.386", {"a.386", "b.386"}, {"svc"}},
        {"", {}, {}},
        {"   ", {}, {}},
        // A bare colon, a path or a device is no entry a removal may act on.
        {": ..\\x.386 c:\\windows\\system.ini :..\\svc :CON NUL ok.386", {"ok.386"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        UninstallList list = UninstallList::Parse(c.value);
        EXPECT_EQ(c.vxds, list.VxDFiles());
        EXPECT_EQ(c.services, list.Services());
    }
}

TEST(UninstallLists, RoundTripThroughTheSettingsFile)
{
    GantrellTestStore folder;
    std::string settings = folder.Dir() + "kolvarin.ini";
    folder.WriteFile("kolvarin.ini", "[Main]\nSave=1\n");

    EXPECT_EQ("", UninstallList::Read(settings, "TWINDEV.CFG"));
    ASSERT_TRUE(UninstallList::Write(settings, "TWINDEV.CFG", " vbtd.386 "));
    ASSERT_TRUE(UninstallList::Write(settings, "VBTDNT.CFG", ":vbtdnt "));
    // The profile functions trim blanks around a value; the list survives.
    UninstallList read = UninstallList::Parse(UninstallList::Read(settings, "TWINDEV.CFG"));
    EXPECT_EQ((Names{"vbtd.386"}), read.VxDFiles());
    EXPECT_EQ((Names{"vbtdnt"}), UninstallList::Parse(UninstallList::Read(settings, "vbtdnt.cfg")).Services());

    // A later installation of the same driver replaces its list.
    ASSERT_TRUE(UninstallList::Write(settings, "TWINDEV.CFG", ":twin "));
    EXPECT_EQ((Names{"twin"}), UninstallList::Parse(UninstallList::Read(settings, "TWINDEV.CFG")).Services());

    for (const char* bad : {"", "A=B.CFG", "[X].CFG", ";X.CFG"})
        EXPECT_FALSE(UninstallList::Write(settings, bad, ":svc ")) << bad;
    char main[16] = {};
    GetPrivateProfileStringA("Main", "Save", "", main, sizeof main, settings.c_str());
    EXPECT_STREQ("1", main);
}

}  // namespace
