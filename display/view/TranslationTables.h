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
#include "resources/tables/TableChoice.h"

constexpr int DsxlTableSize = 256;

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
