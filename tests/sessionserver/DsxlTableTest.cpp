// The DSXL display translation tables as the build makes them, and the rule
// that picks a device's tables.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/gantrell/HostCodePage.h"
#include "platform/gantrell/TableChoice.h"

namespace {

// Copies one table resource out of the running executable, since a null module handle means the
// program itself. A missing resource or one that is not exactly 256 bytes gives an empty vector,
// so callers must check the size before they index by host byte.
std::vector<uint8_t> Dsxl(const char* name)
{
    HRSRC found = FindResourceA(nullptr, name, "DSXL");
    HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
    const uint8_t* data = loaded ? static_cast<const uint8_t*>(LockResource(loaded)) : nullptr;
    // The order matters: the null test comes first, so SizeofResource runs only with a found
    // resource, and the size test guards the fixed 256-byte copy below.
    if (!data || SizeofResource(nullptr, found) != 256)
        return {};
    return std::vector<uint8_t>(data, data + 256);
}

const char* const kResources[] = {
    "DSXL_USA", "DSXL_DAN", "DSXL_DUT", "DSXL_ENG", "DSXL_FCF", "DSXL_FIN", "DSXL_FRN", "DSXL_FRN_SWISS",
    "DSXL_GER", "DSXL_GER_SWISS", "DSXL_ITN", "DSXL_MULTINATIONAL", "DSXL_NOR", "DSXL_POR", "DSXL_SPA", "DSXL_SWE",
};

}  // namespace

TEST(DsxlTables, SixteenResourcesOfThirteenTablesWithTheCommonRows)
{
    // Whole tables are the set's keys, so equal tables collapse into one entry. Sixteen names less
    // the three equal pairs checked at the end give 13, which also means that no other two tables
    // are alike.
    std::set<std::vector<uint8_t>> distinct;
    for (const char* name : kResources) {
        std::vector<uint8_t> t = Dsxl(name);
        ASSERT_EQ(t.size(), 256u) << name;
        distinct.insert(t);
        for (int b = 0; b < 0x20; ++b)
            EXPECT_EQ(t[b], 0x7F) << name << " " << b;
        // These 32 host bytes map straight down by 0x20: 0x20 gives 0x00, 0x25 gives 0x05 and 0x3F
        // gives 0x1F.
        for (int b = 0x20; b < 0x40; ++b)
            EXPECT_EQ(t[b], b - 0x20) << name << " " << b;
        EXPECT_EQ(t[0x40], 0x20) << name;
        EXPECT_EQ(t[0x41], 0x20) << name;
        EXPECT_EQ(t[0xC1], 'A') << name;         // code page 500 where nothing differs
        EXPECT_EQ(t[0xF9], '9') << name;
        EXPECT_EQ(t[0xFF], 0x20) << name;        // never the control of code page 500
    }
    EXPECT_EQ(distinct.size(), 13u);
    EXPECT_EQ(Dsxl("DSXL_USA"), Dsxl("DSXL_DUT"));
    EXPECT_EQ(Dsxl("DSXL_DAN"), Dsxl("DSXL_NOR"));
    EXPECT_EQ(Dsxl("DSXL_FIN"), Dsxl("DSXL_SWE"));
}

TEST(DsxlTables, NationalPositions)
{
    // The host byte is the index into the table and ansi the Windows character expected there; for
    // DSXL_USA, entry 0x4A must hold 0xA2, the cent sign.
    struct Case { const char* table; uint8_t host; uint8_t ansi; };
    const Case cases[] = {
        {"DSXL_USA", 0x4A, 0xA2}, {"DSXL_USA", 0xBA, 0x5B}, {"DSXL_USA", 0xB4, 0x83},
        {"DSXL_ENG", 0x5B, 0xA3}, {"DSXL_ENG", 0xA1, 0xAF}, {"DSXL_DAN", 0x7B, 0xC6},
        {"DSXL_FIN", 0xE0, 0xC9}, {"DSXL_FCF", 0xE0, 0xB8}, {"DSXL_FRN", 0x7C, 0xE0},
        {"DSXL_FRN", 0xA0, 0x60}, {"DSXL_GER", 0x4A, 0xC4}, {"DSXL_GER", 0xA1, 0xDF},
        {"DSXL_GER_SWISS", 0xEA, 0xB3}, {"DSXL_GER_SWISS", 0xFA, 0xB2},
        // Positions a table does not list keep code page 500: 0xEA superscript
        // two, 0xA0 micro sign, 0xB4 copyright sign.
        {"DSXL_FRN", 0xEA, 0xB2}, {"DSXL_GER", 0xEA, 0xB2}, {"DSXL_FRN_SWISS", 0xA0, 0xB5},
        {"DSXL_ITN", 0xDD, 0x60}, {"DSXL_POR", 0xEF, 0x40}, {"DSXL_SPA", 0xB3, 0x95},
        {"DSXL_MULTINATIONAL", 0x4A, 0x5B}, {"DSXL_MULTINATIONAL", 0xB4, 0xA9},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> t = Dsxl(c.table);
        // An empty vector must end the test here, because the next line indexes it without a
        // bounds check.
        ASSERT_EQ(t.size(), 256u) << c.table;
        EXPECT_EQ(t[c.host], c.ansi) << c.table << std::hex << " " << int(c.host);
    }
}

TEST(DsxlTables, DeviceTablesByCharacterSetModelAndCountry)
{
    DeviceTables german = TablesForDevice(8, 0x50);
    EXPECT_STREQ(german.dsxl, "DSXL_GER");
    EXPECT_STREQ(german.kscn, "KSCN_GER");
    // Character set 4 alone does not settle the keyboard table: with 0x50 it is KSCN_ENG3, with
    // 0x02 KSCN_ENG.
    DeviceTables english = TablesForDevice(4, 0x50);      // 3197-C: the terminal table
    EXPECT_STREQ(english.kscn, "KSCN_ENG3");
    EXPECT_STREQ(TablesForDevice(4, 0x02).kscn, "KSCN_ENG");
    EXPECT_STREQ(TablesForDevice(140, 0x02).kscn, "KSCN_MN_SPA");
    EXPECT_STREQ(TablesForDevice(204, 0x02).dsxl, "DSXL_MULTINATIONAL");
    TableNames unlisted;
    // A character set number with no entry of its own falls back to the US names.
    ChooseTableNames(unlisted, 77);
    EXPECT_STREQ(unlisted.Dsxl, "DSXL_USA");

    // No known set on the device: the country setting decides.
    struct Case { int country; const char* language; uint8_t set; };
    // Language matters where a country has several: 41 gives set 16 for "deu" but 15 for "fra".
    // The unlisted country 999 ends at set 1.
    const Case cases[] = {
        {41, "deu", 16}, {41, "fra", 15}, {2, "frc", 5}, {2, "enu", 4}, {49, "deu", 8}, {1, "enu", 1},
        {358, "fin", 6}, {999, "enu", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HostCharSetFromCountry(c.country, c.language), c.set) << c.country << " " << c.language;
    // This machine's setting, US English, for a device without a known set.
    EXPECT_EQ(TablesForDevice(0, 0x02).hostCharSet, HostCharSetFromCountry());
}

TEST(DsxlTables, CodePageInverse)
{
    HostCodePage german;
    ASSERT_TRUE(HostCodePage::Load("DSXL_GER", german));
    // The reverse of the table: DSXL_GER holds 0xC4 at 0x4A, so 0xC4 must lead back to 0x4A.
    EXPECT_EQ(german.ToHost(0xC4), 0x4A);        // Ä
    EXPECT_EQ(german.ToHost('['), 0x63);
    // Host bytes 0x40, 0x41 and 0xFF all display as a space, so the inverse has to settle on one
    // of them, and that is 0x40.
    EXPECT_EQ(german.ToHost(' '), 0x40);
    EXPECT_EQ(german.ToAnsi(0xD0), 0xFC);        // ü
    HostCodePage none;
    EXPECT_FALSE(HostCodePage::Load("DSXL_NOWHERE", none));
    EXPECT_EQ(UsaCodePage().ToHost(0xA2), 0x4A); // ¢
}
