// The page arithmetic of the view's printouts: how many lines of the print
// font a page body holds, how many pages a screen or a report takes, and
// which of their lines a page shows.
#pragma once

namespace PrintPages {

// Lines the header (text and rule) and the footer (rule and text) take from
// every page, with the gaps between them and the body.
constexpr int ReservedLines = 6;

// Body lines of a page `pageHeight` device units high in a font `lineHeight`
// high: at least 1, so that a font taller than the page, or one whose
// metrics could not be had (lineHeight <= 0), still gives whole pages.
int LinesPerPage(int pageHeight, int lineHeight);

// Pages a screen of `rows` rows takes at `perPage` body lines: the rows it
// has, so a 24-row screen is one page at 24 lines, never an empty second.
int ScreenPageCount(int rows, int perPage);

// Pages a report of `lines` lines takes. Report line k (from 1) sits k lines
// down the body (the body's first line stays empty), so it is on page
// k / perPage + 1, and the last line decides the count.
int ReportPageCount(int lines, int perPage);
int ReportPageOfLine(int line, int perPage);

// The body lines page `page` (from 1) shows: [first, last), as offsets into
// the body; the screen's row r is at offset r.
struct LineRange {
    int first;
    int last;
};
LineRange PageLines(int page, int perPage, int total);

}  // namespace PrintPages
