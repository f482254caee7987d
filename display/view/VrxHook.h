// The session's file-transfer hook: on only while connected with the
// session's VRX flag set.
#pragma once
#include <cstdint>

#include "display/view/SessionLink.h"

class VrxHook {
public:
    explicit VrxHook(SessionLink& link) : m_link(link) {}

    // Connected: the hook goes on when the flag is set.
    void OnConnected(GantrellDevice device, bool flag, const std::uint8_t* hostToDisplay);
    // The settings changed: the hook follows the flag.
    void OnSettingsChanged(GantrellDevice device, bool flag, const std::uint8_t* hostToDisplay);
    // Disconnecting: the hook goes off first.
    void OnDisconnected(GantrellDevice device);

    bool Enabled() const { return m_enabled; }
    // A transfer runs: the view then leaves its scroll position alone.
    bool Busy(GantrellDevice device) const { return m_enabled && device && m_link.IsVrxBusy(device); }

private:
    SessionLink& m_link;
    bool m_enabled = false;
};
