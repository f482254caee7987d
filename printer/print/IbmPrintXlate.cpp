// The session's PRXL translation table: which one a host character set (or
// the Windows country) chooses, and loading it from the resources.
#include "printer/print/IbmPrint.h"

#include <cstring>

#include "common/ResourceMessageBox.h"
#include "common/ResourceString.h"
#include "common/TraceClient.h"
#include "platform/framework/CUserException.h"
#include "resources/brimoran/BrimoranIds.h"

namespace {

constexpr size_t kXlateTableSize = 256;

// Shared by the whole process and all zero until SetXlateTable first succeeds; each later load
// overwrites it.
std::array<uint8_t, 256> g_dumpDisplayTable{};

}  // namespace

const std::array<uint8_t, 256>& DumpDisplayTable() {
    return g_dumpDisplayTable;
}

bool IsKnownHostCharSet(int v) {
    return (v >= 1 && v <= 16) || (v >= 129 && v <= 144) || v == 204;
}

const char* XlateTableName(int v) {
    switch (v) {
    case 2: return "PRXL_DAN";
    case 3: return "PRXL_DUT";
    case 4: return "PRXL_ENG";
    case 5: return "PRXL_FCF";
    case 6: return "PRXL_FIN";
    case 7: return "PRXL_FRN";
    case 8: return "PRXL_GER";
    case 9: return "PRXL_ITN";
    case 10: return "PRXL_NOR";
    case 11: return "PRXL_POR";
    case 12: return "PRXL_SPA";
    case 13: return "PRXL_SWE";
    case 15: return "PRXL_FRN_SWISS";
    case 16: return "PRXL_GER_SWISS";
    case 14:
    case 129:
    case 130:
    case 204: return "PRXL_MULTINATIONAL";
    // Never returns null: 1, 131 and unknown values all get the USA table.
    default: return v >= 132 && v <= 144 ? "PRXL_MULTINATIONAL" : "PRXL_USA";
    }
}

// Returns a number in the numbering XlateTableName takes. Some countries have two tables, and
// there the language setting chooses, compared without regard to case.
int XlateTableFromCountry() {
    char language[4] = {};
    GetPrivateProfileStringA("intl", "sLanguage", "enu", language, sizeof language, "WIN.INI");
    switch (GetPrivateProfileIntA("intl", "iCountry", 1, "WIN.INI")) {
    case 2: return lstrcmpiA(language, "frc") == 0 ? 5 : 4;
    case 31: return 3;
    case 32: return 14;
    case 33: return 7;
    case 34: return 12;
    case 39: return 9;
    case 41: return lstrcmpiA(language, "deu") == 0 ? 16 : 15;
    case 44: return 4;
    case 45: return 2;
    case 46: return 13;
    case 47: return 10;
    case 49: return 8;
    case 351: return 11;
    case 358: return 6;
    default: return 1;
    }
}

// Both pointers are cleared first, so a failed load leaves no table rather than the previous one.
// A character set of 0 asks for no table and returns without an error; the dump display table then
// keeps its contents.
void IBMPRINT::SetXlateTable(int hostCharSet) {
    xlateResource = nullptr;
    xlateTable = nullptr;
    if (hostCharSet == 0) return;
    HINSTANCE module = GetResourceModule();
    const char* name = XlateTableName(hostCharSet);
    HRSRC found = FindResourceA(module, name, "PRXL");
    // The size test comes first because the loop below reads all 256 entries.
    HGLOBAL loaded = found && SizeofResource(module, found) >= kXlateTableSize
                         ? LoadResource(module, found)
                         : nullptr;
    const void* locked = loaded ? LockResource(loaded) : nullptr;
    if (!locked) {
        TracePrintf("SetXlateTable: %s not loaded", name);
        ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_NO_TRANSLATION_TABLE);
        AfxThrowUserException();
    }
    xlateResource = loaded;
    // Points into the module's resource and copies nothing, so the table is valid only while that
    // module stays loaded.
    xlateTable = static_cast<const uint8_t*>(locked);
    // Only visible ASCII is shown as itself in a dump: 0x41 appears as A, while a blank (0x20)
    // appears as a dot.
    for (size_t b = 0; b < kXlateTableSize; ++b)
        g_dumpDisplayTable[b] = xlateTable[b] >= 0x21 && xlateTable[b] <= 0x7E ? xlateTable[b] : '.';
}
