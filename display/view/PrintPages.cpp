/*
 * Integer page arithmetic in which each divisor is at least 1, so zero or negative sizes still
 * give a usable page.
 */
#include "display/view/PrintPages.h"

#include <algorithm>

namespace PrintPages {

int LinesPerPage(int pageHeight, int lineHeight)
{
    if (lineHeight <= 0)
        return 1;
    return std::max(1, pageHeight / lineHeight - ReservedLines);
}

int ScreenPageCount(int rows, int perPage)
{
    perPage = std::max(1, perPage);
    // Rounds up: 25 rows at 24 lines give (25 + 23) / 24 = 2 pages.
    return std::max(1, (rows + perPage - 1) / perPage);
}

int ReportPageOfLine(int line, int perPage)
{
    return std::max(0, line) / std::max(1, perPage) + 1;
}

int ReportPageCount(int lines, int perPage)
{
    return ReportPageOfLine(lines, perPage);
}

LineRange PageLines(int page, int perPage, int total)
{
    perPage = std::max(1, perPage);
    const int first = std::max(0, page - 1) * perPage;
    // A page past the end gives an empty range at total.
    return {std::min(first, total), std::min(first + perPage, total)};
}

}  // namespace PrintPages
