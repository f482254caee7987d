/*
 * Keeps m_enabled in step with the enable and disable calls made on the link, so neither is
 * repeated needlessly when settings change.
 */
#include "display/view/VrxHook.h"

void VrxHook::OnConnected(GantrellDevice device, bool flag, const std::uint8_t* hostToDisplay)
{
    // A new connection starts with the hook off, whatever the last one left.
    m_enabled = false;
    if (device && flag && hostToDisplay) {
        m_link.EnableVrx(device, hostToDisplay);
        m_enabled = true;
    }
}

void VrxHook::OnSettingsChanged(GantrellDevice device, bool flag, const std::uint8_t* hostToDisplay)
{
    if (!device)
        return;
    if (flag && !m_enabled && hostToDisplay) {
        m_link.EnableVrx(device, hostToDisplay);
        m_enabled = true;
    } else if (!flag && m_enabled) {
        m_link.DisableVrx(device);
        m_enabled = false;
    }
}

void VrxHook::OnDisconnected(GantrellDevice device)
{
    if (m_enabled && device)
        m_link.DisableVrx(device);
    // Cleared even without a device, when no disable call can be made.
    m_enabled = false;
}
