// The rules that judge connection methods and devices, against a store with
// one driver of each kind; the reason is the refusing message's text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "config/manager/ConfigChecks.h"
#include "config/manager/RecordText.h"
#include "tests/configmodel/ConfigTestSupport.h"

namespace {

// Runs CheckConnectionMethod and CheckDevice over tables of candidate records and compares both
// the verdict and the reason text. Card() and Device() fill in plain records, and the tests first
// add to the seeded store whatever a candidate should clash with. A null reason in a row means
// that the record must be accepted and the reason left empty. The texts are spelled out here, so a
// change of wording in the checks fails the tests.
const char* const kColon = "Colons are not allowed in names";
const char* const kNoName = "You must enter a name.";
const char* const kNotUnique = "The name entered is not unique.";
const char* const kInvalid = "This configuration is not valid.";
const char* const kTooMany =
    "You cannot add any more connection methods as you already have the maximum configured.";
const char* const kHostIdTaken = "The host ID entered is not unique for this connection method.";
const char* const kNoAddress = "An IP address must be entered.";
const char* const kBadAddress = "Invalid IP address entered.";
const char* const kUnknownSystem = "Unknown system name entered.";

// The default I/O base is not zero because a zero base can itself be refused as invalid, which
// would hide the rule a row is meant to reach.
CardRecord Card(const char* name, uint16_t ioBase = 0x340)
{
    CardRecord card;
    InitCardRecord(card);
    SetFieldText(card.MethodName, name);
    card.IoBase = ioBase;
    return card;
}

// Zeroing comes first so that fields not set here have a known value. The host link ID is cut to 8
// bits, so callers must stay within 0 to 255.
DeviceRecord Device(const char* name, int hostLinkId, int cardNo = 0)
{
    DeviceRecord record;
    std::memset(&record, 0, sizeof record);
    SetFieldText(record.DeviceName, name);
    record.HostLinkId = static_cast<uint8_t>(hostLinkId);
    record.CardNo = static_cast<uint16_t>(cardNo);
    record.BaseId = kBaseIdDisplay;
    return record;
}

class ConfigChecks : public ::testing::Test {
protected:
    // Google Test builds a new fixture for each test, so this is constructed anew and the tests
    // can fill slots independently.
    SeededStore seeded;
};

struct MethodCase {
    const char* what;
    // The name before the edit, or null when there is none. A name equal to it is not compared
    // with the stored ones.
    const char* oldName;
    const char* name;
    uint16_t ioBase;
    BOOL isNew;
    // The kind of driver: 1 is Vondra, 2 IBM and 3 TN5250.
    int type;
    const char* reason;   // nullptr: valid
};

TEST_F(ConfigChecks, MethodRules)
{
    // Vondra slot 5 holds "Twin5"; the IBM driver's slot 0 "IBM Twinax0".
    ASSERT_TRUE(GantrellTestStore::AddCard(seeded.vondra, 5, "Twin5"));
    // The type 3 rows also fix the order of the rules. A new TN5250 method is refused with
    // kTooMany, as the last row shows, yet the colon, the empty name and the duplicate "Twin5"
    // must be reported first. "Twin5" also shows that names must be unique across drivers, not
    // just within one.
    const MethodCase cases[] = {
        {"colon first", nullptr, "a:b", 0, TRUE, 3, kColon},
        {"empty name", nullptr, "", 0x340, TRUE, 3, kNoName},
        {"no I/O base", nullptr, "Fresh", 0, TRUE, 2, kInvalid},
        {"new TN5250 named like twinax slot 5", nullptr, "Twin5", 0x340, TRUE, 3, kNotUnique},
        {"new IBM named like an IBM card", nullptr, "IBM Twinax0", 0x340, TRUE, 2, kNotUnique},
        {"rename onto another card", "Vondra0", "TCP/IP", 0x340, FALSE, 1, kNotUnique},
        {"unchanged name is not compared", "Vondra0", "Vondra0", 0x340, FALSE, 1, nullptr},
        {"existing card without old name", nullptr, "Vondra0", 0x340, FALSE, 1, nullptr},
        {"second IBM card", nullptr, "IBM Twinax1", 0x340, TRUE, 2, nullptr},
        {"second TN5250 method on its driver", nullptr, "TCP/IP 2", 0x340, TRUE, 3, kTooMany},
    };
    for (const MethodCase& c : cases) {
        CardRecord card = Card(c.name, c.ioBase);
        // A new string for each row keeps the reason of a refused row from showing up in an
        // accepted one.
        CString reason;
        BOOL valid = CheckConnectionMethod(c.oldName, &card, c.isNew, c.type, reason);
        // EXPECT lets the remaining rows run after a mismatch, and the row's text tells which one
        // failed.
        EXPECT_EQ(c.reason == nullptr, valid != FALSE) << c.what;
        EXPECT_STREQ(c.reason ? c.reason : "", static_cast<LPCSTR>(reason)) << c.what;
    }
}

TEST_F(ConfigChecks, ANinthVondraCardIsRefusedOnlyWhenEightAreThere)
{
    // Slots 1 to 6 join the seeded card in slot 0, making seven, so one more card must still be
    // accepted.
    for (int slot = 1; slot < 7; ++slot)
        ASSERT_TRUE(GantrellTestStore::AddCard(seeded.vondra, slot, ("Twin" + std::to_string(slot)).c_str()));
    CardRecord card = Card("Eighth");
    CString reason;
    EXPECT_TRUE(CheckConnectionMethod(nullptr, &card, TRUE, 1, reason)) << static_cast<LPCSTR>(reason);

    // The test fills the last slot itself; with slots 0 to 7 taken, the same check must now
    // refuse.
    ASSERT_TRUE(GantrellTestStore::AddCard(seeded.vondra, 7, "Twin7"));
    card = Card("Ninth");
    EXPECT_FALSE(CheckConnectionMethod(nullptr, &card, TRUE, 1, reason));
    EXPECT_STREQ(kTooMany, reason);
}

TEST_F(ConfigChecks, ShownReasonNamesTheMethodOrTheDevice)
{
    CardRecord card = Card("a:b");
    CString reason;
    ASSERT_FALSE(CheckConnectionMethod(nullptr, &card, TRUE, 3, reason));
    BoxWatcher boxes({IDOK, IDOK});
    // The flag picks the wording, TRUE for a method and FALSE for a device; the reason follows
    // unchanged on a new line.
    ShowConfigError(reason, TRUE);
    ShowConfigError(reason, FALSE);
    const auto& seen = boxes.Seen();
    ASSERT_EQ(2u, seen.size());
    EXPECT_EQ("Unable to modify this connection method for the following reason:\nColons are not allowed in names",
              seen[0].text);
    EXPECT_EQ("Unable to modify this device for the following reason:\nColons are not allowed in names",
              seen[1].text);
}

struct DeviceCase {
    const char* what;
    const char* oldName;
    const char* name;
    // For twinax this holds card and station in one number, card * 7 + station: 3 is station 3 on
    // card 0, and 10 is station 3 on card 1.
    int hostLinkId;
    const char* host;
    int driverIndex;   // 0 Vondra, 1 TN5250, 2 SNA Server, 3 PC router
    BOOL isNew;
    const char* reason;
};

TEST_F(ConfigChecks, DeviceRules)
{
    // Twinax: "Station3" on card 0 at address 3; SNA Server knows AS400A.
    ASSERT_TRUE(GantrellTestStore::AddCard(seeded.vondra, 1, "Vondra1"));
    ASSERT_NE(0u, GantrellTestStore::AddDevice(seeded.vondra, 0, "Station3", 3));
    ASSERT_NE(0u, GantrellTestStore::AddDevice(seeded.tn5250, 0, "Telnet0", 0));
    // The SavedFile must exist before the next statement truncates the file, or there would be no
    // earlier content left to keep.
    SavedFile nodeFile("QELSNAS.INI");
    // The stream is a temporary, so it is closed and flushed at the end of this statement, before
    // CheckDevice needs the node list.
    std::ofstream(nodeFile.Path(), std::ios::trunc)
        << "[General]\r\nNumRemoteNodes=1\r\n[Connection0]\r\nRemoteLU=AS400A\r\n";

    // The order must match the driverIndex numbers used in the rows.
    const uint32_t drivers[] = {seeded.vondra, seeded.tn5250, seeded.sna, seeded.router};
    // Device names clash across drivers, but station addresses clash only on the same card. An
    // empty host is refused for TN5250 yet accepted for SNA Server, where it means the default
    // system. System names are compared with case, so "as400a" does not match AS400A, and a
    // trailing blank in an address is not trimmed.
    const DeviceCase cases[] = {
        {"colon", nullptr, "dev:1", 4, nullptr, 0, TRUE, kColon},
        {"empty name", nullptr, "", 4, nullptr, 0, TRUE, kNoName},
        {"name taken on another driver", nullptr, "Telnet0", 4, nullptr, 0, TRUE, kNotUnique},
        {"station 3 twice on card 0", nullptr, "Another3", 3, nullptr, 0, TRUE, kHostIdTaken},
        {"station 3 on card 1", nullptr, "Card1At3", 1 * 7 + 3, nullptr, 0, TRUE, nullptr},
        {"the device itself unchanged", "Station3", "Station3", 3, nullptr, 0, FALSE, nullptr},
        {"TN5250 without address", nullptr, "Telnet1", 1, "", 1, TRUE, kNoAddress},
        {"TN5250 address with a blank", nullptr, "Telnet1", 1, "10.1.1.1 ", 1, TRUE, kBadAddress},
        {"TN5250 address", nullptr, "Telnet1", 1, "10.1.1.1", 1, TRUE, nullptr},
        {"SNA system not in the node file", nullptr, "Appc1", 1, "AS400B", 2, TRUE, kUnknownSystem},
        {"SNA system in lower case", nullptr, "Appc1", 1, "as400a", 2, TRUE, kUnknownSystem},
        {"SNA system in the node file", nullptr, "Appc1", 1, "AS400A", 2, TRUE, nullptr},
        {"SNA default system", nullptr, "Appc1", 1, "", 2, TRUE, nullptr},
        {"PC router system is not looked up", nullptr, "Router1", 1, "ANYSYS", 3, TRUE, nullptr},
    };
    for (const DeviceCase& c : cases) {
        // Dividing by 7 recovers the card from the host link ID: 10 / 7 is card 1, while 3 / 7 is
        // card 0.
        DeviceRecord record = Device(c.name, c.hostLinkId, c.hostLinkId / 7);
        CString reason;
        BOOL valid = CheckDevice(c.oldName, &record, c.host, drivers[c.driverIndex], c.isNew, reason);
        EXPECT_EQ(c.reason == nullptr, valid != FALSE) << c.what;
        EXPECT_STREQ(c.reason ? c.reason : "", static_cast<LPCSTR>(reason)) << c.what;
    }
}

}  // namespace
