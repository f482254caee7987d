// The scan-code tables as the programs load them from their resources: the
// rows every table shares, and agreement with the demo host's decoding.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "KscnPages.h"
#include "platform/gantrell/ScanCodeDecoder.h"

namespace {

// A table is 329 rows of six bytes, 1974 in all; any other size, or a missing resource, gives an
// empty vector, which the tests reject before indexing.
std::vector<uint8_t> LoadKscnUsa()
{
    HRSRC found = FindResourceA(nullptr, "KSCN_USA", "KSCN");
    if (!found || SizeofResource(nullptr, found) != 1974)
        return {};
    auto data = static_cast<const uint8_t*>(LockResource(LoadResource(nullptr, found)));
    return std::vector<uint8_t>(data, data + 1974);
}

// Returns a row without its zero padding, so expected rows can be written short: 00 D7 11 00 00 00
// becomes 00 D7 11. The first byte stays even when it is zero, so an empty row compares as a
// single 00. The row must lie within the table.
std::vector<uint8_t> Row(const std::vector<uint8_t>& table, int row)
{
    std::vector<uint8_t> r(table.begin() + row * 6, table.begin() + row * 6 + 6);
    while (r.size() > 1 && r.back() == 0)
        r.pop_back();
    return r;
}

}  // namespace

TEST(KscnTable, DocumentedRows)
{
    std::vector<uint8_t> t = LoadKscnUsa();
    ASSERT_EQ(t.size(), 1974u);
    struct Case { int row; std::vector<uint8_t> bytes; };
    // The first byte of a row is a flag and up to five scan codes follow. The row number is the
    // character code, or 0x100 and above for a host key. '[' uses all five places: shift released,
    // 0x6F and 0x3E for hex entry, then the keys for B and A.
    const Case cases[] = {
        {'a', {0x00, 0xD7, 0x11}},          {'A', {0x00, 0x57, 0x11}},
        {1, {0x00, 0xD7, 0x6F, 0x11}},      {'[', {0x00, 0xD7, 0x6F, 0x3E, 0x05, 0x11}},
        {0x127, {0x12, 0xD7, 0x68}},        {0x10B, {0x12, 0xD7, 0x6F, 0x31}},
        {0x117, {0x12, 0x57, 0x6F, 0x31}},  {0x129, {0x11, 0xD7, 0x7E}},
        {0x12B, {0x11, 0x57, 0x7C}},        {0x137, {0x11, 0xD7, 0x7C}},
        {0x12A, {0x13, 0xD7, 0x7D}},        {0x135, {0x02, 0x57, 0x71}},
        {0x136, {0x02, 0x57, 0x70}},        {0x123, {0x00, 0xD7, 0x73}},
        {0x13B, {0x00, 0x57, 0x73}},        {0x141, {0x10, 0xD7, 0x6F, 0x20}},
        {0x142, {0x10, 0xD7, 0x6F, 0x2D}},  {0x143, {0x00, 0xD7}},
        {0x144, {0x00, 0x57}},              {0x145, {0x00, 0x70}},
        {0x146, {0x00, 0x71}},              {0x147, {0x00, 0x72}},
        {0x148, {0x00, 0x73}},              {0, {0x00}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Row(t, c.row), c.bytes) << "row 0x" << std::hex << c.row;

    // Flags: 0x12 on Cmd 1-24, Enter, Print, Test Request; 0x10 on the field keys.
    for (int row = 0x10B; row <= 0x122; ++row)
        EXPECT_EQ(t[row * 6], 0x12) << std::hex << row;
    for (int row : {0x127, 0x12C, 0x13D})
        EXPECT_EQ(t[row * 6], 0x12) << std::hex << row;
    for (int row : {0x12D, 0x12E, 0x12F, 0x130, 0x131, 0x133, 0x138, 0x13E, 0x13F, 0x140})
        EXPECT_EQ(t[row * 6], 0x10) << std::hex << row;
    for (int row : {0x100, 0x10A, 0x123, 0x124, 0x125, 0x126, 0x128, 0x132, 0x134, 0x139, 0x13A, 0x13C})
        EXPECT_EQ(t[row * 6], 0x00) << std::hex << row;
}

TEST(KscnTable, EveryKeyIsTypedAndDecodedAlike)
{
    std::vector<uint8_t> t = LoadKscnUsa();
    ASSERT_EQ(t.size(), 1974u);
    // Every printable ASCII character and every named host key has scan codes.
    for (int row = 0x20; row < 0x7F; ++row)
        EXPECT_NE(t[row * 6 + 1], 0) << "character 0x" << std::hex << row;
    // The check covers the host-key rows up to the table's last, 0x148; the message adds 0x1000 to
    // the row number.
    for (int row = 0x100; row <= 0x148; ++row)
        EXPECT_NE(t[row * 6 + 1], 0) << "host key 0x" << std::hex << (row + 0x1000);

    // What the table sends, the host reads back as the same key.
    ScanCodeDecoder decoder(t);
    // The decoder carries its shift state from one row to the next. Rows such as 'a', with D7
    // before 11, set the state they need themselves.
    for (int row = 0x20; row <= 0x140; ++row) {
        if (!t[row * 6 + 1] || row == 0x13E || (row >= 0x100 && row <= 0x10A))
            continue;   // no key, Hex alone, keypad keys (they type digits)
        DecodedKey key;
        // Stops at the first zero or after five codes. Prefix codes give no key yet, so each
        // result replaces the one before, and only the key completed by the last code is compared
        // with the row.
        for (int i = 1; i <= 5 && t[row * 6 + i]; ++i)
            key = decoder.Feed(t[row * 6 + i]);
        EXPECT_NE(key.kind, DecodedKey::Invalid) << std::hex << row;
        EXPECT_EQ(key.row, row) << std::hex << row;
    }
}

namespace {

std::vector<uint8_t> LoadKscn(const char* name)
{
    HRSRC found = FindResourceA(nullptr, name, "KSCN");
    if (!found || SizeofResource(nullptr, found) != 1974)
        return {};
    auto data = static_cast<const uint8_t*>(LockResource(LoadResource(nullptr, found)));
    return std::vector<uint8_t>(data, data + 1974);
}

// The host-key rows in which a keyboard departs from the US table.
std::vector<uint8_t> ExpectedHostKeyRow(const std::string& table, int row, const std::vector<uint8_t>& usa)
{
    // For these keyboards row 0x10A must send 0x09 in place of the US code.
    const bool keypadComma = table == "KSCN_ITN" || table == "KSCN_MN_ITN" || table == "KSCN_SPA" ||
                             table == "KSCN_SPA3" || table == "KSCN_MN_SPA" || table == "KSCN_MN_SPA3" ||
                             table == "KSCN_FRN_BELGIAN";
    if (row == 0x10A && keypadComma)
        return {0x00, 0xD7, 0x09};
    // This one table has two more codes after the usual 0x71; the others must match the US row.
    if (row == 0x146 && table == "KSCN_MN_FRN3")
        return {0x00, 0x71, 0xFE, 0x4D};
    return Row(usa, row);
}

}  // namespace

TEST(KscnTable, EveryKeyboardSharesTheHostKeyRows)
{
    std::vector<uint8_t> usa = LoadKscnUsa();
    ASSERT_EQ(usa.size(), 1974u);
    // Pins the number of keyboards: adding or dropping a page means changing this figure too, so
    // none can leave the comparison unnoticed.
    ASSERT_EQ(sizeof kKscnPages / sizeof kKscnPages[0], 26u);
    for (const KscnPage& page : kKscnPages) {
        std::vector<uint8_t> t = LoadKscn(page.Kscn);
        ASSERT_EQ(t.size(), 1974u) << page.Kscn;
        EXPECT_EQ(Row(t, 0), std::vector<uint8_t>{0x00}) << page.Kscn;
        // 329 is the row count, 1974 / 6, so the last row compared is 0x148. Character rows are
        // left out because only the host-key rows are expected to agree.
        for (int row = 0x100; row < 329; ++row)
            EXPECT_EQ(Row(t, row), ExpectedHostKeyRow(page.Kscn, row, usa)) << page.Kscn << " row 0x" << std::hex << row;
    }
}
