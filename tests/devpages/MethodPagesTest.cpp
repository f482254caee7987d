// The connection-method pages: new cards, changed cards, and the SNA
// Server page's systems.
#include <gtest/gtest.h>

#include "PageHost.h"
#include "config/manager/RemoteNodeList.h"
#include "config/manager/ServerReads.h"
#include "resources/kolvarin/ConfigModelIds.h"
#include "resources/kolvarin/ConfigPagesIds.h"

namespace {

// Drives the connection-method pages of a separate host program and checks what they show, ask and
// store. A test seeds the driver store and files, starts a PageHost with a command line naming the
// page, and then works the page by window messages. Buttons that raise a box are pressed with
// posted messages, and Answer() then waits for the box, presses a button and returns its text.
// Results are read back in this process from card records, the ini files or the host's result
// file. Store and file changes a page should see must come before its PageHost is made.
constexpr const char* kConfirm =
    "If you change the configuration of a device or connection method, you will affect all sessions configured to "
    "use them\nDo you want to write this configuration?";
// Box texts are compared whole, so line breaks and punctuation count. Answer() gives an empty
// string when no box comes in time, which makes a missing question fail the same comparison.
constexpr const char* kRestart =
    "To complete this operation you must restart Windows.\nPlease ensure that you remove any floppy disks from "
    "drive A,\nDo you want to restart windows now?";

// Counts the slots whose record can be read and has a nonzero I/O base; a readable record with
// base 0 counts as a free slot.
int UsedSlots(GantrellDriver driver, int slots)
{
    int used = 0;
    for (int slot = 0; slot < slots; ++slot) {
        CardRecord card;
        if (ReadCardRecord(driver, slot, card) && card.IoBase != 0)
            ++used;
    }
    return used;
}

class MethodPages : public ::testing::Test {
protected:
    SavedFile nodeFile{"QELSNAS.INI"};
    SavedFile nodeBackup{"QELSNAS.BAK"};
    SeededStore seeded;
};

TEST_F(MethodPages, TheFirstIbmCardIsProposedWithTheAdaptersDefaults)
{
    ASSERT_TRUE(seeded.store.AddDriver("ibm2.cfg", "IBMORVEL.DLL"));
    PageHost host("cmibm --new --driver ibm2.cfg");
    ASSERT_TRUE(host.Shown());
    EXPECT_EQ(host.Text(IDC_METHOD_NAME), "IBM Twinax0");
    EXPECT_EQ(host.Text(IDC_IRQ), "5");
    EXPECT_EQ(host.Text(IDC_IO_ADDRESS), "271A");
    EXPECT_EQ(host.Text(IDC_SEGMENT), "DC00 - DDFF");
    EXPECT_EQ(host.Text(IDC_CHARSET), "English U.S.A.");
    // UDM_GETRANGE returns the upper limit in the low word and the lower limit in the high word,
    // so MAKELONG(7, 2) means IRQ 2 to 7.
    EXPECT_EQ(SendWithTimeout(host.Control(IDC_IRQ_SPIN), UDM_GETRANGE, 0, 0), MAKELONG(7, 2));
}

// Slot 0 is seeded, and filling slots 1 and 2 leaves none free. The page still opens, with the
// slot number -1 showing in the proposed name, and the refusal comes at OK.
TEST_F(MethodPages, WithEveryIbmSlotUsedTheProposalIsRefused)
{
    ASSERT_TRUE(GantrellTestStore::AddCard(seeded.ibm, 1, "IBM Twinax1"));
    ASSERT_TRUE(GantrellTestStore::AddCard(seeded.ibm, 2, "IBM Twinax2"));
    PageHost host("cmibm --new --driver ibm.cfg");
    ASSERT_TRUE(host.Shown());
    EXPECT_EQ(host.Text(IDC_METHOD_NAME), "IBM Twinax-1");
    host.PressOk();
    EXPECT_EQ(host.Answer(IDOK), "Unable to modify this connection method for the following reason:\nYou cannot add "
                                 "any more connection methods as you already have the maximum configured.");
    EXPECT_TRUE(host.StaysOpen());
}

// The seeded card has number 0, so the proposal is number 1. The spin control runs from IRQ 2 to 5
// and wraps at its ends.
TEST_F(MethodPages, ANewVondraCardStartsAtIrq3AndPort340)
{
    PageHost host("cmtwin --new --driver vondra.cfg");
    ASSERT_TRUE(host.Shown());
    EXPECT_EQ(host.Text(IDC_METHOD_NAME), "Vondra1");
    EXPECT_EQ(host.Text(IDC_IRQ), "3");
    EXPECT_EQ(host.Text(IDC_IO_ADDRESS), "340");
    HWND spin = host.Control(IDC_IRQ_SPIN);
    EXPECT_EQ(SendWithTimeout(spin, UDM_GETRANGE, 0, 0), MAKELONG(5, 2));
    EXPECT_TRUE(GetWindowLongA(spin, GWL_STYLE) & UDS_WRAP);
}

// Walks through the page's checks in their order: the list of systems is tested before the local
// LU, so the LU message can appear only after a system has been added.
TEST_F(MethodPages, TheSnaServerPageNeedsSystemsAndALocalLu)
{
    PageHost host("cmsnas --driver sna.cfg --name \"SNA Server\"");
    ASSERT_TRUE(host.Shown());
    host.PressOk();
    EXPECT_EQ(host.Answer(IDOK), "You have not defined any AS/400 systems to attach to. You must add at least one "
                                 "AS/400 system for this device to work.");

    HWND signon = nullptr;
    // Stores the window it finds in signon, so the steps after a successful wait use the current
    // dialog. It must run again whenever the dialog is reopened.
    auto findSignon = [&] {
        signon = FindWindowA("#32770", "SNA Server Signon Information");
        return signon && IsWindowVisible(signon);
    };
    // Posted, not sent through Click(): the button opens a dialog, and a sent click could wait for
    // that dialog to end before returning.
    PostMessageA(host.Control(IDC_ADD_SYSTEM), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil(findSignon));
    SendWithTimeout(GetDlgItem(signon, IDC_SIGNON_SYSTEM_NAME), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("SYSA"));
    PostMessageA(signon, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    // The dialog must be gone and the page idle before the list is counted, or the count could be
    // taken before the new entry is in.
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(signon); }));
    ASSERT_TRUE(host.Settle());
    EXPECT_EQ(SendWithTimeout(host.Control(IDC_NODE_LIST), LB_GETCOUNT, 0, 0), 1);

    host.PressOk();
    EXPECT_EQ(host.Answer(IDOK), "You must specify a Local LU name. This is the name of the LU to attach to on your "
                                 "SNA Server.");

    // The same name again: 6204, and the dialog comes back with it.
    PostMessageA(host.Control(IDC_ADD_SYSTEM), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil(findSignon));
    SendWithTimeout(GetDlgItem(signon, IDC_SIGNON_SYSTEM_NAME), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("SYSA"));
    PostMessageA(signon, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_EQ(host.Answer(IDOK), "The AS/400 system name SYSA is not unique. You must enter a unique name.");
    ASSERT_TRUE(WaitUntil(findSignon));
    EXPECT_EQ(WindowText(GetDlgItem(signon, IDC_SIGNON_SYSTEM_NAME)), "SYSA");
    PostMessageA(signon, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(signon); }));

    // With one system and an LU name both checks pass. The system is written as Connection0, since
    // the connection sections count from 0 while NumRemoteNodes holds the total, 1.
    host.SetText(IDC_METHOD_LOCAL_LU, "LU1");
    host.PressOk();
    ASSERT_TRUE(host.Closed());
    EXPECT_EQ(ProfileText(nodeFile.Path(), "General", "LocalLU"), "LU1");
    EXPECT_EQ(ProfileText(nodeFile.Path(), "Connection0", "RemoteLU"), "SYSA");
    EXPECT_EQ(ProfileText(nodeFile.Path(), "General", "NumRemoteNodes"), "1");
}

TEST_F(MethodPages, LeavingTheSnaPageAfterARemovalAsksAndCancelStays)
{
    // The two systems are written to the node file before the host starts, so the page loads them
    // as its saved state.
    CRemoteNodeList nodes;
    nodes.AddNode("SYSA", "U", "P", 1);
    nodes.AddNode("SYSB", "U", "P", 1);
    ASSERT_TRUE(nodes.WriteConfig("LU1"));
    PageHost host("cmsnas --driver sna.cfg --name \"SNA Server\" --second appc");
    ASSERT_TRUE(host.Shown());
    HWND snaPage = host.Page();
    HWND list = host.Control(IDC_NODE_LIST);
    EXPECT_EQ(SendWithTimeout(list, LB_GETCOUNT, 0, 0), 2);
    EXPECT_FALSE(host.Enabled(IDC_REMOVE_SYSTEM));
    SendWithTimeout(list, LB_SETCURSEL, 0, 0);
    // LB_SETCURSEL does not notify the parent, so the LBN_SELCHANGE a real click would cause is
    // sent by hand; the page enables the remove button on it.
    SendWithTimeout(snaPage, WM_COMMAND, MAKEWPARAM(IDC_NODE_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    EXPECT_TRUE(host.Enabled(IDC_REMOVE_SYSTEM));
    host.Click(IDC_REMOVE_SYSTEM);
    EXPECT_EQ(SendWithTimeout(list, LB_GETCOUNT, 0, 0), 1);

    // Posted because the page asks its question while the sheet is changing pages. IDCANCEL must
    // keep the SNA page current and the file at two nodes, although the list already shows one.
    PostMessageA(host.Sheet(), PSM_SETCURSEL, 0, 0);
    EXPECT_EQ(host.Answer(IDCANCEL), "OK to save the list of AS/400 systems?");
    ASSERT_TRUE(host.Settle());
    EXPECT_EQ(host.Page(), snaPage);
    EXPECT_EQ(ProfileText(nodeFile.Path(), "General", "NumRemoteNodes"), "2");
}

class MethodPages95 : public ::testing::Test {
protected:
    // Must run before a PageHost is made, because Wine picks the Windows version when the process
    // starts. The tests therefore create their host in the test body.
    void SetUp() override { UseWindows95ForHost(); }

    SavedFile systemIni{"system.ini"};
    SeededStore seeded;
};

TEST_F(MethodPages95, OnlyACharacterSetChangeRewritesTheCardAndNothingElse)
{
    CardRecord card;
    ASSERT_TRUE(ReadCardRecord(seeded.ibm, 0, card));
    card.IoBase = 0x271A;
    ASSERT_EQ(GantrellSetCardRecord(seeded.ibm, 0, &card), 0);
    for (auto [key, value] : {std::pair{"VBTD1IRQ", "5"}, {"VBTD1BASE", "271A"}, {"VBTD1PAGE", "DC"}})
        WritePrivateProfileStringA("386Enh", key, value, systemIni.Path().c_str());
    const std::string before = ReadWholeFile(systemIni.Path());

    PageHost host("cmibm --driver ibm.cfg --name \"IBM Twinax0\"", true);
    ASSERT_TRUE(host.Shown());
    EXPECT_EQ(host.Text(IDC_IRQ), "5");
    EXPECT_EQ(host.Text(IDC_SEGMENT), "DC00 - DDFF");
    ASSERT_TRUE(host.Pick(IDC_CHARSET, "German"));
    host.PressOk();
    EXPECT_EQ(host.Answer(IDYES), kConfirm);
    ASSERT_TRUE(host.Closed());  // no restart question came
    ASSERT_TRUE(ReadCardRecord(seeded.ibm, 0, card));
    EXPECT_EQ(card.HostCharSet, 8);
    EXPECT_EQ(ReadWholeFile(systemIni.Path()), before);
}

// A directory named system.ini makes the adapter write fail after the card record is already
// stored, hence two used slots. The second OK must complete that same card: the slot count stays
// 2, and the page now asks for confirmation as for an existing card.
TEST_F(MethodPages95, AFailedAdapterWriteIsMadeGoodByTheNextOk)
{
    DeleteFileA(systemIni.Path().c_str());
    ASSERT_TRUE(CreateDirectoryA(systemIni.Path().c_str(), nullptr));
    PageHost host("cmtwin --new --driver vondra.cfg", true);
    ASSERT_TRUE(host.Shown());
    host.PressOk();
    EXPECT_EQ(host.Answer(IDOK), "Unable to write VxD configuration. You may need to reconfigure this connection "
                                 "method before it can be used.");
    EXPECT_TRUE(host.StaysOpen());
    EXPECT_EQ(UsedSlots(seeded.vondra, 8), 2);

    ASSERT_TRUE(RemoveDirectoryA(systemIni.Path().c_str()));
    host.PressOk();
    EXPECT_EQ(host.Answer(IDYES), kConfirm);
    EXPECT_EQ(host.Answer(IDCANCEL), kRestart);
    ASSERT_TRUE(host.Closed());
    EXPECT_EQ(host.Result("name"), "Vondra1");
    EXPECT_EQ(UsedSlots(seeded.vondra, 8), 2);
    // The values are the new card's proposed defaults, IRQ 3 and port 340, written by the second
    // OK.
    EXPECT_EQ(ProfileText(systemIni.Path(), "386Enh", "OTDLC2IRQ"), "3");
    EXPECT_EQ(ProfileText(systemIni.Path(), "386Enh", "OTDLC2PORT"), "340");
}

}  // namespace
