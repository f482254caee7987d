// The key path's test doubles: the US scan-code table the program carries,
// and a session server that records the scan codes it takes.
#pragma once
#include <windows.h>
#include <algorithm>
#include <cstdint>
#include <vector>
#include "display/keyboard/HostKeyPath.h"

using Codes = std::vector<std::uint8_t>;

inline const KscnTable& UsaTable()
{
    static KscnTable table = [] {
        KscnTable t{};
        HRSRC found = FindResourceA(nullptr, "KSCN_USA", "KSCN");
        if (found && SizeofResource(nullptr, found) == KscnTableSize) {
            auto data = static_cast<const std::uint8_t*>(LockResource(LoadResource(nullptr, found)));
            std::copy(data, data + KscnTableSize, t.begin());
        }
        return t;
    }();
    return table;
}

class RecordingServer : public KeySessionServer {
public:
    bool HasDevice() const override { return device; }
    std::int32_t SendScanCode(std::uint8_t code) override
    {
        if (refuseAll)
            return 1;
        sent.push_back(code);
        return 0;
    }
    std::uint8_t Indicators() override { return indicators; }

    bool device = true;
    bool refuseAll = false;
    std::uint8_t indicators = 0;
    Codes sent;
};
