/*
 * Draws one report line on the device context, working out position and tab stops afresh from the
 * font selected at that moment.
 */
#include "config/report/PrinterReportSink.h"

const int CPrinterReportSink::TabStopEms[TabStopCount] = {30, 35, 40, 42, 45, 50, 55, 60,
                                                          65, 70, 75, 80, 85, 90, 95};

BOOL CPrinterReportSink::WriteLine(int lineCounter, int indent, const CString& text)
{
    TEXTMETRICA metrics = {};
    // A blank line draws nothing; its gap comes from the counter, which the caller has already
    // advanced.
    if (text.IsEmpty() || !m_dc || !GetTextMetricsA(m_dc, &metrics))
        return FALSE;
    SIZE em = {};
    GetTextExtentPoint32A(m_dc, "M", 1, &em);
    int stops[TabStopCount];
    for (int i = 0; i < TabStopCount; ++i)
        stops[i] = TabStopEms[i] * em.cx;
    SetBkColor(m_dc, GetSysColor(COLOR_WINDOW));
    SetTextColor(m_dc, GetSysColor(COLOR_WINDOWTEXT));
    const int x = indent * metrics.tmMaxCharWidth + metrics.tmAveCharWidth;
    const int y = lineCounter * metrics.tmHeight;
    TabbedTextOutA(m_dc, x, y, text, text.GetLength(), TabStopCount, stops, 0);
    return TRUE;
}
