/*
 * Compares the freshly read status with the values saved on earlier ticks and acts on the
 * differences. Each saved value is updated only after its change has been handled, so a change is
 * handled once. Macro and key steps come last and so run after the refresh.
 */
#include "display/view/ViewTick.h"

#include "display/view/ViewIndicators.h"

void ViewTick::OnTick(bool blinkDue, const SessionConfig& config)
{
    const GantrellDevice device = m_refresh.Device();
    if (!device)
        return;
    m_refresh.ReadStatus();
    SessionStatus& status = m_refresh.Status();

    bool indicatorsDone = false;
    const bool cursorMoved = status.CursorOffset != m_refresh.SavedCursorOffset;
    if (status.UpdateKind != 0 || cursorMoved) {
        m_refresh.RefreshScreen(false);
        if (cursorMoved) {
            // During a file transfer the scroll position stays put, but the cursor offset is still
            // saved.
            if (!m_vrx.Busy(device))
                m_host.ScrollToCursor();
            m_refresh.SavedCursorOffset = status.CursorOffset;
            m_host.UpdateIndicators();
            indicatorsDone = true;
        }
    }

    if (status.Indicators != m_refresh.SavedIndicators) {
        if (!indicatorsDone)
            m_host.UpdateIndicators();
        // XOR isolates a flipped bit: 0x80 to 0x82 gives 0x02, so the host is told it went on.
        // Changes in other bits yield 0.
        const int changed = (status.Indicators ^ m_refresh.SavedIndicators) & IndicatorBit::InputInhibited;
        if (changed)
            m_host.InputInhibitedChanged((status.Indicators & IndicatorBit::InputInhibited) != 0);
        m_refresh.SavedIndicators = status.Indicators;
    }

    if (status.Alarm)
        m_alarm.Sound(config);
    m_alarm.Tick(config);

    m_host.StepAidWait();

    if (status.SystemAvailable != m_refresh.SavedSystemAvailable) {
        m_refresh.RefreshScreen(false);
        m_refresh.SavedSystemAvailable = status.SystemAvailable;
        m_host.UpdateIndicators();
    }

    if (blinkDue && m_planes.BlinkCellsPresent())
        m_host.BlinkCells();

    m_host.StepMacro();
    m_host.PumpKeys();
}
