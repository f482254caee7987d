/*
 * Looks up the three table names of a host character set, and derives a character set from a
 * country code, by linear search in two constant tables. The version without arguments reads the
 * user's settings and hands them to the two-argument one, whose result is a valid key for
 * ChooseTableNames. Both lookups fall back to character set 1, and neither reports that it did.
 * Nothing here keeps state.
 */
#include "resources/tables/TableChoice.h"

#include <windows.h>

namespace {

struct TableRow {
    int hostCharSet;
    TableNames names;
};

// Row 1 must stay first, since ChooseTableNames uses it as the fallback. The Kscn3 name differs
// from Kscn5 only in rows 4, 7, 12, 132, 135, 140 and 204.
const TableRow kTableRows[] = {
    {1, {"DSXL_USA", "KSCN_USA", "KSCN_USA"}},
    {2, {"DSXL_DAN", "KSCN_DAN", "KSCN_DAN"}},
    {3, {"DSXL_DUT", "KSCN_DUT", "KSCN_DUT"}},
    {4, {"DSXL_ENG", "KSCN_ENG", "KSCN_ENG3"}},
    {5, {"DSXL_FCF", "KSCN_FCF", "KSCN_FCF"}},
    {6, {"DSXL_FIN", "KSCN_FIN", "KSCN_FIN"}},
    {7, {"DSXL_FRN", "KSCN_FRN", "KSCN_FRN3"}},
    {8, {"DSXL_GER", "KSCN_GER", "KSCN_GER"}},
    {9, {"DSXL_ITN", "KSCN_ITN", "KSCN_ITN"}},
    {10, {"DSXL_NOR", "KSCN_NOR", "KSCN_NOR"}},
    {11, {"DSXL_POR", "KSCN_POR", "KSCN_POR"}},
    {12, {"DSXL_SPA", "KSCN_SPA", "KSCN_SPA3"}},
    {13, {"DSXL_SWE", "KSCN_SWE", "KSCN_SWE"}},
    {14, {"DSXL_MULTINATIONAL", "KSCN_FRN_BELGIAN", "KSCN_FRN_BELGIAN"}},
    {15, {"DSXL_FRN_SWISS", "KSCN_FRN_SWISS", "KSCN_FRN_SWISS"}},
    {16, {"DSXL_GER_SWISS", "KSCN_GER_SWISS", "KSCN_GER_SWISS"}},
    {129, {"DSXL_MULTINATIONAL", "KSCN_MN_USA", "KSCN_MN_USA"}},
    {130, {"DSXL_MULTINATIONAL", "KSCN_DAN", "KSCN_DAN"}},
    {131, {"DSXL_USA", "KSCN_USA", "KSCN_USA"}},
    {132, {"DSXL_MULTINATIONAL", "KSCN_ENG", "KSCN_ENG3"}},
    {133, {"DSXL_MULTINATIONAL", "KSCN_FCF", "KSCN_FCF"}},
    {134, {"DSXL_MULTINATIONAL", "KSCN_FIN", "KSCN_FIN"}},
    {135, {"DSXL_MULTINATIONAL", "KSCN_MN_FRN", "KSCN_MN_FRN3"}},
    {136, {"DSXL_MULTINATIONAL", "KSCN_MN_GER", "KSCN_MN_GER"}},
    {137, {"DSXL_MULTINATIONAL", "KSCN_MN_ITN", "KSCN_MN_ITN"}},
    {138, {"DSXL_MULTINATIONAL", "KSCN_NOR", "KSCN_NOR"}},
    {139, {"DSXL_MULTINATIONAL", "KSCN_POR", "KSCN_POR"}},
    {140, {"DSXL_MULTINATIONAL", "KSCN_MN_SPA", "KSCN_MN_SPA3"}},
    {141, {"DSXL_MULTINATIONAL", "KSCN_SWE", "KSCN_SWE"}},
    {142, {"DSXL_MULTINATIONAL", "KSCN_FRN_BELGIAN", "KSCN_FRN_BELGIAN"}},
    {143, {"DSXL_MULTINATIONAL", "KSCN_FRN_SWISS", "KSCN_FRN_SWISS"}},
    {144, {"DSXL_MULTINATIONAL", "KSCN_GER_SWISS", "KSCN_GER_SWISS"}},
    {204, {"DSXL_MULTINATIONAL", "KSCN_MN_SPA", "KSCN_MN_SPA3"}},
};

struct CountryRow {
    int country;   // 0 ends the table
    std::uint8_t hostCharSet;
};

// Countries 2 and 41 are absent because their language decides. The closing row only stops the
// loop; its 1 is never read.
const CountryRow kCountries[] = {
    {31, 3}, {32, 14}, {33, 7}, {34, 12}, {39, 9}, {44, 4}, {45, 2},
    {46, 13}, {47, 10}, {49, 8}, {351, 11}, {358, 6}, {0, 1},
};

}  // namespace

void ChooseTableNames(TableNames& out, std::uint8_t hostCharSet)
{
    // Filled in before the search, so an unlisted number such as 17 still leaves three usable
    // names.
    out = kTableRows[0].names;
    for (const TableRow& row : kTableRows) {
        if (row.hostCharSet == hostCharSet) {
            out = row.names;
            return;
        }
    }
}

std::uint8_t HostCharSetFromCountry(int country, const char* language)
{
    // Null is accepted for the language; lstrcmpiA below then still gets a real string.
    const char* lang = language ? language : "";
    // Country 2 with "frc" in either case gives 5, with another language 4.
    if (country == 2)
        return lstrcmpiA(lang, "frc") == 0 ? 5 : 4;
    if (country == 41)
        return lstrcmpiA(lang, "deu") == 0 ? 16 : 15;
    for (const CountryRow* row = kCountries; row->country; ++row)
        if (row->country == country)
            return row->hostCharSet;
    return 1;
}

std::uint8_t HostCharSetFromCountry()
{
    // Room for a three-letter code and its terminator; GetProfileStringA cuts a longer entry to
    // fit. With both entries missing, "enu" and country 1 lead to character set 1.
    char language[4] = {};
    GetProfileStringA("intl", "sLanguage", "enu", language, sizeof language);
    return HostCharSetFromCountry(static_cast<int>(GetProfileIntA("intl", "iCountry", 1)), language);
}

bool IsKnownHostCharSet(int hostCharSet)
{
    // These ranges repeat the numbers in kTableRows, so a row added there needs a change here too.
    return (hostCharSet >= 1 && hostCharSet <= 16) || (hostCharSet >= 129 && hostCharSet <= 144) ||
           hostCharSet == 204;
}

bool UsesKscn3(std::uint8_t modelId)
{
    // "3477-FC", "3196", "3180-2", "3197-D", "3197-C"
    return modelId == 0x01 || modelId == 0x10 || modelId == 0x20 || modelId == 0x24 || modelId == 0x50;
}
