// Lines of a run: line ends flattened, time stamps, ownership.
#include <gtest/gtest.h>

#include "TestClock.h"
#include "tracer/trace/TraceLineArray.h"

#include <cstring>

namespace {

// Checks how AddLine turns a caller's text into a stored line, with or without a time stamp, and
// how the array keeps its lines. This fixed time goes in through SetClock, so the stamp can be
// compared as text.
SYSTEMTIME FixedClock()
{
    return LocalTimeOf(9, 5, 7, 129);
}

} // namespace

TEST(TraceLineArray, LineEndsBecomeBlanksInTheCallersBufferToo)
{
    CTraceLineArray lines;
    // A writable array, because AddLine changes the text in place. Each \r or \n becomes one
    // blank, so the length stays 7.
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
    // Hundredths are cut, not rounded: 999 ms gives 99 and 5 ms gives 00.
    EXPECT_EQ(FormatTimeStamp(LocalTimeOf(23, 59, 0, 999)), "23:59:00.99 : ");
    EXPECT_EQ(FormatTimeStamp(LocalTimeOf(0, 59, 0, 5)), "00:59:00.00 : ");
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
    // Index 0 is "first", so index 1000 holds the loop's last line, source 999.
    EXPECT_EQ(lines.GetAt(1000)->source, 999);
    lines.DeleteAll();
    EXPECT_EQ(lines.GetCount(), 0u);
}
