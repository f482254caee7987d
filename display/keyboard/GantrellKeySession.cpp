#include "display/keyboard/GantrellKeySession.h"

std::int32_t GantrellKeySession::SendScanCode(std::uint8_t code)
{
    return GantrellSendScanCode(device_, code);
}

std::uint8_t GantrellKeySession::Indicators()
{
    // A failed call reads as no indicator on, as the status block does.
    std::uint8_t indicators = 0;
    if (GantrellGetIndicators(device_, &indicators) != 0)
        return 0;
    return indicators;
}
