// Keeps the planes in step with the host screen: reads the session server's
// status block and, by what it reports, the whole screen (compared with the
// planes so that only what changed is repainted) or a partial update.
#pragma once
#include <cstdint>

#include "platform/gantrell/GantrellRecords.h"
#include "display/view/ScreenOutput.h"
#include "display/view/ScreenPlanes.h"
#include "display/view/SessionLink.h"

class HostRefresh {
public:
    HostRefresh(SessionLink& link, ScreenPlanes& planes, ScreenOutput& output)
        : m_link(link), m_planes(planes), m_output(output)
    {
    }

    void SetDevice(GantrellDevice device) { m_device = device; }
    GantrellDevice Device() const { return m_device; }

    // At connect: the status block, the provisional geometry of the model
    // and, when the host is there, a whole-screen read on the first refresh.
    void Begin(std::uint8_t modelId);
    // At disconnect: every saved value back to zero.
    void Reset();

    // Refills the status block (its result is not checked: a link error
    // shows as the previous state).
    void ReadStatus();

    // 0 without a device or planes, else 1.
    int RefreshScreen(bool full);

    SessionStatus& Status() { return m_status; }
    const SessionStatus& Status() const { return m_status; }

    int SavedSystemAvailable = 0;
    int SavedIndicators = 0;
    std::uint16_t SavedCursorOffset = 0;
    std::uint8_t ScreenFormatSeen = 0;

private:
    int ReadWholeScreen(bool full);
    int ApplyPartialUpdate();

    SessionLink& m_link;
    ScreenPlanes& m_planes;
    ScreenOutput& m_output;
    GantrellDevice m_device = 0;
    SessionStatus m_status = {};
    // A read failed: the planes kept the old screen and the next refresh
    // reads the whole screen again.
    bool m_readPending = false;
};
