// Windows NT: the adapters' settings are DWORD parameters of their kernel
// services, and a change stops the service.
#include <gtest/gtest.h>

#include <string>

#include "common/DriverLookups.h"
#include "common/DriverService.h"
#include "common/RegScript.h"
#include "common/RegValues.h"
#include "config/manager/AdapterResources.h"
#include "tests/configmodel/ConfigTestSupport.h"

namespace {

// Stores adapter resources through the setters and reads them back twice: raw, through Value() and
// the key path built here, and through the getters. The fixture first insists that kinds 1 and 2
// use the registry, and it handles both services again after each test. The last tests cover a
// refused slot and the stopping of a service, where the text of the message box is part of the
// result.
std::string ParametersKey(const char* service)
{
    return std::string("SYSTEM\\CurrentControlSet\\Services\\") + service + "\\Parameters\\ExtraParameters";
}

// The tests take 0 to mean that nothing is stored, so this cannot tell a missing value from a
// stored zero.
DWORD Value(const char* service, const char* name)
{
    return GetRegVal(HKEY_LOCAL_MACHINE, ParametersKey(service).c_str(), name);
}

class AdapterRegistry : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseProductCaption();
        ASSERT_EQ(4, PlatformId());
        ASSERT_TRUE(UsesRegistryConfig(1));
        ASSERT_TRUE(UsesRegistryConfig(2));
    }
    // Tests share the machine's registry: one stores 5 in IRQLevel1 of ibmtdlc and another expects
    // 0 there, so values must not outlive their test.
    void TearDown() override
    {
        SetDriverParameter(FALSE, IbmAdapterService, nullptr, nullptr);
        SetDriverParameter(FALSE, VondraAdapterService, nullptr, nullptr);
    }
};

TEST_F(AdapterRegistry, IbmValuesAreWrittenAsDecimalDwords)
{
    ASSERT_TRUE(SetIbmAdapterResources(0, 5, 0x271A, 0xDC));
    EXPECT_EQ(5u, Value("ibmtdlc", "IRQLevel1"));
    EXPECT_EQ(10010u, Value("ibmtdlc", "IOAddress1"));
    // The page is stored as a full address: 0xDC times 4096 is 901120, and the getter returns 0xDC
    // again.
    EXPECT_EQ(901120u, Value("ibmtdlc", "PageAddress1"));
    EXPECT_EQ(5, GetIbmAdapterIrq(0));
    EXPECT_EQ(0x271A, GetIbmAdapterIoBase(0));
    EXPECT_EQ(0xDC, GetIbmAdapterSegment(0));
    // Another slot keeps its own numbers, and nothing stored reads 0.
    EXPECT_EQ(0, GetIbmAdapterIrq(2));
    // Slot 2 is written to IRQLevel3, so slot 0 must still read 5 afterwards.
    ASSERT_TRUE(SetIbmAdapterResources(2, 7, 0x240A, 0xEC));
    EXPECT_EQ(7u, Value("ibmtdlc", "IRQLevel3"));
    EXPECT_EQ(5, GetIbmAdapterIrq(0));
}

TEST_F(AdapterRegistry, VondraValuesAreWrittenUnderItsService)
{
    ASSERT_TRUE(SetVondraAdapterResources(0, 3, 0x340));
    EXPECT_EQ(3u, Value("qorbtdlc", "IRQLevel1"));
    EXPECT_EQ(832u, Value("qorbtdlc", "IOAddress1"));
    EXPECT_EQ(3, GetVondraAdapterIrq(0));
    EXPECT_EQ(0x340, GetVondraAdapterPort(0));
    EXPECT_EQ(0u, Value("ibmtdlc", "IRQLevel1"));
}

TEST_F(AdapterRegistry, ASlotTheAdapterLacksWritesNothing)
{
    BoxWatcher boxes({IDOK});
    // Slot 3 would be IRQLevel4. It is refused with a box, and both the raw value and the getter
    // must still read 0.
    EXPECT_FALSE(SetIbmAdapterResources(3, 5, 0x271A, 0xDC));
    const auto& seen = boxes.Seen();
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ("Unable to install service ibmtdlc.\nYou may need to reconfigure this connection method before it "
              "can be used.",
              seen[0].text);
    EXPECT_EQ(0u, Value("ibmtdlc", "IRQLevel4"));
    EXPECT_EQ(0, GetIbmAdapterIrq(3));
}

TEST_F(AdapterRegistry, StoppingNamesAServiceThatIsNotInstalled)
{
    // The result is ignored because the service may already be absent; either way the next call
    // must not find it.
    RemoveDriverService("ibmtdlc");
    {
        BoxWatcher boxes({IDOK});
        // The 2 is the adapter kind, not a slot, and selects ibmtdlc.
        EXPECT_FALSE(StopAdapterService(2));
        const auto& seen = boxes.Seen();
        ASSERT_EQ(1u, seen.size());
        EXPECT_EQ("Unable to stop service: ibmtdlc\nThe settings will not be used until the service is stopped and "
                  "started again.\nPlease ensure that no other process is using this service.",
                  seen[0].text);
    }
    char windows[MAX_PATH] = {};
    GetWindowsDirectoryA(windows, MAX_PATH);
    const std::string image = std::string(windows) + "\\system32\\drivers\\ibmtdlc.sys";
    ASSERT_TRUE(InstallDriverService("IBM Twinax Adapter", "ibmtdlc", image.c_str()));
    {
        // No answers are queued, because stopping an installed service must succeed without
        // showing a box.
        BoxWatcher boxes({});
        EXPECT_TRUE(StopAdapterService(2));
        EXPECT_EQ(0u, boxes.Seen().size());
    }
    EXPECT_TRUE(RemoveDriverService("ibmtdlc"));
}

}  // namespace
