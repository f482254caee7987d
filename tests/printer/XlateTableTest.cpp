// The PRXL tables: which one a host character set or the Windows country
// chooses, their fixed points, and a missing table.
#include <gtest/gtest.h>

#include <string>

#include "../commonui/BoxWatcher.h"
#include "PrintEngineRig.h"
#include "common/ResourceString.h"
#include "platform/framework/CUserException.h"

namespace {

// Returns the table inside the test program's own image, or null if it is missing or not exactly
// 256 bytes, one for each host byte. The memory belongs to the module and is not freed. Tests
// compare this pointer with the engine's, so they check that the engine uses the very same
// resource and not an equal copy.
const uint8_t* Resource(const char* name) {
    HRSRC found = FindResourceA(GetModuleHandleA(nullptr), name, "PRXL");
    if (!found || SizeofResource(GetModuleHandleA(nullptr), found) != 256) return nullptr;
    return static_cast<const uint8_t*>(LockResource(LoadResource(GetModuleHandleA(nullptr), found)));
}

// Sets WIN.INI [intl] for one test and puts the old values back.
class CountrySetting {
public:
    // Both old values are read before either is overwritten. A key that does not exist reads as an
    // empty string, which the destructor relies on.
    CountrySetting(const char* country, const char* language) {
        GetProfileStringA("intl", "iCountry", "", oldCountry_, sizeof oldCountry_);
        GetProfileStringA("intl", "sLanguage", "", oldLanguage_, sizeof oldLanguage_);
        WriteProfileStringA("intl", "iCountry", country);
        WriteProfileStringA("intl", "sLanguage", language);
    }
    ~CountrySetting() {
        // Writing a null value deletes the key, so a setting that was absent before the test is
        // absent again and not left behind empty.
        WriteProfileStringA("intl", "iCountry", oldCountry_[0] ? oldCountry_ : nullptr);
        WriteProfileStringA("intl", "sLanguage", oldLanguage_[0] ? oldLanguage_ : nullptr);
    }

private:
    // Room for 15 characters and the terminator.
    char oldCountry_[16] = {};
    char oldLanguage_[16] = {};
};

const char* const kAllTables[] = {
    "PRXL_USA", "PRXL_DAN", "PRXL_DUT", "PRXL_ENG", "PRXL_FCF", "PRXL_FIN", "PRXL_FRN",
    "PRXL_FRN_BELGIAN", "PRXL_FRN_SWISS", "PRXL_GER", "PRXL_GER_SWISS", "PRXL_ITN",
    "PRXL_MULTINATIONAL", "PRXL_NOR", "PRXL_POR", "PRXL_SPA", "PRXL_SWE", "PRXL_MN_DAN",
    "PRXL_MN_ENG", "PRXL_MN_FCF", "PRXL_MN_FIN", "PRXL_MN_FRN", "PRXL_MN_FRN_BELGIAN",
    "PRXL_MN_FRN_SWISS", "PRXL_MN_GER", "PRXL_MN_GER_SWISS", "PRXL_MN_ITN", "PRXL_MN_NOR",
    "PRXL_MN_POR", "PRXL_MN_SPA", "PRXL_MN_SPA1", "PRXL_MN_SWE", "PRXL_MN_USA"};

}  // namespace

// Host bytes below 0x40 are controls and must map to 0, and 0x40, the EBCDIC blank, to an ASCII
// space. The assertion on the pointer ends the test before a missing table could be read.
TEST(PrxlTables, AllThirtyThreeHaveTheFixedPoints) {
    for (const char* name : kAllTables) {
        const uint8_t* t = Resource(name);
        ASSERT_NE(t, nullptr) << name;
        for (int b = 0; b < 0x40; ++b) EXPECT_EQ(t[b], 0) << name << " " << b;
        EXPECT_EQ(t[0x40], 0x20) << name;
    }
    // Position 0x4A varies by country: the same host byte gives 0xA2 in one table and 0xC4 in the
    // other.
    EXPECT_EQ(Resource("PRXL_USA")[0x4A], 0xA2);  // cent sign
    EXPECT_EQ(Resource("PRXL_GER")[0x4A], 0xC4);  // A umlaut
    EXPECT_EQ(Resource("PRXL_USA")[0xC1], 'A');
    EXPECT_EQ(Resource("PRXL_USA")[0xFF], 0);     // no graphic
}

struct CharSetCase {
    int hostCharSet;
    const char* table;
};

class PrxlChoice : public ::testing::TestWithParam<CharSetCase> {};

TEST_P(PrxlChoice, HostCharSetLoadsItsTable) {
    EngineRig rig;
    rig.p->SetXlateTable(GetParam().hostCharSet);
    EXPECT_STREQ(XlateTableName(GetParam().hostCharSet), GetParam().table);
    // An address comparison: the engine must point at the resource itself.
    EXPECT_EQ(rig.p->xlateTable, Resource(GetParam().table));
    EXPECT_EQ(DumpDisplayTable()[0xC1], 'A');
    // The dump table shows a dot for the blank, where the print table has a space.
    EXPECT_EQ(DumpDisplayTable()[0x40], '.');
}

// Several numbers may share a table: 131 and 1 both give PRXL_USA, 14 and 204 both
// PRXL_MULTINATIONAL.
INSTANTIATE_TEST_SUITE_P(Values, PrxlChoice,
                         ::testing::Values(CharSetCase{2, "PRXL_DAN"}, CharSetCase{14, "PRXL_MULTINATIONAL"},
                                           CharSetCase{131, "PRXL_USA"}, CharSetCase{1, "PRXL_USA"},
                                           CharSetCase{16, "PRXL_GER_SWISS"},
                                           CharSetCase{204, "PRXL_MULTINATIONAL"}));

struct CountryCase {
    const char* country;
    const char* language;
    const char* table;
};

class PrxlCountry : public ::testing::TestWithParam<CountryCase> {};

TEST_P(PrxlCountry, UnknownHostCharSetTakesTheWindowsCountry) {
    // Must come before the rig, whose engine picks its table during construction. It is also
    // destroyed after the rig, so the old settings return last.
    CountrySetting setting(GetParam().country, GetParam().language);
    EXPECT_STREQ(XlateTableName(XlateTableFromCountry()), GetParam().table);
    // The playback device has no host character set: its table is the country's.
    EngineRig rig;
    EXPECT_EQ(rig.p->xlateTable, Resource(GetParam().table));
}

// Country 41 needs the language to decide: deu gives the Swiss German table, fra the Swiss French
// one. Country 999 ends at PRXL_USA.
INSTANTIATE_TEST_SUITE_P(Values, PrxlCountry,
                         ::testing::Values(CountryCase{"41", "deu", "PRXL_GER_SWISS"},
                                           CountryCase{"41", "fra", "PRXL_FRN_SWISS"},
                                           CountryCase{"999", "enu", "PRXL_USA"},
                                           CountryCase{"2", "frc", "PRXL_FCF"}));

TEST(PrxlTables, MissingTableIsReportedAndConstructionThrows) {
    HINSTANCE saved = GetResourceModule();
    // kernel32.dll carries no PRXL tables, so the engine's lookup fails while the tables in the
    // test program stay untouched.
    SetResourceModule(GetModuleHandleA("kernel32.dll"));
    // Has to exist before the engine is built, because the message box comes up inside the
    // constructor and needs its OK.
    BoxWatcher boxes({IDOK});
    TestClock clock;
    PrintEngineServices services;
    services.clock = &clock;
    // A working GDI layer leaves the missing table as the reason for the exception.
    services.makeGdi = [](IBMPRINT&, const char*) { return std::unique_ptr<GdiOutput>(new RecordingGdi); };
    bool thrown = false;
    try {
        IBMPRINT p(kPlaybackDevice, nullptr, services);
    } catch (CUserException&) {
        thrown = true;
    }
    // Put back before the checks, since a failing ASSERT returns at once and would leave later
    // tests with the wrong module.
    SetResourceModule(saved);
    EXPECT_TRUE(thrown);
    const std::vector<SeenBox>& seen = boxes.Seen();
    // Guards the access to the first box below.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Unable to load language translation table.");
}

TEST(PrintEngine, PrinterLayerFailureThrowsTheUserException) {
    TestClock clock;
    PrintEngineServices services;
    services.clock = &clock;
    // The factory returns an empty pointer, which the constructor must turn into the exception.
    services.makeGdi = [](IBMPRINT&, const char*) { return std::unique_ptr<GdiOutput>(); };
    EXPECT_THROW(IBMPRINT(kPlaybackDevice, nullptr, services), CUserException);
}
