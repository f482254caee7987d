// New-record defaults, free host link ids and the records' trip through the
// session server.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/gantrell/Gantrell.h"
#include "common/NewRecords.h"
#include "tests/sessionserver/GantrellTestStore.h"

namespace {

// Checks raw bytes, so padding and fields the tests do not name count too. A listed offset may
// hold any value and needs its own check; an empty list demands zeros throughout.
bool AllZeroExcept(const void* record, size_t size, std::initializer_list<size_t> offsets)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(record);
    for (size_t i = 0; i < size; ++i) {
        bool skipped = false;
        for (size_t o : offsets)
            skipped = skipped || o == i;
        if (!skipped && bytes[i] != 0)
            return false;
    }
    return true;
}

}  // namespace

TEST(GantrellRecords, NewCardHasIoBase340AndCharSet1)
{
    CardRecord card;
    // With the 0xAB fill, a byte that InitCardRecord leaves unwritten shows up as nonzero in the
    // last check.
    std::memset(&card, 0xAB, sizeof card);
    InitCardRecord(card);
    EXPECT_EQ(card.IoBase, 0x340);
    EXPECT_EQ(card.HostCharSet, 1);
    EXPECT_TRUE(AllZeroExcept(&card, sizeof card, {0, 1, 78}));
}

TEST(GantrellRecords, NewDeviceDefaults)
{
    GantrellTestStore store;
    GantrellDriver driver = store.AddDriverWithCard("TWIN.CFG", "TWINDEV.DLL", 2, "Twinax Two");
    ASSERT_NE(driver, 0u);
    DeviceRecord record;
    std::memset(&record, 0xAB, sizeof record);
    InitDeviceRecord(record, driver, 2, 8);
    EXPECT_EQ(record.ModelId, 0x50);
    EXPECT_EQ(record.BaseId, 0xC2);
    EXPECT_EQ(record.KeyboardType, 2);
    EXPECT_EQ(record.HostCharSet, 8);
    EXPECT_EQ(record.EmulatorCharSet, 8);
    EXPECT_EQ(record.CardNo, 2);
    // Link ids run seven to a card, so card 2 starts at 2 * 7 = 14.
    EXPECT_EQ(record.HostLinkId, 14);   // station 0 of card 2
    EXPECT_EQ(record.IbmAddress, 0);
    EXPECT_EQ(record.DeviceName[0], 0);
    // The seven offsets belong to the seven nonzero values checked above. IbmAddress and
    // DeviceName are zero here and so are covered by the byte check as well.
    EXPECT_TRUE(AllZeroExcept(&record, sizeof record, {4, 5, 8, 9, 362, 369, 411}));
}

// On this driver a link id is card * 7 + station, with stations 0 to 6. A station is free only if
// no card of the driver uses it, and the result is the lowest such id within the requested card's
// own seven.
TEST(GantrellRecords, FreeHostLinkIdOnTwinaxCountsStationAddressesOfEveryCard)
{
    GantrellTestStore store;
    GantrellDriver driver = store.AddDriver("TWIN.CFG", "TWINDEV.DLL");
    ASSERT_TRUE(store.AddCard(driver, 0, "Card Zero"));
    ASSERT_TRUE(store.AddCard(driver, 1, "Card One"));
    for (int id : {0, 1, 3})
        ASSERT_NE(store.AddDevice(driver, 0, ("D" + std::to_string(id)).c_str(), id), 0u);
    // Card 0 has stations 0, 1 and 3 taken, so 2 is next. The same station on card 1 is 7 + 2 = 9,
    // and its address in the record is again 2.
    EXPECT_EQ(FreeHostLinkId(driver, 0), 2);
    EXPECT_EQ(FreeHostLinkId(driver, 1), 9);

    DeviceRecord record;
    InitDeviceRecord(record, driver, 1, 1);
    EXPECT_EQ(record.HostLinkId, 9);
    EXPECT_EQ(record.IbmAddress, 2);

    // Station 2 taken on card 1 also blocks it on card 0.
    ASSERT_NE(store.AddDevice(driver, 1, "D9", 9), 0u);
    // Id 9 uses up station 2 and id 3 holds station 3, so card 0 goes on to 4.
    EXPECT_EQ(FreeHostLinkId(driver, 0), 4);
    for (int id : {4, 5, 6})
        ASSERT_NE(store.AddDevice(driver, 0, ("E" + std::to_string(id)).c_str(), id), 0u);
    // Card 0 now holds 0, 1, 3, 4, 5 and 6, and card 1 holds station 2, so none of the seven is
    // left.
    EXPECT_EQ(FreeHostLinkId(driver, 0), -1);
}

TEST(GantrellRecords, FreeHostLinkIdOnTn5250RunsOutAfter32)
{
    GantrellTestStore store;
    GantrellDriver driver = store.AddDriverWithCard("TN.CFG", "KRN5250T.DLL", 0, "TCP/IP");
    ASSERT_NE(driver, 0u);
    EXPECT_EQ(FreeHostLinkId(driver, 0), 0);
    for (int id = 0; id < 32; ++id) {
        if (id == 31) {
            EXPECT_EQ(FreeHostLinkId(driver, 0), 31);
        }
        ASSERT_NE(store.AddDevice(driver, 0, ("T" + std::to_string(id)).c_str(), id), 0u);
    }
    EXPECT_EQ(FreeHostLinkId(driver, 0), -1);
    DeviceRecord record;
    InitDeviceRecord(record, driver, 0, 1);
    // The -1 for "no free id" lands in the record as 255, which is -1 cut to eight bits.
    EXPECT_EQ(record.HostLinkId, 255);
    EXPECT_EQ(record.IbmAddress, 0);
}

TEST(GantrellRecords, NewHostRecordTakesTheFirstTn5250DevicesHost)
{
    GantrellTestStore store;
    GantrellDriver tn = store.AddDriverWithCard("TN.CFG", "KRN5250T.DLL", 0, "TCP/IP");
    GantrellDriver appc = store.AddDriverWithCard("APPC.CFG", "KRN5250.DLL", 0, "SNA");
    ASSERT_NE(tn, 0u);
    ASSERT_NE(appc, 0u);

    HostRecord host;
    std::memset(&host, 0xAB, sizeof host);
    InitHostRecord(host, tn);   // no device yet
    EXPECT_TRUE(AllZeroExcept(&host, sizeof host, {}));

    ASSERT_NE(store.AddDevice(tn, 0, "FIRST", 4), 0u);
    ASSERT_NE(store.AddDevice(tn, 0, "SECOND", 5), 0u);
    ASSERT_TRUE(store.SetHost(tn, 4, "192.168.7.40"));
    ASSERT_TRUE(store.SetHost(tn, 5, "10.0.0.9"));
    InitHostRecord(host, tn);
    EXPECT_STREQ(host.HostText, "192.168.7.40");
    // The host text has twelve characters at offsets 0 to 11, so its terminator and the rest of
    // the record must be zero.
    EXPECT_TRUE(AllZeroExcept(&host, sizeof host, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));

    // This driver's device has a host set too, yet a new record for it stays zero: the host is
    // copied for the TN5250 driver only.
    ASSERT_NE(store.AddDevice(appc, 0, "APPCDEV", 0), 0u);
    ASSERT_TRUE(store.SetHost(appc, 0, "SYSTEMA"));
    std::memset(&host, 0xAB, sizeof host);
    InitHostRecord(host, appc);
    EXPECT_TRUE(AllZeroExcept(&host, sizeof host, {}));
}

TEST(GantrellRecords, DeviceRecordSurvivesTheServerWithItsPortFilledIn)
{
    GantrellTestStore store;
    GantrellDriver driver = store.AddDriverWithCard("TWIN.CFG", "IBMORVEL.DLL", 1, "Adapter B");
    ASSERT_NE(driver, 0u);
    // Not filled beforehand, so the memcmp below relies on InitDeviceRecord writing the whole
    // record.
    DeviceRecord in;
    InitDeviceRecord(in, driver, 1, 4);
    lstrcpyA(in.DeviceName, "PAYROLL01");
    lstrcpyA(in.Comment, "Second floor, by the window");
    lstrcpyA(in.UserName, "JSMITH");
    in.BaseId = 0x23;
    in.KeyboardId = 7;
    in.LanguageId = 0x0409;
    in.KeyboardType = 11;
    in.KeyboardLanguageType = 3;
    in.EmulatorCharSet = 132;
    GantrellDevice device = GantrellCreateDevice(driver, &in);
    ASSERT_NE(device, 0u);

    DeviceRecord out;
    std::memset(&out, 0xAB, sizeof out);
    ASSERT_EQ(GantrellGetDeviceRecord(device, &out), 0);
    EXPECT_STREQ(out.PortName, "Adapter B");
    EXPECT_EQ(out.InUse, 0);
    // The server filled PortName with the card's name. Copying it back levels the one field
    // expected to differ before the records are compared byte for byte.
    std::memcpy(in.PortName, out.PortName, sizeof in.PortName);
    EXPECT_EQ(std::memcmp(&in, &out, sizeof in), 0);

    DeviceInfo info;
    ASSERT_EQ(GantrellGetDeviceInfo(device, &info), 0);
    // DeviceInfo is laid out like the start of DeviceRecord, so its bytes must equal the record's
    // first sizeof info bytes.
    EXPECT_EQ(std::memcmp(&info, &out, sizeof info), 0);

    CardRecord card;
    std::memset(&card, 0xAB, sizeof card);
    ASSERT_EQ(GantrellGetCardRecord(driver, 1, &card), 0);
    EXPECT_EQ(card.IoBase, 0x340);
    EXPECT_STREQ(card.MethodName, "Adapter B");
    EXPECT_STREQ(card.MethodText, "IBM Twinax Adapter");
    std::memset(&card, 0xAB, sizeof card);
    ASSERT_EQ(GantrellGetCardRecord(driver, 0, &card), 0);   // a free slot reads as not configured
    EXPECT_EQ(card.IoBase, 0);
    EXPECT_NE(GantrellGetCardRecord(driver, 3, &card), 0);   // IBM adapters have three slots
}
