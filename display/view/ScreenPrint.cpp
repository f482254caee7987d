/*
 * Draws printouts on a printer DC. PrintScreen writes the text plane row by row in the font
 * already selected and hands the underlines to PrintUnderlines, which takes its spans from
 * UnderlineRuns. PrintPage puts a header, rules and footer around a body callback, moving the
 * window origin so that the same body can be drawn for every page and the clip shows only the
 * right part. The remaining functions prepare the font description, date and footer text.
 */
#include "display/view/ScreenPrint.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "display/view/AttributeValue.h"
#include "display/view/ScreenPlanes.h"
#include "platform/framework/CPrintInfo.h"
#include "platform/win32/Handles.h"

namespace ScreenPrint {

// Both ends are inclusive: underscores in cells 2 to 4 and 7 give {2, 4} and {7, 7}. The scan
// covers one row, so a field wrapping onto the next row yields a run in each.
std::vector<UnderlineRun> UnderlineRuns(const std::uint8_t* attributes, int columns)
{
    std::vector<UnderlineRun> runs;
    for (int c = 0; c < columns;) {
        if (!AttributeValue::IsUnderscore(attributes[c])) {
            ++c;
            continue;
        }
        const int first = c;
        while (c < columns && AttributeValue::IsUnderscore(attributes[c]))
            ++c;
        runs.push_back({first, c - 1});
    }
    return runs;
}

void PrintScreen(CDC* dc, const ScreenPlanes& planes)
{
    const HDC hdc = dc->GetSafeHdc();
    TEXTMETRICA tm;
    if (!planes.Ready() || !GetTextMetricsA(hdc, &tm))
        return;
    const int lineHeight = tm.tmHeight + tm.tmExternalLeading;
    const int columns = planes.Columns();
    const char* text = reinterpret_cast<const char*>(planes.Text());
    for (int r = 0; r < planes.Rows(); ++r)
        TextOutA(hdc, 0, tm.tmExternalLeading + r * lineHeight, text + r * columns, columns);
    // TMPF_FIXED_PITCH set means variable pitch.
    if (!(tm.tmPitchAndFamily & TMPF_FIXED_PITCH))
        PrintUnderlines(dc, planes, tm.tmAveCharWidth, lineHeight, tm.tmAscent / 12);
}

void PrintUnderlines(CDC* dc, const ScreenPlanes& planes, int charWidth, int lineHeight, int penWidth)
{
    const HDC hdc = dc->GetSafeHdc();
    PenHandle pen(CreatePen(PS_SOLID, penWidth, GetTextColor(hdc)));
    SelectedObject selected(hdc, pen.Get());
    const int columns = planes.Columns();
    for (int r = 0; r < planes.Rows(); ++r) {
        // GDI centres a wide pen on its coordinates, so the line is raised by half the pen to stay
        // inside its row: height 50 and pen 3 put row 0's line at 48, covering 47 to 49.
        const int y = (r + 1) * lineHeight - penWidth / 2 - 1;
        for (const UnderlineRun& run : UnderlineRuns(planes.Attributes() + r * columns, columns)) {
            MoveToEx(hdc, run.first * charWidth, y, nullptr);
            // LineTo leaves out its end point, so the line is aimed at the left edge of the cell
            // after the run.
            LineTo(hdc, (run.last + 1) * charWidth, y);
        }
    }
}

LOGFONTA PrintFontSpec(const LOGFONTA* screenFont, const char* defaultFace, HDC printer)
{
    LOGFONTA lf = {};
    if (screenFont)
        lf = *screenFont;
    else if (defaultFace)
        lstrcpynA(lf.lfFaceName, defaultFace, LF_FACESIZE);
    // Replaces the screen font's own height, whereas its width is kept and only scaled. From 96 to
    // 600 dots per inch, height 12 becomes 75; a width of 0 stays 0 and leaves the choice to GDI.
    lf.lfHeight = PrintFontHeight;
    CClientDC screen(HWND(nullptr));
    const int screenY = GetDeviceCaps(screen.GetSafeHdc(), LOGPIXELSY);
    const int screenX = GetDeviceCaps(screen.GetSafeHdc(), LOGPIXELSX);
    // MulDiv returns -1 for a zero divisor, so without a screen resolution the unscaled value is
    // kept.
    if (screenY > 0)
        lf.lfHeight = MulDiv(lf.lfHeight, GetDeviceCaps(printer, LOGPIXELSY), screenY);
    if (screenX > 0)
        lf.lfWidth = MulDiv(lf.lfWidth, GetDeviceCaps(printer, LOGPIXELSX), screenX);
    return lf;
}

CString PrintedDate()
{
    char text[128] = {};
    const std::time_t now = std::time(nullptr);
    // If the time cannot be converted, the buffer stays zeroed and the date is an empty string.
    if (const std::tm* local = std::localtime(&now))
        std::strftime(text, sizeof text, "%#c", local);
    return CString(text);
}

CString ReportFooter(int page, int lastPage, const CString& header2)
{
    char text[64];
    std::snprintf(text, sizeof text, "Page: %d of %d ", page, lastPage);
    return CString(text) + header2;
}

void PrintPage(CDC* dc, CPrintInfo* info, const PageFrame& frame, const std::function<void(CDC*)>& body)
{
    const HDC hdc = dc->GetSafeHdc();
    const int h = frame.lineHeight;
    const int n = frame.linesPerPage;
    const int right = info->m_rectDraw.right;
    SetBkMode(hdc, TRANSPARENT);
    TextOutA(hdc, 0, 0, frame.header, frame.header.GetLength());
    MoveToEx(hdc, 0, h, nullptr);
    LineTo(hdc, right, h);

    info->m_rectDraw.top = 2 * h;
    // Origin and clip change only between here and RestoreDC; otherwise the footer would be
    // shifted and clipped like the body.
    const int saved = SaveDC(hdc);
    // Body line i of page p lands at 2h + (i - (p - 1) n) h; nothing outside
    // the page's n lines shows.
    const int shift = static_cast<int>(info->m_nCurPage - 1) * n * h;
    POINT origin;
    GetWindowOrgEx(hdc, &origin);
    SetWindowOrgEx(hdc, origin.x, origin.y - 2 * h + shift, nullptr);
    POINT clip[2] = {{0, shift}, {right, shift + n * h}};
    // Clip regions are in device units, so the corners are converted, and only after the origin
    // has moved, since the conversion depends on it.
    LPtoDP(hdc, clip, 2);
    RegionHandle region(CreateRectRgn(clip[0].x, clip[0].y, clip[1].x, clip[1].y));
    SelectClipRgn(hdc, region.Get());
    body(dc);
    RestoreDC(hdc, saved);

    // The body ends at line n + 2; the rule follows at n + 4.5 and the footer at n + 5 line
    // heights.
    const int y = h * (n + 4);
    MoveToEx(hdc, 0, y + h / 2, nullptr);
    LineTo(hdc, right, y + h / 2);
    TextOutA(hdc, 0, y + h, frame.footer, frame.footer.GetLength());
}

}  // namespace ScreenPrint
