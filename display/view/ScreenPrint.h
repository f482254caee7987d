// The drawing of the view's printouts: the host screen's rows with their
// underlines, and the page frame (header, rules, footer) around a body that
// shows one page's share of the lines.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/framework/CDC.h"
#include "platform/framework/CString.h"

class CPrintInfo;
class ScreenPlanes;

namespace ScreenPrint {

// String id of the word before the print date.
constexpr UINT PrintedWord = 6177;  // "Printed:"
// The first header line of a screen printout.
constexpr const char* ScreenHeader = "AS/400 Host Screen";
// The print font's height before it is scaled to the printer.
constexpr LONG PrintFontHeight = 12;

// Cells [first, last] of one row that carry an underline: the underscore bit
// set and the field not non-display.
struct UnderlineRun {
    int first;
    int last;
};
std::vector<UnderlineRun> UnderlineRuns(const std::uint8_t* attributes, int columns);

// Every row of the text plane, one line of the DC's font each; the
// underlines too when the font is fixed-pitch (a proportional font's cells
// do not line up with the attribute plane's).
void PrintScreen(CDC* dc, const ScreenPlanes& planes);
void PrintUnderlines(CDC* dc, const ScreenPlanes& planes, int charWidth, int lineHeight, int penWidth);

// The print font: the screen font (or, without one, the default face) at
// height 12, height and width scaled by the printer's over the screen's
// dots per inch.
LOGFONTA PrintFontSpec(const LOGFONTA* screenFont, const char* defaultFace, HDC printer);

// The date and time of a printout, in the long form of the run-time library.
CString PrintedDate();
// The footer of a report page: "Page: 1 of 3 " and the second header line.
CString ReportFooter(int page, int lastPage, const CString& header2);

// One page: `header` at the top with a rule under it, the body drawn by
// `body` with the window origin and clip set so that it shows only the
// page's `linesPerPage` lines (line i of the body at y = i x lineHeight),
// then a rule and `footer` under the body.
struct PageFrame {
    int lineHeight;
    int linesPerPage;
    CString header;
    CString footer;
};
void PrintPage(CDC* dc, CPrintInfo* info, const PageFrame& frame, const std::function<void(CDC*)>& body);

}  // namespace ScreenPrint
