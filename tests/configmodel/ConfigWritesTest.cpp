// The writes of cards, devices and host links, with the session server's
// fault hook failing chosen calls.
#include <gtest/gtest.h>

#include <cstring>

#include "common/DriverLookups.h"
#include "config/manager/ConfigWrites.h"
#include "config/manager/RecordText.h"
#include "tests/configmodel/ConfigTestSupport.h"

namespace {

DeviceRecord ReadRecord(GantrellDevice device)
{
    DeviceRecord record;
    std::memset(&record, 0, sizeof record);
    GantrellGetDeviceRecord(device, &record);
    return record;
}

// The record is zeroed first, so nothing but the host text differs from zero.
HostRecord Host(const char* text)
{
    HostRecord host;
    std::memset(&host, 0, sizeof host);
    SetFieldText(host.HostText, text);
    return host;
}

class ConfigWrites : public ::testing::Test {
protected:
    void SetUp() override
    {
        device = GantrellTestStore::AddDevice(seeded.tn5250, 0, "Telnet0", 0);
        ASSERT_NE(0u, device);
        ASSERT_TRUE(GantrellTestStore::SetHost(seeded.tn5250, 0, "10.0.0.1"));
    }
    // This runs even after a fatal assertion has ended the test, so the failure hook does not
    // outlast it. The seeded store still exists here, because members are destroyed after
    // TearDown.
    void TearDown() override { seeded.FailNothing(); }

    // An in-use device: this process holds a session on it.
    void OpenSession() { ASSERT_EQ(0, GantrellOpenSession(device, "", 0)); }

    SeededStore seeded;
    GantrellDevice device = 0;
};

TEST_F(ConfigWrites, DeviceAndHostAreRewritten)
{
    // Starting from the stored record means the other fields are written back as they were.
    DeviceRecord record = ReadRecord(device);
    record.KeyboardType = 11;
    HostRecord host = Host("10.0.0.2");
    BoxWatcher boxes({});
    EXPECT_TRUE(WriteDevice(seeded.tn5250, "Telnet0", &record, &host));
    EXPECT_EQ(0u, boxes.Seen().size());
    EXPECT_EQ(11, ReadRecord(device).KeyboardType);
    HostRecord stored;
    // The buffer is not cleared beforehand, so the fatal assertion must come before its text is
    // read.
    ASSERT_EQ(0, GantrellGetHostRecord(seeded.tn5250, 0, &stored));
    EXPECT_STREQ("10.0.0.2", stored.HostText);
}

TEST_F(ConfigWrites, FailedDeviceWriteShows6125AndLeavesTheStore)
{
    const DeviceRecord before = ReadRecord(device);
    DeviceRecord record = before;
    record.KeyboardType = 11;
    HostRecord host = Host("10.0.0.2");
    seeded.FailCall("GantrellSetDeviceRecord");
    BoxWatcher boxes({IDOK});
    EXPECT_FALSE(WriteDevice(seeded.tn5250, "Telnet0", &record, &host));
    const auto& seen = boxes.Seen();
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ(texts::WriteFailed, seen[0].text);
    seeded.FailNothing();
    const DeviceRecord after = ReadRecord(device);
    // The comparison covers the whole record, padding included, which works because ReadRecord
    // zeroes its buffer before the call.
    EXPECT_EQ(0, std::memcmp(&before, &after, sizeof before));
    HostRecord stored;
    ASSERT_EQ(0, GantrellGetHostRecord(seeded.tn5250, 0, &stored));
    EXPECT_STREQ("10.0.0.1", stored.HostText);
}

TEST_F(ConfigWrites, InUseDeviceShows6126)
{
    OpenSession();
    DeviceRecord record = ReadRecord(device);
    record.KeyboardType = 11;
    BoxWatcher boxes({IDOK});
    EXPECT_FALSE(WriteDevice(seeded.tn5250, "Telnet0", &record, nullptr));
    const auto& seen = boxes.Seen();
    // The session is closed before the fatal assertion below, which would otherwise leave the test
    // with the device still in use.
    GantrellCloseSession(device);
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ(texts::InUse, seen[0].text);
}

// A name that is not found is reported through the return value alone; the empty answer list goes
// with an expected count of zero boxes.
TEST_F(ConfigWrites, UnknownNamesFailWithoutAMessage)
{
    DeviceRecord record = ReadRecord(device);
    CardRecord card;
    InitCardRecord(card);
    BoxWatcher boxes({});
    EXPECT_FALSE(WriteDevice(seeded.tn5250, "Nobody", &record, nullptr));
    EXPECT_FALSE(WriteConnectionMethod("Nothing", &card, 3));
    EXPECT_FALSE(CreateDeviceOnMethod("Nothing", 3, &record, nullptr));
    EXPECT_FALSE(DeleteDeviceByName("Nobody"));
    EXPECT_EQ(0u, boxes.Seen().size());
}

TEST_F(ConfigWrites, MethodIsRewrittenUnlessItsDeviceIsInUse)
{
    CardRecord card;
    std::memset(&card, 0, sizeof card);
    ASSERT_EQ(0, GantrellGetCardRecord(seeded.tn5250, 0, &card));
    card.HostCharSet = 8;
    EXPECT_TRUE(WriteConnectionMethod("TCP/IP", &card, 3));
    CardRecord stored;
    ASSERT_EQ(0, GantrellGetCardRecord(seeded.tn5250, 0, &stored));
    EXPECT_EQ(8, stored.HostCharSet);

    // The first write went through although the method already had a device. It is the open
    // session on that device that blocks the second one, so a method counts as in use through its
    // devices.
    OpenSession();
    card.HostCharSet = 9;
    BoxWatcher boxes({IDOK});
    EXPECT_FALSE(WriteConnectionMethod("TCP/IP", &card, 3));
    const auto& seen = boxes.Seen();
    GantrellCloseSession(device);
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ(texts::InUse, seen[0].text);
}

TEST_F(ConfigWrites, FailedMethodWriteShows6125)
{
    CardRecord card;
    std::memset(&card, 0, sizeof card);
    ASSERT_EQ(0, GantrellGetCardRecord(seeded.vondra, 0, &card));
    // The card was read before the hook was set and goes back unchanged, so the forced failure is
    // the one reason for the box.
    seeded.FailCall("GantrellSetCardRecord");
    BoxWatcher boxes({IDOK});
    EXPECT_FALSE(WriteConnectionMethod("Vondra0", &card, 1));
    const auto& seen = boxes.Seen();
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ(texts::WriteFailed, seen[0].text);
}

TEST_F(ConfigWrites, NewDeviceGetsItsHostLink)
{
    DeviceRecord record;
    InitDeviceRecord(record, seeded.tn5250, 0, 1);
    SetFieldText(record.DeviceName, "Telnet1");
    HostRecord host = Host("10.0.0.9");
    uint32_t created = CreateDeviceWithHost(&record, &host, seeded.tn5250);
    ASSERT_NE(0u, created);
    HostRecord stored;
    // The link id is taken from the stored device, not from the local record, which shows that the
    // new device really points to the host that was written.
    ASSERT_EQ(0, GantrellGetHostRecord(seeded.tn5250, ReadRecord(created).HostLinkId, &stored));
    EXPECT_STREQ("10.0.0.9", stored.HostText);
    EXPECT_TRUE(DeleteDeviceByName("Telnet1"));
    // The one device left is the fixture's "Telnet0".
    EXPECT_EQ(1, GantrellTestStore::CountDevices());
}

TEST_F(ConfigWrites, FailedHostWriteLeavesNoNewDevice)
{
    DeviceRecord record;
    InitDeviceRecord(record, seeded.tn5250, 0, 1);
    SetFieldText(record.DeviceName, "Telnet1");
    HostRecord host = Host("10.0.0.9");
    // The device call itself is not made to fail, so a device created before the host write has to
    // be taken out again. The final count of 1 proves this for both ways of creating one.
    seeded.FailCall("GantrellSetHostRecord");
    // Both attempts below show a box, so two answers are needed.
    BoxWatcher boxes({IDOK, IDOK});
    EXPECT_EQ(0u, CreateDeviceWithHost(&record, &host, seeded.tn5250));
    EXPECT_FALSE(CreateDeviceOnMethod("TCP/IP", 3, &record, &host));
    const auto& seen = boxes.Seen();
    ASSERT_EQ(2u, seen.size());
    EXPECT_EQ(texts::WriteFailed, seen[0].text);
    seeded.FailNothing();
    EXPECT_EQ(1, GantrellTestStore::CountDevices());
}

TEST_F(ConfigWrites, FailedCreateShows6125)
{
    DeviceRecord record;
    InitDeviceRecord(record, seeded.vondra, 0, 1);
    SetFieldText(record.DeviceName, "Twin0");
    seeded.FailCall("GantrellCreateDevice");
    BoxWatcher boxes({IDOK});
    EXPECT_FALSE(CreateDeviceOnMethod("Vondra0", 1, &record, nullptr));
    EXPECT_EQ(1u, boxes.Seen().size());
    seeded.FailNothing();
    // The same record succeeds once the hook is gone, so the failed attempt left nothing behind
    // that blocks the name "Twin0".
    EXPECT_TRUE(CreateDeviceOnMethod("Vondra0", 1, &record, nullptr));
    EXPECT_EQ(seeded.vondra, FindDriverOfDevice("Twin0"));
}

}  // namespace
