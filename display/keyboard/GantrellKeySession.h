// The key path's session server: the device of a connected session.
#pragma once
#include "platform/gantrell/Gantrell.h"
#include "display/keyboard/HostKeyPath.h"

class GantrellKeySession : public KeySessionServer {
public:
    // 0 while no session is connected.
    void SetDevice(GantrellDevice device) { device_ = device; }
    GantrellDevice Device() const { return device_; }

    bool HasDevice() const override { return device_ != 0; }
    std::int32_t SendScanCode(std::uint8_t code) override;
    std::uint8_t Indicators() override;

private:
    GantrellDevice device_ = 0;
};
