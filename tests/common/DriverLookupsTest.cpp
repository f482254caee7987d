// Driver kinds and the searches over the session server's configuration.
#include <gtest/gtest.h>

#include <cstring>

#include "common/DriverLookups.h"
#include "platform/gantrell/Gantrell.h"
#include "tests/sessionserver/GantrellTestStore.h"

TEST(DriverLookups, KindFamilyAndSlotsFollowTheDllName)
{
    struct Case { const char* dll; int kind; int family; int slots; };
    // Names are matched with their case: VONDRA.DLL is kind 1, while vondra.dll gives 0 in all
    // three columns, just as an unlisted name does.
    const Case cases[] = {
        {"TWINDEV.DLL", 1, 1, 8},  {"VONDRA.DLL", 1, 1, 8},   {"NULLDEV.DLL", 1, 1, 8},
        {"IBMORVEL.DLL", 2, 1, 3}, {"KRN5250T.DLL", 3, 2, 1}, {"KRN5250.DLL", 4, 3, 1},
        {"KRN5250L.DLL", 5, 3, 1}, {"vondra.dll", 0, 0, 0},   {"OTHER.DLL", 0, 0, 0},
    };
    GantrellTestStore store;
    // Numbers the configuration names D0.CFG, D1.CFG and so on, since all the drivers go into one
    // store.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dll);
        GantrellDriver driver = store.AddDriver("D" + std::to_string(n++) + ".CFG", c.dll);
        ASSERT_NE(driver, 0u);
        EXPECT_EQ(DeviceTypeOfDriver(driver), c.kind);
        EXPECT_EQ(DeviceFamily(driver), c.family);
        EXPECT_EQ(CardsPerType(DeviceTypeOfDriver(driver)), c.slots);
    }
    EXPECT_EQ(DeviceTypeOfDriver(0x12345678), 0);   // no such driver
}

TEST(DriverLookups, PlatformAndRegistryUse)
{
    // Wine, like every Windows this runs on, reports Windows NT.
    EXPECT_EQ(PlatformId(), 4);
    for (int kind : {1, 2, 3, 4, 5})
        EXPECT_TRUE(UsesRegistryConfig(kind)) << kind;
    EXPECT_FALSE(UsesRegistryConfig(0));
    // The walk is expected to end at the first call and to leave the handle null, so there is
    // nothing to close afterwards.
    HANDLE walk = nullptr;
    MODULEENTRY32 entry;
    EXPECT_FALSE(NextProcessModule(&walk, &entry));
    EXPECT_EQ(walk, nullptr);
}

TEST(DriverLookups, DescribeInUseTwinaxDevice)
{
    GantrellTestStore store;
    GantrellDriver driver = store.AddDriverWithCard("TWIN.CFG", "TWINDEV.DLL", 1, "Second Adapter");
    ASSERT_NE(driver, 0u);
    GantrellDevice device = store.AddDevice(driver, 1, "ACCOUNTS", 10);
    ASSERT_NE(device, 0u);

    DeviceDescription idle = DescribeDevice("ACCOUNTS");
    EXPECT_EQ(idle.Device, "ACCOUNTS");
    EXPECT_EQ(idle.Method, "Vondra Adapter");
    EXPECT_EQ(idle.Host, "3");

    ASSERT_EQ(GantrellOpenSession(device, "C:\\accounts.qzd", 0), 0);
    DeviceDescription busy = DescribeDevice("ACCOUNTS");
    // An open session shows as an asterisk after the name, while the host text stays what it was
    // when idle.
    EXPECT_EQ(busy.Device, "ACCOUNTS*");
    EXPECT_EQ(busy.Host, "3");
    EXPECT_EQ(busy.Reserved, 0);
    EXPECT_TRUE(AnyDeviceInUse());
    EXPECT_EQ(GantrellCloseSession(device), 0);
    // The in-use state has to follow the session, so it is checked again once the session is
    // closed.
    EXPECT_FALSE(AnyDeviceInUse());
}

TEST(DriverLookups, DescribeUnknownAndHostTexts)
{
    GantrellTestStore store;
    // An unknown name still gives a filled record: the name in brackets, and a single space rather
    // than an empty string for method and host.
    DeviceDescription unknown = DescribeDevice("NOSUCH");
    EXPECT_EQ(unknown.Device, "(NOSUCH)");
    EXPECT_EQ(unknown.Method, " ");
    EXPECT_EQ(unknown.Host, " ");

    GantrellDriver tn = store.AddDriverWithCard("TN.CFG", "KRN5250T.DLL", 0, "Internet");
    GantrellDriver appc = store.AddDriverWithCard("APPC.CFG", "KRN5250L.DLL", 0, "Router");
    ASSERT_NE(store.AddDevice(tn, 0, "TNDEV", 3), 0u);
    ASSERT_NE(store.AddDevice(appc, 0, "APPCDEV", 2), 0u);
    ASSERT_NE(store.AddDevice(appc, 0, "APPCSYS", 6), 0u);
    // SetHost takes the same number the device was added with: 3 for TNDEV and 6 for APPCSYS.
    // APPCDEV, number 2, gets no host and so reads <Default>.
    ASSERT_TRUE(store.SetHost(tn, 3, "as400.example.com"));
    ASSERT_TRUE(store.SetHost(appc, 6, "SYSB"));

    EXPECT_EQ(DescribeDevice("TNDEV").Host, "as400.example.com");
    EXPECT_EQ(DescribeDevice("TNDEV").Method, "TN5250 over TCP/IP");
    EXPECT_EQ(DescribeDevice("APPCDEV").Host, "<Default>");
    EXPECT_EQ(DescribeDevice("APPCSYS").Host, "SYSB");
    EXPECT_EQ(DescribeDevice("tndev").Device, "(tndev)");   // names are case-sensitive
}

TEST(DriverLookups, FindDriverDeviceAndCard)
{
    GantrellTestStore store;
    GantrellDriver twin = store.AddDriverWithCard("A.CFG", "TWINDEV.DLL", 0, "Slot Zero");
    GantrellDriver tn = store.AddDriverWithCard("B.CFG", "KRN5250T.DLL", 0, "Net");
    ASSERT_TRUE(store.AddCard(twin, 1, "Slot One"));
    ASSERT_NE(store.AddDevice(twin, 1, "TW1", 8), 0u);
    ASSERT_NE(store.AddDevice(tn, 0, "NET1", 0), 0u);
    ASSERT_TRUE(store.SetHost(tn, 0, "10.1.2.3"));

    EXPECT_EQ(FindDriverOfDevice("NET1"), tn);
    EXPECT_EQ(FindDriverOfDevice("TW1"), twin);
    // Part of a name is no match: NET must not find NET1.
    EXPECT_EQ(FindDriverOfDevice("NET"), 0u);

    CardRecord card;
    EXPECT_EQ(FindCardSlot(twin, "Slot One", card), 1);
    EXPECT_STREQ(card.MethodName, "Slot One");
    // The search stays within the given driver. Net is a card of tn, so looking for it in twin
    // gives -1.
    EXPECT_EQ(FindCardSlot(twin, "Net", card), -1);

    // Kind 3 has one slot, so only slot 0 of every driver is looked at.
    int slot = 99;
    FindCardByName(card, "Slot One", 3, &slot);
    EXPECT_EQ(card.IoBase, 0);
    // A miss leaves the caller's variable alone. 99 lies outside the slots of every kind, which
    // number 8 at most, so it cannot be mistaken for a found slot.
    EXPECT_EQ(slot, 99);
    FindCardByName(card, "Slot Zero", 3, &slot);
    EXPECT_STREQ(card.MethodName, "Slot Zero");
    EXPECT_EQ(slot, 0);
    // Kind 1 has 8 slots, so the search now reaches slot 1 and finds the name it missed above.
    FindCardByName(card, "Slot One", 1, &slot);
    EXPECT_EQ(slot, 1);

    DeviceRecord record;
    HostRecord host;
    int kind = -1;
    FindDeviceByName(record, "NET1", &host, &kind);
    EXPECT_STREQ(record.DeviceName, "NET1");
    EXPECT_STREQ(host.HostText, "10.1.2.3");
    EXPECT_EQ(kind, 3);
    // The host record is optional; null leaves it out.
    FindDeviceByName(record, "TW1", nullptr, &kind);
    EXPECT_STREQ(record.PortName, "Slot One");
    EXPECT_EQ(kind, 1);
    FindDeviceByName(record, "GONE", nullptr, &kind);
    // A miss shows in the empty DeviceName and not in kind, which is overwritten all the same.
    EXPECT_EQ(record.DeviceName[0], 0);
    EXPECT_EQ(kind, 3);   // the last driver's kind

    // Starting at -1 shows that both counts are really written.
    int drivers = -1, devices = -1;
    EXPECT_TRUE(CountDriversAndDevices(&drivers, &devices));
    EXPECT_EQ(drivers, 2);
    EXPECT_EQ(devices, 2);
}
