// Several programs share one configuration: what one process stores,
// another finds.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "common/DriverLookups.h"
#include "TestProcess.h"
#include "platform/gantrell/Gantrell.h"
#include "tests/sessionserver/GantrellTestStore.h"

namespace {

// The probe's exit code, or -1 when it could not run or did not end in time.
int ExitCodeOf(const TestProcess& probe, DWORD timeoutMs = 30000)
{
    DWORD code = 0;
    return probe.Started() && probe.WaitForExit(timeoutMs, &code) ? static_cast<int>(code) : -1;
}

// Runs the probe in a child process (it inherits the store).
int RunProbe(const std::string& arguments)
{
    return ExitCodeOf(TestProcess("gantrell_probe.exe", arguments));
}

}  // namespace

TEST(SessionServerProcesses, DeviceCreatedHereIsFoundThereAndBack)
{
    GantrellTestStore store;
    GantrellDriver driver = store.AddDriverWithCard("TN.CFG", "KRN5250T.DLL", 0, "Shared Net");
    GantrellDevice device = store.AddDevice(driver, 0, "SHARED01", 0);
    ASSERT_NE(device, 0u);

    EXPECT_EQ(RunProbe("find SHARED01"), 0);
    EXPECT_EQ(RunProbe("find SHARED02"), 1);
    EXPECT_EQ(RunProbe("inuse SHARED01"), 1);

    // Open here: the other process sees the device in use.
    ASSERT_EQ(GantrellOpenSession(device, "shared.qzd", 0), 0);
    EXPECT_EQ(RunProbe("inuse SHARED01"), 0);
    ASSERT_EQ(GantrellCloseSession(device), 0);
    EXPECT_EQ(RunProbe("inuse SHARED01"), 1);

    // Created there: found here, on the same card.
    ASSERT_EQ(RunProbe("create \"Shared Net\" MADEBYCHILD"), 0);
    EXPECT_EQ(FindDriverOfDevice("MADEBYCHILD"), driver);
    DeviceRecord record;
    int kind = 0;
    FindDeviceByName(record, "MADEBYCHILD", nullptr, &kind);
    EXPECT_STREQ(record.PortName, "Shared Net");
    EXPECT_EQ(record.HostLinkId, 1);   // the child took the next free id
}

TEST(SessionServerProcesses, DeviceOfAProgramThatEndedIsFreeAgain)
{
    GantrellTestStore store;
    GantrellDriver driver = store.AddDriverWithCard("TN.CFG", "KRN5250T.DLL", 0, "Net");
    GantrellDevice device = store.AddDevice(driver, 0, "LEFTOPEN", 0);
    ASSERT_NE(device, 0u);
    ASSERT_EQ(RunProbe("open LEFTOPEN"), 0);
    DeviceRecord record;
    ASSERT_EQ(GantrellGetDeviceRecord(device, &record), 0);
    EXPECT_EQ(record.InUse, 0);
    ASSERT_EQ(GantrellOpenSession(device, "again.qzd", 0), 0);
    EXPECT_EQ(RunProbe("inuse LEFTOPEN"), 0);
    EXPECT_EQ(GantrellCloseSession(device), 0);
}

// A configuration page writes device records while another program's display
// session polls the store: no write may fail because of the reader, and no
// read may see half a write.
TEST(SessionServerProcesses, WritesSucceedWhileAnotherProgramPolls)
{
    GantrellTestStore store;
    GantrellDriver driver = store.AddDriverWithCard("TWIN.CFG", "TWINDEV.DLL", 0, "Twinax");
    ASSERT_NE(store.AddDevice(driver, 0, "POLLDSP", 0), 0u);
    GantrellDevice device = store.AddDevice(driver, 0, "WRITTEN", 1);
    ASSERT_NE(device, 0u);
    DeviceRecord record;
    ASSERT_EQ(GantrellGetDeviceRecord(device, &record), 0);
    auto stamp = [&record](unsigned n) {
        std::snprintf(record.Comment, sizeof record.Comment, "write %u", n);
        std::snprintf(record.UserName, sizeof record.UserName, "%u", n);
    };
    stamp(0);
    ASSERT_EQ(GantrellSetDeviceRecord(device, &record), 0);

    std::string stop = store.Dir() + "stop";
    TestProcess poller("gantrell_probe.exe", "poll POLLDSP WRITTEN \"" + stop + "\"");
    ASSERT_TRUE(poller.Started()) << poller.Error();
    DeviceRecord display;
    GantrellDevice polled = GantrellNextDevice(0, driver);
    DWORD start = GetTickCount();
    while (GantrellGetDeviceRecord(polled, &display) == 0 && !display.InUse && GetTickCount() - start < 30000)
        Sleep(10);
    ASSERT_TRUE(display.InUse) << "the poller never opened its session";

    int failed = 0;
    for (unsigned n = 1; n <= 1000; ++n) {
        stamp(n);
        if (GantrellSetDeviceRecord(device, &record) != 0)
            ++failed;
    }
    EXPECT_EQ(failed, 0);
    store.WriteFile("stop", "");
    EXPECT_EQ(ExitCodeOf(poller), 0) << "2 no session, 3 a call failed, 4 a torn record, 5 close failed";
    ASSERT_EQ(GantrellGetDeviceRecord(device, &record), 0);
    EXPECT_STREQ(record.Comment, "write 1000");
}
