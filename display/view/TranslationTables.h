// The translation tables of a session: host byte -> ANSI display character
// (DSXL), the display table the text plane is built with (DSXL, or DSXL in
// the OEM set for an OEM screen font), and the host scan-code table (KSCN).
// All of them come from the program's own resources, chosen by the device's
// host character set.
#pragma once
#include <windows.h>

#include <array>
#include <cstdint>

#include "platform/gantrell/GantrellRecords.h"
#include "display/keyboard/HostKeyPath.h"

constexpr int DsxlTableSize = 256;

struct TableNames {
    const char* Dsxl;
    const char* Kscn5;
    const char* Kscn3;
};

// The three resource names of a host character set; unlisted sets get the
// U.S.A. tables.
void ChooseTableNames(TableNames& out, BYTE hostCharSet);

// The host character set a PC's country settings suggest, from WIN.INI
// [intl] iCountry and sLanguage.
BYTE HostCharSetFromCountry(int country, const char* language);
BYTE HostCharSetFromCountry();

// The host character sets the tables exist for: 1-16, 129-144 and 204.
bool IsKnownHostCharSet(int hostCharSet);
// Terminal models that take the KSCN3 scan codes.
bool UsesKscn3(std::uint8_t modelId);

class TranslationTables {
public:
    // Chooses and copies the tables for the device from `module`'s DSXL and
    // KSCN resources, tracing the choice. False when a resource is missing;
    // the tables are then not loaded.
    BOOL Load(const DeviceRecord& record, HMODULE module);
    void Free() { m_loaded = false; }
    bool Loaded() const { return m_loaded; }

    // The display table: the DSXL table as it is, or converted to the OEM
    // character set for an OEM screen font. Rebuilt whenever the font is.
    void BuildDisplayTable(bool oemFont);

    const std::uint8_t* Dsxl() const { return m_loaded ? m_dsxl.data() : nullptr; }
    const std::uint8_t* Display() const { return m_loaded ? m_display.data() : nullptr; }
    const KscnTable* Kscn() const { return m_loaded ? &m_kscn : nullptr; }

private:
    std::array<std::uint8_t, DsxlTableSize> m_dsxl{};
    std::array<std::uint8_t, DsxlTableSize> m_display{};
    KscnTable m_kscn{};
    bool m_loaded = false;
};
