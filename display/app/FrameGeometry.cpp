/*
 * Reads the system's metrics and computes the first window rectangle from them. The computation
 * takes the metrics as a parameter, so it can be followed with plain numbers.
 */
#include "display/app/FrameGeometry.h"

#include "common/DriverLookups.h"

#include <algorithm>

FrameMetrics CurrentFrameMetrics()
{
    FrameMetrics m;
    m.CxBorder = GetSystemMetrics(SM_CXBORDER);
    m.CxEdge = GetSystemMetrics(SM_CXEDGE);
    m.CyBorder = GetSystemMetrics(SM_CYBORDER);
    m.CyEdge = GetSystemMetrics(SM_CYEDGE);
    m.CyCaption = GetSystemMetrics(SM_CYCAPTION);
    m.CyMenu = GetSystemMetrics(SM_CYMENU);
    m.ScreenWidth = GetSystemMetrics(SM_CXSCREEN);
    m.ScreenHeight = GetSystemMetrics(SM_CYSCREEN);
    m.Windows95 = PlatformId() == VER_PLATFORM_WIN32_WINDOWS;
    return m;
}

RECT InitialFrameRect(int cellHeight, int cellWidth, const FrameMetrics& m)
{
    // With a cell 16 high and 8 wide, borders of 1, edges of 2 and caption and menu of 19, this
    // gives 704 (680 + 2 + 6 + 16) by 498 (416 + 19 + 2 + 19 + 12 + 30).
    int width = 85 * cellWidth + 2 * m.CxBorder + 2 * (m.CxBorder + m.CxEdge) + 16;
    int height = 26 * cellHeight + m.CyCaption + 2 * m.CyBorder + m.CyMenu + 4 * (m.CyBorder + m.CyEdge) + 30;
    if (m.Windows95) {
        width += m.CxEdge;
        height += m.CyEdge;
    }
    // A caption's height stays free each way. On a 1024 x 768 screen the area is 1005 x 749, and
    // the 704 x 498 window starts at 150, 125.
    const int areaWidth = m.ScreenWidth - m.CyCaption;
    const int areaHeight = m.ScreenHeight - m.CyCaption;
    width = std::min(width, areaWidth);
    height = std::min(height, areaHeight);
    const int x = std::max(0, areaWidth / 2 - width / 2);
    const int y = std::max(0, areaHeight / 2 - height / 2);
    return RECT{x, y, x + width, y + height};
}
