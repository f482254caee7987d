// The view's share of the 50 ms tick: status, refresh, cursor, indicators,
// alarm, blinking, then the key path's own steps.
#pragma once

#include "common/SessionConfig.h"
#include "display/view/HostAlarm.h"
#include "display/view/HostRefresh.h"
#include "display/view/VrxHook.h"

// What the tick asks of the view around it.
class TickHost {
public:
    virtual ~TickHost() = default;
    virtual void ScrollToCursor() = 0;
    virtual void UpdateIndicators() = 0;
    virtual void BlinkCells() = 0;
    // The host's input-inhibited bit changed (the key path's AID wait).
    virtual void InputInhibitedChanged(bool on) = 0;
    // The key path's per-tick steps: the AID wait, a playing macro, the
    // key queue.
    virtual void StepAidWait() = 0;
    virtual void StepMacro() = 0;
    virtual void PumpKeys() = 0;
};

class ViewTick {
public:
    ViewTick(HostRefresh& refresh, HostAlarm& alarm, VrxHook& vrx, const ScreenPlanes& planes, TickHost& host)
        : m_refresh(refresh), m_alarm(alarm), m_vrx(vrx), m_planes(planes), m_host(host)
    {
    }

    // blinkDue: the document's blink interval elapsed on this tick.
    void OnTick(bool blinkDue, const SessionConfig& config);

private:
    HostRefresh& m_refresh;
    HostAlarm& m_alarm;
    VrxHook& m_vrx;
    const ScreenPlanes& m_planes;
    TickHost& m_host;
};
