// Which tables a device gets: the country rules, the table-name rows and the
// trace of the choice.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "TraceSink.h"
#include "display/view/TranslationTables.h"

// Checks how a device ends up with its translation tables. A host character set comes from the
// device record or, when that value is not a known set, from the country; the set selects the
// table names, and the model decides between the two KSCN variants. Load then fetches the named
// resources from a module and prepares the display table, tracing its choices on the way. The
// loading tests pass the running program as the module, so the test program itself must carry the
// table resources.
TEST(HostCharSetFromCountry, FollowsTheCountryAndLanguage)
{
    // Language matters for some countries only: 41 gives 16 for German and 15 for the others
    // listed, and 2 gives 5 for "frc" but 4 for "enu". Country 0 with no language falls back to 1.
    const struct {
        int country;
        const char* language;
        BYTE set;
    } cases[] = {
        {41, "deu", 16}, {41, "fra", 15}, {41, "enu", 15}, {2, "frc", 5},  {2, "enu", 4},
        {1, "enu", 1},   {31, "nld", 3},  {32, "fra", 14}, {33, "fra", 7}, {34, "esp", 12},
        {39, "ita", 9},  {44, "eng", 4},  {45, "dan", 2},  {46, "sve", 13}, {47, "nor", 10},
        {49, "deu", 8},  {351, "ptg", 11}, {358, "fin", 6}, {81, "jpn", 1}, {0, "", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HostCharSetFromCountry(c.country, c.language), c.set) << c.country << " " << c.language;
}

TEST(ChooseTableNames, RowsOfTheTableAndTheUsaDefault)
{
    // Sets 204 and 4 have a KSCN3 table of their own; the other rows repeat the KSCN5 name. Sets 0
    // and 77 get the USA names.
    const struct {
        BYTE set;
        const char* dsxl;
        const char* kscn5;
        const char* kscn3;
    } cases[] = {
        {14, "DSXL_MULTINATIONAL", "KSCN_FRN_BELGIAN", "KSCN_FRN_BELGIAN"},
        {131, "DSXL_USA", "KSCN_USA", "KSCN_USA"},
        {204, "DSXL_MULTINATIONAL", "KSCN_MN_SPA", "KSCN_MN_SPA3"},
        {4, "DSXL_ENG", "KSCN_ENG", "KSCN_ENG3"},
        {16, "DSXL_GER_SWISS", "KSCN_GER_SWISS", "KSCN_GER_SWISS"},
        {77, "DSXL_USA", "KSCN_USA", "KSCN_USA"},
        {0, "DSXL_USA", "KSCN_USA", "KSCN_USA"},
    };
    for (const auto& c : cases) {
        // Starting from null pointers on each pass means a name left unset fails the comparison
        // instead of matching a leftover from the row before.
        TableNames names = {};
        ChooseTableNames(names, c.set);
        EXPECT_STREQ(names.Dsxl, c.dsxl) << int(c.set);
        EXPECT_STREQ(names.Kscn5, c.kscn5) << int(c.set);
        EXPECT_STREQ(names.Kscn3, c.kscn3) << int(c.set);
    }
}

TEST(TranslationTables, TracesTheChoiceForA3197CWithTheUkSet)
{
    // The sink is created before Load so that it is in place when the lines are written.
    TraceSink trace(TraceSourceDisplay);
    DeviceRecord record = {};
    record.ModelId = 0x50;
    record.EmulatorCharSet = 4;
    TranslationTables tables;
    ASSERT_TRUE(tables.Load(record, GetModuleHandleA(nullptr)));
    EXPECT_TRUE(trace.Has("Host Char Set 4\n"));
    EXPECT_TRUE(trace.Has("UseKSCN3 TRUE\n"));
    // All three names are traced, including the KSCN5 one, although this model uses KSCN3.
    EXPECT_TRUE(trace.Has("DSXL: DSXL_ENG, KSCN5: KSCN_ENG, KSCN3: KSCN_ENG3\n"));
}

TEST(TranslationTables, AMissingResourceLoadsNothing)
{
    DeviceRecord record = {};
    record.ModelId = 0x11;
    record.EmulatorCharSet = 1;
    TranslationTables tables;
    // A module that carries no tables.
    EXPECT_FALSE(tables.Load(record, GetModuleHandleA("kernel32.dll")));
    EXPECT_FALSE(tables.Loaded());
    EXPECT_EQ(tables.Display(), nullptr);
}

TEST(TranslationTables, UnknownSetsAndModels)
{
    EXPECT_TRUE(IsKnownHostCharSet(1));
    EXPECT_TRUE(IsKnownHostCharSet(144));
    EXPECT_TRUE(IsKnownHostCharSet(204));
    EXPECT_FALSE(IsKnownHostCharSet(0));
    EXPECT_FALSE(IsKnownHostCharSet(17));
    EXPECT_FALSE(IsKnownHostCharSet(145));
    for (uint8_t model : {0x01, 0x10, 0x20, 0x24, 0x50})
        EXPECT_TRUE(UsesKscn3(model)) << int(model);
    for (uint8_t model : {0x00, 0x11, 0x51, 0xC2})
        EXPECT_FALSE(UsesKscn3(model)) << int(model);
}

TEST(TranslationTables, LoadsTheChosenTablesAndTheirOemForm)
{
    DeviceRecord record = {};
    record.ModelId = 0x11;
    record.EmulatorCharSet = 8;  // German, the 5250 keyboard
    TranslationTables tables;
    ASSERT_TRUE(tables.Load(record, GetModuleHandleA(nullptr)));
    // EBCDIC 0xC0 is a-umlaut in the German set, and 0xE4 is the same letter in the Windows ANSI
    // set.
    EXPECT_EQ(tables.Dsxl()[0xC0], 0xE4);
    EXPECT_EQ(tables.Display()[0xC0], 0xE4);
    // Model 0x11 does not use KSCN3, so the loaded table must match the plain KSCN_GER resource
    // byte for byte.
    HRSRC kscn = FindResourceA(nullptr, "KSCN_GER", "KSCN");
    ASSERT_NE(kscn, nullptr);
    EXPECT_EQ(std::memcmp(tables.Kscn()->data(), LockResource(LoadResource(nullptr, kscn)), KscnTableSize), 0);

    // An OEM screen font shows the same characters in its own set.
    tables.BuildDisplayTable(true);
    char oem = 0;
    const char ansi = static_cast<char>(0xE4);
    // The expected value is converted at run time because the OEM code page depends on the
    // machine.
    CharToOemBuffA(&ansi, &oem, 1);
    EXPECT_EQ(tables.Display()[0xC0], static_cast<uint8_t>(oem));
    tables.BuildDisplayTable(false);
    // Switching back must give the ANSI value again, so the table has to be rebuilt from the
    // loaded one and not from its converted form.
    EXPECT_EQ(tables.Display()[0xC0], 0xE4);
}

TEST(TranslationTables, AnUnknownSetFollowsTheCountry)
{
    TraceSink trace(TraceSourceDisplay);
    DeviceRecord record = {};
    record.ModelId = 0x11;
    record.EmulatorCharSet = 0;
    TranslationTables tables;
    ASSERT_TRUE(tables.Load(record, GetModuleHandleA(nullptr)));
    char line[32];
    // The set is traced in hexadecimal, so 16 would appear as 10. The expected number comes from
    // the machine's own country, which keeps the test independent of its settings.
    std::snprintf(line, sizeof line, "Host Char Set %X\n", HostCharSetFromCountry());
    EXPECT_TRUE(trace.Has(line));
    EXPECT_TRUE(trace.Has("UseKSCN3 FALSE\n"));
}
