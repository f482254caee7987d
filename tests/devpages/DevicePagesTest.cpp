// The twinax, TCP/IP and APPC device pages: new and changed devices.
#include <gtest/gtest.h>

#include "PageHost.h"
#include "config/manager/RemoteNodeList.h"
#include "resources/kolvarin/ConfigPagesIds.h"

namespace {

// Checks the standalone device pages for twinax, TCP/IP and APPC, for both new and existing
// devices. SetUp seeds two twinax devices, one TCP/IP device with an address, a call log and an
// SNA node file, all before a host process is started. Each test then fills in controls, presses
// OK and compares the host's report with the stored device and host records. The call log serves
// the tests that must show that nothing was written.
class DevicePages : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(GantrellTestStore::AddDevice(seeded.vondra, 0, "D0", 0));
        ASSERT_TRUE(GantrellTestStore::AddDevice(seeded.vondra, 0, "D1", 1));
        ASSERT_TRUE(GantrellTestStore::AddDevice(seeded.tn5250, 0, "TN01", 0));
        ASSERT_TRUE(GantrellTestStore::SetHost(seeded.tn5250, 0, "as400.example.com"));
        callLog = seeded.store.Dir() + "calls.log";
        seeded.store.WriteFile("testhooks.ini", "[Hooks]\r\nCallLog=" + callLog + "\r\n");
        // The SNA node file knows one system.
        CRemoteNodeList nodes;
        ASSERT_TRUE(nodes.AddNode("SYSA", "USER1", "PW", 1));
        ASSERT_TRUE(nodes.WriteConfig("LOCALLU"));
    }

    // The check inside does not stop the test: if the device is missing, the failure is recorded
    // and a zeroed host record comes back.
    static HostRecord StoredHost(const char* name)
    {
        DeviceRecord record;
        HostRecord host{};
        EXPECT_TRUE(StoredDevice(name, record, &host)) << name;
        return host;
    }

    SavedFile nodeFile{"QELSNAS.INI"};
    SavedFile nodeBackup{"QELSNAS.BAK"};
    SeededStore seeded;
    std::string callLog;
};

TEST_F(DevicePages, AColonTypedIntoTheNameGoesAndTheCaretStepsBack)
{
    PageHost host("device --new --driver vondra.cfg --name Vondra0");
    ASSERT_TRUE(host.Shown());
    HWND name = host.Control(IDC_DEVICE_NAME);
    host.SetText(IDC_DEVICE_NAME, "ab");
    SendWithTimeout(name, EM_SETSEL, 1, 1);
    // Posted, not sent, so the character goes through the host's message queue like a typed key;
    // Settle then waits for it to be handled. The caret goes from 1 to 2 with the colon and back
    // to 1 when it is removed.
    PostMessageA(name, WM_CHAR, ':', 1);
    ASSERT_TRUE(host.Settle());
    EXPECT_EQ(host.Text(IDC_DEVICE_NAME), "ab");
    EXPECT_EQ(SendWithTimeout(name, EM_GETSEL, 0, 0), MAKELONG(1, 1));
    // Several at once go together; the selection still moves one place.
    // "ab?*|x|cd" with the caret after the x becomes "abxcd" with the caret
    // one place before where it was, not after the x.
    host.SetText(IDC_DEVICE_NAME, "abcd");
    SendWithTimeout(name, EM_SETSEL, 2, 2);
    // Four characters inserted at 2 put the caret at 6, and one step back gives 5, which is also
    // the end of the five-character result.
    SendWithTimeout(name, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("?*|x"));
    EXPECT_EQ(host.Text(IDC_DEVICE_NAME), "abxcd");
    EXPECT_EQ(SendWithTimeout(name, EM_GETSEL, 0, 0), MAKELONG(5, 5));
}

TEST_F(DevicePages, ANewTwinaxDeviceTakesTheFirstFreeStation)
{
    PageHost host("device --new --driver vondra.cfg --name Vondra0");
    ASSERT_TRUE(host.Shown());
    // D0 and D1 hold stations 0 and 1 of card 0, so 2 is the first one free. On card 0 the station
    // and the host link id are the same number.
    EXPECT_EQ(host.Text(IDC_HOST_ADDRESS), "2");
    EXPECT_EQ(host.Text(IDC_MODEL), "3197-C");
    host.SetText(IDC_DEVICE_NAME, "D2");
    host.PressOk();
    ASSERT_TRUE(host.Closed());
    EXPECT_EQ(host.Result("name"), "D2");
    EXPECT_EQ(host.Result("device"), "yes");
    EXPECT_EQ(host.Result("display"), "1");
    DeviceRecord record;
    ASSERT_TRUE(StoredDevice("D2", record));
    EXPECT_EQ(record.HostLinkId, 2);
}

TEST_F(DevicePages, AFailedStationMoveLeavesTheDeviceWhereItWas)
{
    // This replaces the file SetUp wrote, so the call log entry has to be repeated. With one
    // failure allowed, the create at the new station fails and the one that restores D1 succeeds.
    seeded.store.WriteFile("testhooks.ini", "[Hooks]\r\nCallLog=" + callLog +
                                                "\r\nFailCall=GantrellCreateDevice\r\nFailTimes=1\r\n");
    PageHost host("device --driver vondra.cfg --device D1 --name Vondra0");
    ASSERT_TRUE(host.Shown());
    ASSERT_TRUE(host.Pick(IDC_HOST_ADDRESS, "4"));
    host.PressOk();
    // Unlike the twinax page, this one asks no question before writing, so the failure is the
    // first box.
    EXPECT_EQ(host.Answer(IDOK), texts::WriteFailed);
    EXPECT_EQ(host.Answer(IDOK), "Unable to modify device named: D1");
    EXPECT_TRUE(host.StaysOpen());
    DeviceRecord record;
    ASSERT_TRUE(StoredDevice("D1", record));
    EXPECT_EQ(record.HostLinkId, 1);
    // The page holds the device made again, so the next move deletes that one.
    ASSERT_TRUE(host.Pick(IDC_HOST_ADDRESS, "5"));
    host.PressOk();
    ASSERT_TRUE(host.Closed());
    EXPECT_EQ(host.Result("name"), "D1");
    EXPECT_EQ(host.Result("device"), "yes");
    ASSERT_TRUE(StoredDevice("D1", record));
    EXPECT_EQ(record.HostLinkId, 5);
}

TEST_F(DevicePages, ANewTn5250DeviceStartsWithTheFirstDevicesAddress)
{
    PageHost host("telnet --new --driver tn5250.cfg --name TCP/IP");
    ASSERT_TRUE(host.Shown());
    // The address comes from TN01, the driver's only device so far.
    EXPECT_EQ(host.Text(IDC_TELNET_ADDRESS), "as400.example.com");
}

TEST_F(DevicePages, ATn5250AddressTakesWhatAHostRecordHolds)
{
    PageHost host("telnet --new --driver tn5250.cfg --name TCP/IP");
    ASSERT_TRUE(host.Shown());
    EXPECT_EQ(SendWithTimeout(host.Control(IDC_TELNET_ADDRESS), EM_GETLIMITTEXT, 0, 0), 256);
    host.SetText(IDC_DEVICE_NAME, "TN02");
    // One character more than the limit checked above. That limit holds back typing, not text set
    // by a program, so the page itself has to refuse the value when OK is pressed, and does so
    // before any create.
    host.SetText(IDC_TELNET_ADDRESS, std::string(257, 'h'));
    host.PressOk();
    EXPECT_TRUE(host.StaysOpen());
    EXPECT_EQ(ReadWholeFile(callLog).find("GantrellCreateDevice"), std::string::npos);
}

TEST_F(DevicePages, AnUnchangedDeviceIsNotWritten)
{
    PageHost host("telnet --driver tn5250.cfg --device TN01 --name TCP/IP");
    ASSERT_TRUE(host.Shown());
    EXPECT_EQ(host.Text(IDC_DEVICE_NAME), "TN01");
    host.PressOk();
    ASSERT_TRUE(host.Closed());
    EXPECT_EQ(host.Result("name"), "TN01");
    const std::string calls = ReadWholeFile(callLog);
    // These are prefixes, so one search covers every logged call that begins with them.
    for (const char* write : {"GantrellSet", "GantrellCreate", "GantrellDelete"})
        EXPECT_EQ(calls.find(write), std::string::npos) << write;
}

TEST_F(DevicePages, AnAppcPrinterTalksWsfAndStoresItsQueue)
{
    // A generated queue stores options 0x10 and an empty queue name; a named queue adds 0x04,
    // giving 0x14, and stores the name.
    struct Case {
        bool namedQueue;
        uint32_t options;
        const char* printQ;
    } cases[] = {{false, 0x10, ""}, {true, 0x14, "PRTQ"}};
    int n = 0;
    for (const Case& c : cases) {
        // Both cases write to the same store, so each needs its own device name: PRT1, then PRT2.
        const std::string name = "PRT" + std::to_string(++n);
        PageHost host("appc --new --driver sna.cfg --name \"SNA Server\"");
        ASSERT_TRUE(host.Shown());
        EXPECT_FALSE(host.Visible(IDC_APPC_QUEUE));
        host.SetText(IDC_DEVICE_NAME, name);
        host.Click(IDC_PRINTER);
        EXPECT_TRUE(host.Checked(IDC_WSF));
        EXPECT_FALSE(host.Enabled(IDC_DSPT));
        EXPECT_TRUE(host.Visible(IDC_APPC_QUEUE));
        // This name is only displayed while the queue is generated; the first case stores an empty
        // one.
        EXPECT_EQ(host.Text(IDC_APPC_QUEUE), "QSYSOPR");
        EXPECT_EQ(host.Text(IDC_MODEL), "Laser Printer");
        if (c.namedQueue) {
            // The generated choice has to be switched off before a queue name of one's own is
            // entered.
            host.Click(IDC_QUEUE_GENERATED);
            host.SetText(IDC_APPC_QUEUE, "PRTQ");
        }
        host.PressOk();
        ASSERT_TRUE(host.Closed()) << name;
        EXPECT_EQ(host.Result("display"), "0");
        const HostRecord stored = StoredHost(name.c_str());
        EXPECT_EQ(stored.AppcOptions, c.options) << name;
        EXPECT_STREQ(stored.PrintQ, c.printQ) << name;
    }
}

TEST_F(DevicePages, ASystemNameTypedInLowerCaseIsStoredUpperCase)
{
    PageHost host("appc --new --driver sna.cfg --name \"SNA Server\"");
    ASSERT_TRUE(host.Shown());
    EXPECT_TRUE(host.Checked(IDC_DEFAULT_SYSTEM));
    EXPECT_FALSE(host.Enabled(IDC_SYSTEM_NAME));
    host.SetText(IDC_DEVICE_NAME, "DSP1");
    // Clearing the default system is what enables the name field. The name then typed matches the
    // node SetUp wrote, apart from its case.
    host.Click(IDC_DEFAULT_SYSTEM);
    EXPECT_TRUE(host.Enabled(IDC_SYSTEM_NAME));
    host.SetText(IDC_SYSTEM_NAME, "sysa");
    host.PressOk();
    ASSERT_TRUE(host.Closed());
    const HostRecord stored = StoredHost("DSP1");
    EXPECT_STREQ(stored.HostText, "SYSA");
    EXPECT_EQ(stored.AppcOptions, 0x01u);
}

TEST_F(DevicePages, TheOpenSessionsDeviceKeepsItsType)
{
    // No session is really open: the host answers the session device query with this name. Since
    // it equals the edited device, the type buttons are locked while the name stays editable.
    PageHost host("telnet --driver tn5250.cfg --device TN01 --session-device TN01");
    ASSERT_TRUE(host.Shown());
    EXPECT_FALSE(host.Enabled(IDC_DISPLAY));
    EXPECT_FALSE(host.Enabled(IDC_PRINTER));
    EXPECT_TRUE(host.Enabled(IDC_DEVICE_NAME));
}

}  // namespace
