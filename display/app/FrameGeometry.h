#pragma once
// Where a new main window goes and how large it is: room for 85 x 26
// character cells plus caption, menu, borders, bars and status line,
// limited to the screen and centred on it.
#include <windows.h>

struct FrameMetrics {
    int CxBorder;   // SM_CXBORDER
    int CxEdge;     // SM_CXEDGE
    int CyBorder;   // SM_CYBORDER
    int CyEdge;     // SM_CYEDGE
    int CyCaption;  // SM_CYCAPTION
    int CyMenu;     // SM_CYMENU
    int ScreenWidth;
    int ScreenHeight;
    BOOL Windows95;  // one more edge each way
};

// The system's metrics now.
FrameMetrics CurrentFrameMetrics();

// cellHeight x cellWidth is the screen font's character cell.
RECT InitialFrameRect(int cellHeight, int cellWidth, const FrameMetrics& metrics);
