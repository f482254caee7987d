// The session's Device page: showing, switching and changing the device.
#include <gtest/gtest.h>

#include "PageHost.h"
#include "common/DriverLookups.h"
#include "common/RegScript.h"
#include "config/manager/AdapterResources.h"
#include "resources/kolvarin/ConfigPagesIds.h"

namespace {

// Drives the twinax page in a host process through PageHost, which takes the host's command line.
// Each fixture seeds cards and devices first, then a test changes controls, presses OK and answers
// the boxes in the order they appear. Results are checked from three sides: what the host reports,
// what the store holds, and which calls reached the log. The second fixture does the same as
// Windows 95, where adapter settings live in system.ini.
constexpr const char* kConfirm =
    "If you change the configuration of a device or connection method, you will affect all sessions configured to "
    "use them\nDo you want to write this configuration?";

class DevicePage : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Two cards on the Vondra driver; devices at stations 0 and 2 of card 1.
        ASSERT_TRUE(GantrellTestStore::AddCard(seeded.vondra, 1, "Vondra1"));
        // The last number is the host link id, card times 7 plus station: 7 is card 1 station 0,
        // and 9 is card 1 station 2.
        ASSERT_TRUE(GantrellTestStore::AddDevice(seeded.vondra, 1, "DSP10", 7));
        ASSERT_TRUE(GantrellTestStore::AddDevice(seeded.vondra, 1, "DSP12", 9));
        ASSERT_TRUE(GantrellTestStore::AddDevice(seeded.tn5250, 0, "TN01", 0));
        ASSERT_TRUE(GantrellTestStore::SetHost(seeded.tn5250, 0, "as400.example.com"));
        callLog = seeded.store.Dir() + "calls.log";
        // The cards' adapters were set up when their methods were made.
        ASSERT_TRUE(SetVondraAdapterResources(0, 3, 0x340));
        ASSERT_TRUE(SetVondraAdapterResources(1, 4, 0x340));
    }
    void TearDown() override { SetDriverParameter(FALSE, VondraAdapterService, nullptr, nullptr); }

    // Replaces the whole file, so extra lines land in the same section as the call log. Tests call
    // it before they create the host.
    void Hooks(const std::string& more = "")
    {
        seeded.store.WriteFile("testhooks.ini", "[Hooks]\r\nCallLog=" + callLog + "\r\n" + more);
    }
    std::string Calls() const { return ReadWholeFile(callLog); }

    SeededStore seeded;
    std::string callLog;
};

TEST_F(DevicePage, AGoneDeviceIsReportedAndOkKeepsTheOldName)
{
    PageHost host("twinax --name GONE");
    ASSERT_TRUE(host.Shown());
    EXPECT_EQ(host.Answer(IDOK), "Unable to find information for the device named GONE\nSelect a valid device name from the "
                        "list or configure a device using this name.");
    host.PressOk();
    ASSERT_TRUE(host.Closed());
    EXPECT_EQ(host.Result("result"), "ok");
    EXPECT_EQ(host.Result("name"), "GONE");
}

TEST_F(DevicePage, PickingAnotherDeviceSwitchesWithoutAQuestion)
{
    Hooks();
    PageHost host("twinax --name DSP10");
    ASSERT_TRUE(host.Shown());
    EXPECT_TRUE(host.Visible(IDC_HOST_ADDRESS));
    EXPECT_FALSE(host.Visible(IDC_IP_ADDRESS));
    ASSERT_TRUE(host.Pick(IDC_DEVICE_NAME, "TN01"));
    EXPECT_TRUE(host.Visible(IDC_IP_ADDRESS));
    EXPECT_FALSE(host.Visible(IDC_HOST_ADDRESS));
    EXPECT_EQ(host.Text(IDC_IP_ADDRESS), "as400.example.com");
    // The limit is that of a host record's address, not of the twinax station field shown before
    // the switch.
    EXPECT_EQ(SendWithTimeout(host.Control(IDC_IP_ADDRESS), EM_GETLIMITTEXT, 0, 0), 256);
    host.PressOk();
    ASSERT_TRUE(host.Closed());
    EXPECT_EQ(host.Result("name"), "TN01");
    // Choosing another existing device only changes the session's device name, so no call
    // beginning with GantrellSet may appear in the log.
    EXPECT_EQ(Calls().find("GantrellSet"), std::string::npos);
}

TEST_F(DevicePage, ANewStationAddressMovesTheDevice)
{
    Hooks();
    PageHost host("twinax --name DSP10");
    ASSERT_TRUE(host.Shown());
    EXPECT_EQ(host.Text(IDC_HOST_ADDRESS), "0");
    ASSERT_TRUE(host.Pick(IDC_HOST_ADDRESS, "5"));
    host.PressOk();
    EXPECT_EQ(host.Answer(IDYES), kConfirm);
    ASSERT_TRUE(host.Closed());
    DeviceRecord record;
    ASSERT_TRUE(StoredDevice("DSP10", record));
    // Card 1, station 5 gives 12. The station is part of the id, so the device moves by being
    // deleted and created again, which the log check below confirms.
    EXPECT_EQ(record.HostLinkId, 1 * 7 + 5);
    EXPECT_EQ(record.IbmAddress, 5);
    EXPECT_NE(Calls().find("GantrellDeleteDevice"), std::string::npos);
}

TEST_F(DevicePage, AStationClashIsRefusedBeforeAnythingIsDeleted)
{
    Hooks();
    PageHost host("twinax --name DSP10");
    ASSERT_TRUE(host.Shown());
    // Station 2 on card 1 is id 9, already held by DSP12. The question is still asked first; the
    // clash is found after the answer but before the delete, so DSP10 keeps id 7.
    ASSERT_TRUE(host.Pick(IDC_HOST_ADDRESS, "2"));
    host.PressOk();
    EXPECT_EQ(host.Answer(IDYES), kConfirm);
    EXPECT_EQ(host.Answer(IDOK), "Unable to modify this device for the following reason:\nThe host ID entered is not unique "
                        "for this connection method.");
    EXPECT_TRUE(host.StaysOpen());
    EXPECT_EQ(Calls().find("GantrellDeleteDevice"), std::string::npos);
    DeviceRecord record;
    ASSERT_TRUE(StoredDevice("DSP10", record));
    EXPECT_EQ(record.HostLinkId, 7);
}

TEST_F(DevicePage, AFailedCreateAfterTheDeleteBringsTheDeviceBack)
{
    // Only the first create fails. Moving to station 4 deletes id 7, fails to create id 11, and
    // then the second create, which puts the device back at 7, gets through.
    Hooks("FailCall=GantrellCreateDevice\r\nFailTimes=1\r\n");
    PageHost host("twinax --name DSP10");
    ASSERT_TRUE(host.Shown());
    ASSERT_TRUE(host.Pick(IDC_HOST_ADDRESS, "4"));
    host.PressOk();
    EXPECT_EQ(host.Answer(IDYES), kConfirm);
    // Two boxes follow the question: the failed write itself, then the page's own message naming
    // the device.
    EXPECT_EQ(host.Answer(IDOK), texts::WriteFailed);
    EXPECT_EQ(host.Answer(IDOK), "Unable to modify device named: DSP10");
    EXPECT_TRUE(host.StaysOpen());
    DeviceRecord record;
    ASSERT_TRUE(StoredDevice("DSP10", record));
    EXPECT_EQ(record.HostLinkId, 7);
    EXPECT_EQ(record.CardNo, 1);
}

TEST_F(DevicePage, WhileTheCardIsInUseItsKeyboardAndAdapterControlsAreDisabled)
{
    // Id 8 is station 1 of card 1, so this is a different device on the same card. Its open
    // session is what locks the card-wide controls of DSP10, while the model stays editable.
    GantrellDevice printer = GantrellTestStore::AddDevice(seeded.vondra, 1, "PRT11", 8, 45);
    ASSERT_TRUE(printer);
    ASSERT_EQ(GantrellOpenSession(printer, "", 0), 0);
    {
        // The inner scope ends the host before the printer session is closed, so the card is in
        // use for as long as the page is up.
        PageHost host("twinax --name DSP10");
        ASSERT_TRUE(host.Shown());
        EXPECT_TRUE(host.Enabled(IDC_DEVICE_NAME));
        EXPECT_TRUE(host.Enabled(IDC_MODEL));
        for (int id : {IDC_KEYBOARD, IDC_IRQ, IDC_IRQ_SPIN, IDC_IO_ADDRESS})
            EXPECT_FALSE(host.Enabled(id)) << id;
        EXPECT_FALSE(host.Enabled(IDC_DISPLAY));
    }
    GantrellCloseSession(printer);
}

}  // namespace

namespace {

class DevicePage95 : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseWindows95ForHost();
        ASSERT_TRUE(GantrellTestStore::AddCard(seeded.vondra, 1, "Vondra1"));
        ASSERT_TRUE(GantrellTestStore::AddDevice(seeded.vondra, 1, "DSP10", 7));
        // Card 1 reads the keys numbered 2. They have to be present before the host starts, since
        // the page shows them at once.
        WritePrivateProfileStringA("386Enh", "OTDLC2IRQ", "4", systemIni.Path().c_str());
        WritePrivateProfileStringA("386Enh", "OTDLC2PORT", "340", systemIni.Path().c_str());
    }

    SavedFile systemIni{"system.ini"};
    SeededStore seeded;
};

TEST_F(DevicePage95, ANewIrqIsWrittenToSystemIniAndARestartIsOffered)
{
    PageHost host("twinax --name DSP10", true);
    ASSERT_TRUE(host.Shown());
    EXPECT_EQ(host.Text(IDC_IRQ), "4");
    EXPECT_EQ(host.Text(IDC_IO_ADDRESS), "340");
    // The position is set on the spin control, and the IRQ text has to follow it, as the next
    // check shows.
    SendWithTimeout(host.Control(IDC_IRQ_SPIN), UDM_SETPOS32, 0, 5);
    EXPECT_EQ(host.Text(IDC_IRQ), "5");
    host.PressOk();
    EXPECT_EQ(host.Answer(IDYES), kConfirm);
    // Cancel declines only the restart: the sheet still closes and the new IRQ is already stored,
    // with the port left as it was.
    EXPECT_EQ(host.Answer(IDCANCEL), "To complete this operation you must restart Windows.\nPlease ensure that you "
                                     "remove any floppy disks from drive A,\nDo you want to restart windows now?");
    ASSERT_TRUE(host.Closed());
    EXPECT_EQ(ProfileText(systemIni.Path(), "386Enh", "OTDLC2IRQ"), "5");
    EXPECT_EQ(ProfileText(systemIni.Path(), "386Enh", "OTDLC2PORT"), "340");
}

}  // namespace
