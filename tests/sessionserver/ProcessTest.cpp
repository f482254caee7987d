// Several programs share one configuration: what one process stores,
// another finds.
#include <gtest/gtest.h>

#include <string>

#include "common/DriverLookups.h"
#include "platform/gantrell/Gantrell.h"
#include "tests/sessionserver/GantrellTestStore.h"

namespace {

// Runs the probe in a child process (it inherits the store); its exit code,
// or -1 when it could not run or did not end within 30 seconds.
int RunProbe(const std::string& arguments)
{
    std::string command = "gantrell_probe.exe " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    DWORD code = static_cast<DWORD>(-1);
    if (WaitForSingleObject(process.hProcess, 30000) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &code);
    else
        TerminateProcess(process.hProcess, 99);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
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
