// Lines of a run: line ends flattened, time stamps, ownership.
#include <gtest/gtest.h>

#include "tracer/trace/TraceLineArray.h"

#include <cstring>

namespace {

SYSTEMTIME FixedClock()
{
    SYSTEMTIME t = {};
    t.wHour = 9;
    t.wMinute = 5;
    t.wSecond = 7;
    t.wMilliseconds = 129;
    return t;
}

} // namespace

TEST(TraceLineArray, LineEndsBecomeBlanksInTheCallersBufferToo)
{
    CTraceLineArray lines;
    char text[] = "A\r\nB\n\rC";
    TraceLine* line = lines.AddLine(5, text, false);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->source, 5);
    EXPECT_EQ(line->text, "A  B  C");
    EXPECT_STREQ(text, "A  B  C");
}

TEST(TraceLineArray, StampedLineStartsWithHundredthsOfLocalTime)
{
    CTraceLineArray lines;
    lines.SetClock(FixedClock);
    char text[] = "A\r\nB";
    TraceLine* line = lines.AddLine(5, text, true);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text, "09:05:07.12 : A  B");
}

TEST(TraceLineArray, TimeStampFieldsArePaddedToTwoDigits)
{
    SYSTEMTIME t = {};
    t.wHour = 23;
    t.wMinute = 59;
    t.wSecond = 0;
    t.wMilliseconds = 999;
    EXPECT_EQ(FormatTimeStamp(t), "23:59:00.99 : ");
    t.wHour = 0;
    t.wMilliseconds = 5;
    EXPECT_EQ(FormatTimeStamp(t), "00:59:00.00 : ");
}

TEST(TraceLineArray, NullTextAddsNothing)
{
    CTraceLineArray lines;
    EXPECT_EQ(lines.AddLine(0, nullptr, true), nullptr);
    EXPECT_EQ(lines.GetCount(), 0u);
}

TEST(TraceLineArray, LinesKeepTheirOrderAndAddressesAsTheListGrows)
{
    CTraceLineArray lines;
    char first[] = "first";
    TraceLine* kept = lines.AddLine(8, first, false);
    for (int i = 0; i < 1000; ++i) {
        char more[] = "more";
        lines.AddLine(i, more, false);
    }
    ASSERT_EQ(lines.GetCount(), 1001u);
    EXPECT_EQ(lines.GetAt(0), kept);
    EXPECT_EQ(kept->text, "first");
    EXPECT_EQ(lines.GetAt(1000)->source, 999);
    lines.DeleteAll();
    EXPECT_EQ(lines.GetCount(), 0u);
}
