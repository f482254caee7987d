// The session server's store and handles, and its test hooks.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "common/DriverLookups.h"
#include "platform/gantrell/Gantrell.h"
#include "common/NewRecords.h"
#include "tests/sessionserver/GantrellTestStore.h"

namespace {

// Opens the file in binary, so line ends come through as stored. A file that cannot be opened
// gives an empty string, and the searches in it then fail.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(SessionServer, DriversComeFromConfigurationFilesInTheServerDirectory)
{
    GantrellTestStore store;
    char path[kGantrellPathSize] = {};
    ASSERT_EQ(GantrellGetServerPath(path), 0);
    EXPECT_EQ(std::string(path), store.Dir());
    EXPECT_EQ(GantrellCheckServer(), 0);
    // A walk begins with 0 and ends with 0, so on a store without drivers the first step already
    // returns 0.
    EXPECT_EQ(GantrellNextDriver(0), 0u);

    GantrellDriver tn = store.AddDriver("KRN5250T.CFG", "KRN5250T.DLL");
    // The DLL names of this driver and the one before differ by a single letter, yet each must get
    // its own description. This catches a lookup that matches just the beginning of the name.
    GantrellDriver appc = store.AddDriver("SNA.CFG", "KRN5250.DLL");
    GantrellDriver ibm = store.AddDriver("IBM.CFG", "IBMORVEL.DLL");
    ASSERT_NE(tn, 0u);
    char text[kGantrellDescriptionSize] = {};
    ASSERT_EQ(GantrellGetDriverDescription(tn, text), 0);
    EXPECT_STREQ(text, "TN5250 (TCP/IP) Driver");
    ASSERT_EQ(GantrellGetDriverDescription(appc, text), 0);
    EXPECT_STREQ(text, "SNA Server (APPC) Driver");
    ASSERT_EQ(GantrellGetDriverDescription(ibm, text), 0);
    EXPECT_STREQ(text, "IBM Twinax Adapter Driver");
    char dll[kGantrellDllNameSize] = {};
    ASSERT_EQ(GantrellGetDriverDllName(appc, dll), 0);
    EXPECT_STREQ(dll, "KRN5250.DLL");
    char version[kGantrellVersionSize] = {};
    // This call takes 0 where the others take a driver handle. The test asks for some text, not a
    // particular version.
    EXPECT_EQ(GantrellGetVersion(0, version), 0);
    EXPECT_NE(version[0], 0);

    // The configuration manager removes a driver by deleting its file.
    GantrellBeginDriverUpdate();
    // The file goes between the begin and end calls. After the end call the handle from before the
    // deletion must be refused, and of the three drivers two are left.
    ASSERT_TRUE(DeleteFileA((store.Dir() + "SNA.CFG").c_str()));
    GantrellEndDriverUpdate();
    EXPECT_NE(GantrellGetDriverDescription(appc, text), 0);
    EXPECT_EQ(store.CountDrivers(), 2);
}

TEST(SessionServer, StaleAndWrongHandlesAreRefused)
{
    GantrellTestStore store;
    GantrellDriver driver = store.AddDriverWithCard("TN.CFG", "KRN5250T.DLL", 0, "Net");
    // Created and deleted at once, to get a handle that was valid a moment ago.
    GantrellDevice device = store.AddDevice(driver, 0, "GONE", 1);
    ASSERT_NE(device, 0u);
    ASSERT_EQ(GantrellDeleteDevice(device), 0);

    DeviceRecord record;
    SessionStatus status;
    uint8_t buffer[kHostScreenMaxCells];
    uint8_t byte = 0;
    // Starts non-zero, so the zero expected after the first refused GantrellReadPrintData must
    // have been written by that call: a failing read reports no data.
    uint16_t length = 7;
    // In order: a deleted device, zero, all bits set, a live handle of the wrong kind, and a value
    // that begins with 0x5D, as the call log test expects of device handles, but belongs to no
    // device here.
    for (GantrellDevice bad : {device, 0u, 0xFFFFFFFFu, driver, 0x5D00FFFFu}) {
        SCOPED_TRACE(bad);
        EXPECT_NE(GantrellGetDeviceRecord(bad, &record), 0);
        EXPECT_NE(GantrellSetDeviceRecord(bad, &record), 0);
        EXPECT_NE(GantrellOpenSession(bad, "x.qzd", 0), 0);
        EXPECT_NE(GantrellCloseSession(bad), 0);
        EXPECT_NE(GantrellGetStatus(bad, &status), 0);
        EXPECT_NE(GantrellReadScreen(bad, 0, 1920, buffer), 0);
        EXPECT_NE(GantrellSendScanCode(bad, 0x11), 0);
        EXPECT_NE(GantrellGetIndicators(bad, &byte), 0);
        EXPECT_NE(GantrellReadPrintData(bad, buffer, &length), 0);
        EXPECT_EQ(length, 0);
        EXPECT_NE(GantrellDeleteDevice(bad), 0);
        EXPECT_EQ(GantrellGetDeviceDriver(bad), 0u);
    }
    // A walk continued from a deleted device ends; it does not start over. The walk on the next
    // line is empty because the driver's one device is gone.
    EXPECT_EQ(GantrellNextDevice(device, 0), 0u);
    EXPECT_EQ(GantrellNextDevice(0, driver), 0u);
    // The same check the other way round: a device handle where a driver is expected. The byte
    // buffer is borrowed as the text's destination.
    EXPECT_NE(GantrellGetDriverDescription(device, reinterpret_cast<char*>(buffer)), 0);
    EXPECT_NE(GantrellCreateCard(0xDEAD, 0, nullptr), 0);
    // Calls that create a device return its handle, so failure is 0 here, whereas the calls
    // returning a status report failure as non-zero.
    EXPECT_EQ(GantrellCreateDevice(driver, nullptr), 0u);
    EXPECT_NE(GantrellGetDeviceRecord(device, nullptr), 0);
}

TEST(SessionServer, NamesAreUniqueAndCardsGoOnlyWithoutDevices)
{
    GantrellTestStore store;
    GantrellDriver a = store.AddDriver("A.CFG", "TWINDEV.DLL");
    GantrellDriver b = store.AddDriver("B.CFG", "KRN5250T.DLL");
    ASSERT_TRUE(store.AddCard(a, 0, "Method"));
    EXPECT_FALSE(store.AddCard(b, 0, "Method"));   // method names are unique over all drivers
    EXPECT_FALSE(store.AddCard(a, 0, "Other"));    // slot taken
    EXPECT_FALSE(store.AddCard(a, 8, "Other"));    // no such slot
    ASSERT_TRUE(store.AddCard(b, 0, "Net"));
    EXPECT_EQ(store.AddDevice(a, 3, "NOCARD", 21), 0u);   // slot 3 has no card

    GantrellDevice one = store.AddDevice(a, 0, "SAME", 1);
    ASSERT_NE(one, 0u);
    EXPECT_EQ(store.AddDevice(b, 0, "SAME", 1), 0u);      // device names are unique over all drivers
    // Has the same host link id 1 as SAME, which is allowed because that device belongs to the
    // other driver.
    GantrellDevice two = store.AddDevice(b, 0, "OTHER", 1);
    ASSERT_NE(two, 0u);
    EXPECT_EQ(store.AddDevice(b, 0, "THIRD", 1), 0u);     // host link ids are unique within a driver
    DeviceRecord record;
    ASSERT_EQ(GantrellGetDeviceRecord(two, &record), 0);
    // Changing a record must keep to the same rules as creating a device. SAME is taken in driver
    // a, so the write through driver b is refused, while the unused name RENAMED is accepted.
    lstrcpyA(record.DeviceName, "SAME");
    EXPECT_NE(GantrellSetDeviceRecord(two, &record), 0);
    lstrcpyA(record.DeviceName, "RENAMED");
    EXPECT_EQ(GantrellSetDeviceRecord(two, &record), 0);
    ASSERT_NE(store.AddDevice(b, 0, "THIRD", 2), 0u);
    // The record still holds the accepted name RENAMED, so the id alone can cause the refusal:
    // THIRD has just taken 2 in this driver, and this device holds 1.
    record.HostLinkId = 2;
    EXPECT_NE(GantrellSetDeviceRecord(two, &record), 0);
    EXPECT_EQ(GantrellGetDeviceDriver(two), b);

    // The card still carries device SAME. Once that device is deleted the same call succeeds, so
    // devices must go before their card.
    EXPECT_NE(GantrellDeleteCard(a, 0), 0);
    ASSERT_EQ(GantrellDeleteDevice(one), 0);
    EXPECT_EQ(GantrellDeleteCard(a, 0), 0);
    CardRecord card;
    // Reading the slot of a deleted card still succeeds and gives a record with IoBase 0, so
    // success alone does not mean that a card is present.
    ASSERT_EQ(GantrellGetCardRecord(a, 0, &card), 0);
    EXPECT_EQ(card.IoBase, 0);

    // The walk over all drivers visits every device once, driver by driver.
    EXPECT_EQ(store.CountDevices(), 2);
}

TEST(SessionServer, StoredTextsCannotChangeTheStoreFile)
{
    GantrellTestStore store;
    GantrellDriver driver = store.AddDriverWithCard("TN.CFG", "KRN5250T.DLL", 0, "Net");
    DeviceRecord record;
    InitDeviceRecord(record, driver, 0, 1);
    lstrcpyA(record.DeviceName, "PLAIN");
    // Written to the file as it stands, this text would end its own line and open a section for a
    // second device. The outer spaces, the percent sign and the backslash are there because
    // trimming or a careless escape would change them.
    lstrcpyA(record.Comment, "  100% two\\lines\r\n[Device9]\r\nDeviceName=FAKE\nBaseId=1 ");
    GantrellDevice device = GantrellCreateDevice(driver, &record);
    ASSERT_NE(device, 0u);
    DeviceRecord back;
    ASSERT_EQ(GantrellGetDeviceRecord(device, &back), 0);
    // The text must come back character for character, including the spaces at both ends. The next
    // two checks show that BaseId=1 did not reach the record and that FAKE did not become a
    // device.
    EXPECT_STREQ(back.Comment, record.Comment);
    EXPECT_EQ(back.BaseId, kBaseIdDisplay);
    EXPECT_EQ(store.CountDevices(), 1);
}

TEST(SessionServer, InUseDeviceCannotBeOpenedTwiceOrDeleted)
{
    GantrellTestStore store;
    GantrellDriver driver = store.AddDriverWithCard("TN.CFG", "KRN5250T.DLL", 0, "Net");
    GantrellDevice device = store.AddDevice(driver, 0, "BUSY", 0);
    ASSERT_EQ(GantrellOpenSession(device, "busy.qzd", 0), 0);
    // The second open is refused although it comes from the same process with the same arguments.
    EXPECT_NE(GantrellOpenSession(device, "busy.qzd", 0), 0);
    EXPECT_NE(GantrellDeleteDevice(device), 0);
    CardRecord card;
    ASSERT_EQ(GantrellGetCardRecord(driver, 0, &card), 0);
    // Opening a session on the device marks its card as in use as well.
    EXPECT_NE(card.InUse, 0);

    // A close that cannot be stored is reported and leaves the session open.
    // (a directory where the write's new file would go stops the write).
    std::string blocker = store.Dir() + "TN.CFG.new";
    ASSERT_TRUE(CreateDirectoryA(blocker.c_str(), nullptr));
    EXPECT_NE(GantrellCloseSession(device), 0);
    // The directory has to go before the second close, which can then write the file and clear
    // InUse. Deleting the device succeeds after that.
    ASSERT_TRUE(RemoveDirectoryA(blocker.c_str()));
    DeviceRecord record;
    ASSERT_EQ(GantrellGetDeviceRecord(device, &record), 0);
    EXPECT_NE(record.InUse, 0);
    ASSERT_EQ(GantrellCloseSession(device), 0);
    ASSERT_EQ(GantrellGetDeviceRecord(device, &record), 0);
    EXPECT_EQ(record.InUse, 0);
    EXPECT_EQ(GantrellDeleteDevice(device), 0);
}

// Gives each test its own store with one driver, card and device. The hooks file and the call log
// lie in the store's directory, but no hook is active until a test calls Hooks().
class SessionServerHooks : public ::testing::Test {
protected:
    void SetUp() override
    {
        hooks_ = store_.Dir() + "hooks.ini";
        log_ = store_.Dir() + "calls.log";
        driver_ = store_.AddDriverWithCard("TN.CFG", "KRN5250T.DLL", 0, "Net");
        device_ = store_.AddDevice(driver_, 0, "HOOKED", 0);
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a
        // valid handle.
        ASSERT_NE(device_, 0u);
    }

    // The lines passed are all the settings there are besides the call log, so a later call
    // replaces the earlier settings and Hooks("") leaves just the log. Tests call it with a
    // session open and expect the next call to follow the new file.
    void Hooks(const std::string& lines)
    {
        store_.WriteFile("hooks.ini", "[Hooks]\r\nCallLog=" + log_ + "\r\n" + lines);
        SetEnvironmentVariableA("GANTRELL_TEST_HOOKS", hooks_.c_str());
    }

    GantrellTestStore store_;
    std::string hooks_, log_;
    GantrellDriver driver_ = 0;
    GantrellDevice device_ = 0;
};

TEST_F(SessionServerHooks, OffByDefault)
{
    ASSERT_EQ(GantrellOpenSession(device_, "a.qzd", 0), 0);
    EXPECT_EQ(GantrellSendScanCode(device_, 0xD7), 0);
    // Hooks() was not called, so the log file must not even have been created.
    EXPECT_EQ(GetFileAttributesA(log_.c_str()), INVALID_FILE_ATTRIBUTES);
    GantrellCloseSession(device_);
}

TEST_F(SessionServerHooks, CallLogRefusedScanCodesFailedCallAndDroppedSystem)
{
    // The count is used up by the calls: the first two scan codes are refused and the third goes
    // through.
    Hooks("RefuseScanCodes=2\r\n");
    ASSERT_EQ(GantrellOpenSession(device_, "C:\\demo.qzd", 0), 0);
    EXPECT_NE(GantrellSendScanCode(device_, 0xD7), 0);
    EXPECT_NE(GantrellSendScanCode(device_, 0xD7), 0);
    EXPECT_EQ(GantrellSendScanCode(device_, 0xD7), 0);
    std::string log = ReadAll(log_);
    EXPECT_NE(log.find("GantrellOpenSession(0x5D"), std::string::npos) << log;
    // The log shows the path with single backslashes, as it was passed, and the flags and result
    // in hexadecimal.
    EXPECT_NE(log.find("\"C:\\demo.qzd\", 0x0) -> 0x0"), std::string::npos) << log;
    char refused[80];
    std::snprintf(refused, sizeof refused, "GantrellSendScanCode(0x%X, 0xD7) -> 0x1", device_);
    EXPECT_NE(log.find(refused), std::string::npos) << log;

    SessionStatus status;
    uint8_t available = 0;
    ASSERT_EQ(GantrellGetStatus(device_, &status), 0);
    EXPECT_EQ(status.SystemAvailable, 1);
    // The status call itself still succeeds; only the flag drops, and it must drop in both calls
    // that report it.
    Hooks("DropSystemAvailable=1\r\nFailCall=GantrellReadScreen\r\n");
    ASSERT_EQ(GantrellGetStatus(device_, &status), 0);
    EXPECT_EQ(status.SystemAvailable, 0);
    ASSERT_EQ(GantrellGetSystemAvailable(device_, &available), 0);
    EXPECT_EQ(available, 0);
    uint8_t screen[1920];
    EXPECT_NE(GantrellReadScreen(device_, 0, 1920, screen), 0);
    // Reading works again on the same session, so the forced failure did not close it.
    Hooks("");
    EXPECT_EQ(GantrellReadScreen(device_, 0, 1920, screen), 0);
    EXPECT_EQ(GantrellCloseSession(device_), 0);
}

// The demo configuration that the scripts install: one driver, one method,
// a display and a printer device on the demo host.
TEST(SessionServer, DemoConfigurationInstalls)
{
    GantrellTestStore store;
    GantrellBeginDriverUpdate();
    // The source path is relative, so the test has to run from the directory that contains
    // demohost.
    ASSERT_TRUE(CopyFileA("demohost\\config\\DEMO5250.CFG", (store.Dir() + "DEMO5250.CFG").c_str(), FALSE));
    GantrellEndDriverUpdate();
    int drivers = 0, devices = 0;
    ASSERT_TRUE(CountDriversAndDevices(&drivers, &devices));
    EXPECT_EQ(drivers, 1);
    EXPECT_EQ(devices, 2);

    DeviceDescription display = DescribeDevice("DEMODSP");
    EXPECT_EQ(display.Device, "DEMODSP");
    EXPECT_EQ(display.Method, "TN5250 over TCP/IP");
    EXPECT_EQ(display.Host, "demohost");
    DeviceRecord record;
    HostRecord host;
    int kind = 0;
    FindDeviceByName(record, "DEMOPRT", &host, &kind);
    EXPECT_EQ(kind, 3);
    EXPECT_EQ(record.BaseId, 45);
    EXPECT_STREQ(record.PortName, "Demo Host");
    EXPECT_EQ(FreeHostLinkId(FindDriverOfDevice("DEMODSP"), 0), 2);

    GantrellDevice device = 0;
    // Driver 0 walks the devices of all drivers. The printer is passed over because its BaseId
    // differs from the display's.
    for (GantrellDevice d = GantrellNextDevice(0, 0); d; d = GantrellNextDevice(d, 0))
        if (GantrellGetDeviceRecord(d, &record) == 0 && record.BaseId == kBaseIdDisplay)
            device = d;
    ASSERT_NE(device, 0u);
    ASSERT_EQ(GantrellOpenSession(device, "demo.qzd", 0), 0);
    EXPECT_EQ(GantrellCloseSession(device), 0);
}

// A named call fails the next n times, or every other time.
TEST_F(SessionServerHooks, NamedCallFailsCountedOrEveryOtherTime)
{
    // Opened before the hooks are set, so they apply only to the calls that follow.
    ASSERT_EQ(GantrellOpenSession(device_, "a.qzd", 0), 0);
    // Makes n reads and writes one character for each, 1 for a failure and 0 for a success, so the
    // order of the failures can be compared as one string.
    auto results = [this](int n) {
        std::string seen;
        uint8_t screen[1920];
        for (int i = 0; i < n; ++i)
            seen += GantrellReadScreen(device_, 0, 1920, screen) == 0 ? '0' : '1';
        return seen;
    };
    Hooks("FailCall=GantrellReadScreen\r\nFailTimes=2\r\n");
    EXPECT_EQ(results(4), "1100");
    // The failing turn comes first: of five reads the first, third and fifth fail.
    Hooks("FailCall=GantrellReadScreen\r\nFailEveryOther=1\r\n");
    EXPECT_EQ(results(5), "10101");
    uint8_t indicators = 0;
    EXPECT_EQ(GantrellGetIndicators(device_, &indicators), 0);   // other calls go through
    EXPECT_EQ(GantrellCloseSession(device_), 0);
}
