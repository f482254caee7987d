// How many body lines a page holds and which pages a screen and a report
// take.
#include <gtest/gtest.h>

#include "display/view/PrintPages.h"

using namespace PrintPages;

TEST(PrintPages, LinesPerPageLeavesRoomForHeaderAndFooterAndIsNeverZero)
{
    struct Case {
        int pageHeight, lineHeight, expected;
    } cases[] = {
        {30 * 100, 100, 24},   // a page of 30 lines
        {30 * 100 + 99, 100, 24},
        {66 * 50, 50, 60},
        {6 * 100, 100, 1},     // header and footer fill the page
        {500, 700, 1},         // tmHeight above VERTRES
        {3000, 0, 1},          // no metrics
        {3000, -5, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, LinesPerPage(c.pageHeight, c.lineHeight)) << c.pageHeight << "/" << c.lineHeight;
}

TEST(PrintPages, AScreenTakesThePagesItsOwnRowsNeed)
{
    EXPECT_EQ(1, ScreenPageCount(24, 24));
    EXPECT_EQ(2, ScreenPageCount(28, 24));
    EXPECT_EQ(1, ScreenPageCount(28, 60));
    EXPECT_EQ(28, ScreenPageCount(28, 1));
    EXPECT_EQ(1, ScreenPageCount(0, 24));
    EXPECT_EQ(24, ScreenPageCount(24, 0));  // taken as one line a page

    const LineRange second = PageLines(2, 24, 28);
    EXPECT_EQ(24, second.first);  // row 25
    EXPECT_EQ(28, second.last);   // up to row 28
    const LineRange first = PageLines(1, 24, 28);
    EXPECT_EQ(0, first.first);
    EXPECT_EQ(24, first.last);
}

TEST(PrintPages, TheLastReportLineIsOnTheLastPage)
{
    EXPECT_EQ(3, ReportPageCount(130, 60));
    EXPECT_EQ(3, ReportPageCount(120, 60));
    EXPECT_EQ(1, ReportPageCount(59, 60));
    EXPECT_EQ(3, ReportPageOfLine(120, 60));  // line 120 of 120 is printed
    EXPECT_EQ(1, ReportPageOfLine(1, 60));
    EXPECT_EQ(1, ReportPageOfLine(59, 60));
    EXPECT_EQ(2, ReportPageOfLine(60, 60));
    EXPECT_EQ(1, ReportPageCount(0, 60));
    EXPECT_EQ(6, ReportPageCount(5, 1));
}
