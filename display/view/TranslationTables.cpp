#include "display/view/TranslationTables.h"

#include <cstring>

#include "common/TraceClient.h"

namespace {

struct TableRow {
    int hostCharSet;
    TableNames names;
};

constexpr TableRow kTableRows[] = {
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

// Copies exactly `size` bytes of a resource; false when it is missing,
// cannot be loaded or locked, or is shorter.
bool CopyResource(HMODULE module, const char* name, const char* type, std::uint8_t* out, DWORD size)
{
    HRSRC found = FindResourceA(module, name, type);
    if (!found || SizeofResource(module, found) < size)
        return false;
    HGLOBAL loaded = LoadResource(module, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        return false;
    std::memcpy(out, data, size);
    return true;
}

}  // namespace

void ChooseTableNames(TableNames& out, BYTE hostCharSet)
{
    out = kTableRows[0].names;
    for (const TableRow& row : kTableRows) {
        if (row.hostCharSet == hostCharSet) {
            out = row.names;
            return;
        }
    }
}

bool IsKnownHostCharSet(int hostCharSet)
{
    return (hostCharSet >= 1 && hostCharSet <= 16) || (hostCharSet >= 129 && hostCharSet <= 144) ||
           hostCharSet == 204;
}

bool UsesKscn3(std::uint8_t modelId)
{
    // "3477-FC", "3196", "3180-2", "3197-D", "3197-C"
    return modelId == 0x01 || modelId == 0x10 || modelId == 0x20 || modelId == 0x24 || modelId == 0x50;
}

BYTE HostCharSetFromCountry(int country, const char* language)
{
    const bool french = language && std::strcmp(language, "frc") == 0;
    const bool german = language && std::strcmp(language, "deu") == 0;
    switch (country) {
    case 2:
        return french ? 5 : 4;
    case 31:
        return 3;
    case 32:
        return 14;
    case 33:
        return 7;
    case 34:
        return 12;
    case 39:
        return 9;
    case 41:
        return german ? 16 : 15;
    case 44:
        return 4;
    case 45:
        return 2;
    case 46:
        return 13;
    case 47:
        return 10;
    case 49:
        return 8;
    case 351:
        return 11;
    case 358:
        return 6;
    default:
        return 1;
    }
}

BYTE HostCharSetFromCountry()
{
    const int country = static_cast<int>(GetProfileIntA("intl", "iCountry", 1));
    char language[4] = {};
    GetProfileStringA("intl", "sLanguage", "enu", language, sizeof(language));
    return HostCharSetFromCountry(country, language);
}

BOOL TranslationTables::Load(const DeviceRecord& record, HMODULE module)
{
    m_loaded = false;
    int hostCharSet = record.EmulatorCharSet;
    if (!IsKnownHostCharSet(hostCharSet))
        hostCharSet = HostCharSetFromCountry();
    TracePrintf("Host Char Set %X\n", hostCharSet);
    const bool kscn3 = UsesKscn3(record.ModelId);
    TracePrintf("UseKSCN3 %s\n", kscn3 ? "TRUE" : "FALSE");

    TableNames names;
    ChooseTableNames(names, static_cast<BYTE>(hostCharSet));
    TracePrintf("DSXL: %s, KSCN5: %s, KSCN3: %s\n", names.Dsxl, names.Kscn5, names.Kscn3);

    if (!CopyResource(module, names.Dsxl, "DSXL", m_dsxl.data(), DsxlTableSize))
        return FALSE;
    if (!CopyResource(module, kscn3 ? names.Kscn3 : names.Kscn5, "KSCN", m_kscn.data(), KscnTableSize))
        return FALSE;
    m_display = m_dsxl;
    m_loaded = true;
    return TRUE;
}

void TranslationTables::BuildDisplayTable(bool oemFont)
{
    m_display = m_dsxl;
    if (oemFont)
        CharToOemBuffA(reinterpret_cast<const char*>(m_dsxl.data()), reinterpret_cast<char*>(m_display.data()),
                       DsxlTableSize);
}
