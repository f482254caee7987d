// The sheet in the modes of the configuration manager and the driver
// manager: which pages it shows, the order in which OK applies them, and the
// refresh message that closes it as Cancel unless its OK is running.
#include <gtest/gtest.h>

#include "SheetSupport.h"
#include "resources/kolvarin/ConfigPagesIds.h"

namespace sessproptest {
namespace {

// Compared with the box text as a whole, line break included.
constexpr const char* kConfirm =
    "If you change the configuration of a device or connection method, you will affect all sessions configured to "
    "use them\nDo you want to write this configuration?";

// Gives each test a store that already holds the device TN01 with its host, plus a log of the
// configuration calls, so that tests can check what was written and in which order. TN01 serves
// both as the device to edit and as the name that is already taken.
class SheetModes : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(GantrellTestStore::AddDevice(seeded.tn5250, 0, "TN01", 0));
        ASSERT_TRUE(GantrellTestStore::SetHost(seeded.tn5250, 0, "as400.example.com"));
        callLog = seeded.store.Dir() + "calls.log";
        // Written before a test starts its SheetHost, so that the log covers the host's whole run.
        seeded.store.WriteFile("testhooks.ini", "[Hooks]\r\nCallLog=" + callLog + "\r\n");
    }

    // Reads the file anew on each call, which lets a test look at the log once while a box is open
    // and again after the sheet has closed.
    std::string Calls() const { return ReadWholeFile(callLog); }

    // Members are destroyed in reverse order, so the seeded store goes before the two saved files.
    SavedFile nodeFile{"QELSNAS.INI"};
    SavedFile nodeBackup{"QELSNAS.BAK"};
    SeededStore seeded;
    std::string callLog;
};

// A host command line, whose first number is the mode, and the tabs expected for it from left to
// right.
struct ModeCase {
    const char* arguments;
    std::vector<std::string> tabs;
};

TEST_F(SheetModes, EachModeShowsThePagesOfItsDriverWithoutApply)
{
    const ModeCase cases[] = {
        {"4 --driver tn5250.cfg", {"General"}},
        {"5 --driver tn5250.cfg --name TCP/IP", {"TN5250"}},
        {"5 --new --driver sna.cfg", {"APPC - SNA Server"}},
        {"6 --driver vondra.cfg --name Vondra0", {"Twinax Device", "Vondra Adapter"}},
        {"6 --driver ibm.cfg --name \"IBM Twinax0\"", {"Twinax Device", "IBM Twinax Adapter"}},
        {"7 --new --driver router.cfg --name \"PC Router\"", {"APPC Device"}},
        {"7 --new --driver tn5250.cfg --name TCP/IP", {"TCP/IP Device"}},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.arguments);
        // A new host process for each case, ended before the next begins; each has its own result
        // file.
        SheetHost host(c.arguments);
        ASSERT_NE(host.Sheet(), nullptr);
        EXPECT_EQ(WindowText(host.Sheet()), "Configuration Properties");
        EXPECT_EQ(host.Tabs(), c.tabs);
        HWND apply = ApplyButton(host.Sheet());
        // A missing button passes as well as a hidden one.
        EXPECT_TRUE(!apply || !IsWindowVisible(apply));
        PostButton(host.Sheet(), IDCANCEL);
        ASSERT_TRUE(host.Closed());
        EXPECT_EQ(host.Result("result"), "cancel");
    }
}

TEST_F(SheetModes, ADriverOfNoKnownKindGivesNoPage)
{
    ASSERT_TRUE(seeded.store.AddDriver("other.cfg", "OTHER.DLL"));
    SheetHost host("6 --driver other.cfg");
    // Without a page no sheet opens and the host ends by itself. The wait in SheetHost stops when
    // the process ends, so this case does not use up its time limit.
    ASSERT_TRUE(host.Closed());
    EXPECT_EQ(host.Result("result"), "none");
    EXPECT_EQ(host.Result("pages"), "0");
}

TEST_F(SheetModes, OkAppliesTheDeviceBeforeItsMethodAndIgnoresARefreshMeanwhile)
{
    SheetHost host("6 --driver tn5250.cfg --device TN01 --name TCP/IP");
    ASSERT_NE(host.Sheet(), nullptr);
    // The order of the tabs is also the order in which OK must apply the pages: device first, then
    // method.
    ASSERT_EQ(host.Tabs(), (std::vector<std::string>{"TCP/IP Device", "TN5250"}));
    SendWithTimeout(GetDlgItem(CurrentPage(host.Sheet()), IDC_TELNET_ADDRESS), WM_SETTEXT, 0,
                    reinterpret_cast<LPARAM>("other.example.com"));
    // Both pages get a change, so that OK has something to write for each. The page window is
    // asked for again after the switch.
    SendWithTimeout(host.Sheet(), PSM_SETCURSEL, 1, 0);
    HWND charSet = GetDlgItem(CurrentPage(host.Sheet()), IDC_CHARSET);
    const LRESULT german = SendWithTimeout(charSet, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>("German"));
    ASSERT_NE(german, CB_ERR);
    SendWithTimeout(charSet, CB_SETCURSEL, static_cast<WPARAM>(german), 0);
    // CB_SETCURSEL does not notify the parent, so the page is told of the new character set by
    // hand.
    SendWithTimeout(CurrentPage(host.Sheet()), WM_COMMAND, MAKEWPARAM(IDC_CHARSET, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(charSet));

    // Posted, because the OK handler stays inside the confirmation box until the test answers it.
    PostButton(host.Sheet(), IDOK);
    std::string text;
    HWND box = WaitForBox(host.Process(), &text);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(text, kConfirm);
    // The method page asks while the device is already written.
    EXPECT_NE(Calls().find("GantrellSetHostRecord"), std::string::npos);
    EXPECT_EQ(Calls().find("GantrellSetCardRecord"), std::string::npos);
    // A refresh while the OK runs changes nothing.
    SendWithTimeout(host.Sheet(), RefreshMessage(), 0, 0);
    Press(box, IDYES);
    ASSERT_TRUE(host.Closed());
    // The refresh sent while the box was open has not turned the OK into a cancel.
    EXPECT_EQ(host.Result("result"), "ok");
    EXPECT_EQ(host.Result("device"), "TN01");
    EXPECT_EQ(host.Result("method"), "TCP/IP");
    EXPECT_EQ(host.Result("handle"), "yes");
    EXPECT_EQ(host.Result("display"), "1");
    const std::string calls = Calls();
    // Has to be an assertion: npos is the largest size_t, so a missing call would satisfy the
    // comparison below.
    ASSERT_NE(calls.find("GantrellSetCardRecord"), std::string::npos);
    EXPECT_LT(calls.find("GantrellSetHostRecord"), calls.find("GantrellSetCardRecord"));
}

TEST_F(SheetModes, ARefreshClosesTheSheetAsCancel)
{
    SheetHost host("7 --new --driver tn5250.cfg --name TCP/IP");
    ASSERT_NE(host.Sheet(), nullptr);
    SendWithTimeout(GetDlgItem(CurrentPage(host.Sheet()), IDC_DEVICE_NAME), WM_SETTEXT, 0,
                    reinterpret_cast<LPARAM>("TN02"));
    PostMessageA(host.Sheet(), RefreshMessage(), 0, 0);
    ASSERT_TRUE(host.Closed());
    EXPECT_EQ(host.Result("result"), "cancel");
    EXPECT_EQ(host.Result("device"), "");
    // The typed name was valid input waiting for an OK, yet closing by refresh must not create the
    // device.
    EXPECT_EQ(Calls().find("GantrellCreateDevice"), std::string::npos);
}

TEST_F(SheetModes, AfterARefusedOkARefreshClosesTheSheetAgain)
{
    SheetHost host("7 --new --driver tn5250.cfg --name TCP/IP");
    ASSERT_NE(host.Sheet(), nullptr);
    // The name of an existing device is refused by the page.
    SendWithTimeout(GetDlgItem(CurrentPage(host.Sheet()), IDC_DEVICE_NAME), WM_SETTEXT, 0,
                    reinterpret_cast<LPARAM>("TN01"));
    PostButton(host.Sheet(), IDOK);
    HWND box = WaitForBox(host.Process(), nullptr);
    ASSERT_NE(box, nullptr);
    Press(box, IDOK);
    // The box must be gone before the sheet is asked to settle, so that the refused OK has come to
    // its end.
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
    ASSERT_TRUE(Settle(host.Sheet()));
    EXPECT_TRUE(IsWindow(host.Sheet()));
    // While an OK runs the refresh is ignored. If that state outlasted the refused OK, this
    // message would have no effect and Closed would run into its time limit.
    PostMessageA(host.Sheet(), RefreshMessage(), 0, 0);
    ASSERT_TRUE(host.Closed());
    EXPECT_EQ(host.Result("result"), "cancel");
}

}  // namespace
}  // namespace sessproptest
