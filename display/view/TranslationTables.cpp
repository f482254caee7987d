/*
 * Chooses a session's tables by host character set and keyboard model and copies them out of the
 * module's resources. Load has to succeed before the accessors return anything but null;
 * BuildDisplayTable then derives the display table from the DSXL copy.
 */
#include "display/view/TranslationTables.h"

#include <cstring>

#include "common/TraceClient.h"

namespace {

// Copies exactly `size` bytes of a resource; false when it is missing,
// cannot be loaded or locked, or is shorter.
bool CopyResource(HMODULE module, const char* name, const char* type, std::uint8_t* out, DWORD size)
{
    HRSRC found = FindResourceA(module, name, type);
    // A longer resource is accepted, and only its first `size` bytes are used.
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

BOOL TranslationTables::Load(const DeviceRecord& record, HMODULE module)
{
    // Cleared first, so a failure further down leaves the accessors returning null even if the
    // DSXL table was already overwritten.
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
    // This discards an earlier OEM conversion, so an OEM font needs BuildDisplayTable again after
    // each Load.
    m_display = m_dsxl;
    m_loaded = true;
    return TRUE;
}

void TranslationTables::BuildDisplayTable(bool oemFont)
{
    // Starts from DSXL each time, because converting the display table in place would convert it
    // twice on a second call.
    m_display = m_dsxl;
    if (oemFont)
        CharToOemBuffA(reinterpret_cast<const char*>(m_dsxl.data()), reinterpret_cast<char*>(m_display.data()),
                       DsxlTableSize);
}
