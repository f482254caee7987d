// The margins between the session's twips and Page Setup's units.
#include <gtest/gtest.h>

#include "printer/gdi/PageMargins.h"

namespace {

// Checks the two steps between stored twips and dialog units: ScaleMargins multiplies by the
// target units per inch and divides by the source's, and RoundMargins then brings each side to a
// multiple of ten.
struct MarginCase {
    LONG twips;
    int units;  // per inch: 2540 metric, 1000 inches
    LONG shown;
};

TEST(PageMargins, TwipsShowInTheDialogsUnitsAsMultiplesOfTen)
{
    // 1000 twips give 1000 * 2540 / 1440 = 1764, rounded to 1760; 360 give 635, rounded up to 640.
    const MarginCase cases[] = {
        {1440, 2540, 2540}, {1440, 1000, 1000}, {1000, 2540, 1760}, {360, 2540, 640}, {0, 2540, 0},
    };
    for (const MarginCase& c : cases) {
        SCOPED_TRACE(c.twips);
        RECT shown{};
        ScaleMargins({c.twips, c.twips, c.twips, c.twips}, shown, c.units, 1440);
        RoundMargins(shown);
        EXPECT_EQ(shown.left, c.shown);
        EXPECT_EQ(shown.top, c.shown);
        EXPECT_EQ(shown.right, c.shown);
        EXPECT_EQ(shown.bottom, c.shown);
    }
}

TEST(PageMargins, RoundingTakesFiveAwayFromZero)
{
    RECT margins{15, 14, -15, -14};
    RoundMargins(margins);
    EXPECT_EQ(margins.left, 20);
    EXPECT_EQ(margins.top, 10);
    EXPECT_EQ(margins.right, -20);
    EXPECT_EQ(margins.bottom, -10);
}

TEST(PageMargins, ChosenMarginsGoBackToTwips)
{
    RECT twips{};
    ScaleMargins({1760, 2540, 1000, 0}, twips, 1440, 2540);
    // 1760 * 1440 / 2540 = 997.8, so 1000 twips do not survive the round trip exactly.
    EXPECT_EQ(twips.left, 998);
    EXPECT_EQ(twips.top, 1440);
    EXPECT_EQ(twips.right, 567);
    EXPECT_EQ(twips.bottom, 0);
}

}  // namespace
