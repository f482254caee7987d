// Pictures of the trace sources (their tags are checked with the trace client).
#include <gtest/gtest.h>

#include "tracer/trace/TraceSourceImages.h"
#include "common/TraceClient.h"

#include <string>

// Checks GetSourceImage against a table: sources 0 to 19 each have a picture of their own, while
// 20, 25 and the negative ones share picture 0.
TEST(TraceSource, PictureOfEverySourceKind)
{
    const struct
    {
        int32_t source;
        int image;
    } cases[] = {
        {0, 3},   {1, 7},   {2, 6},   {3, 8},   {4, 4},   {5, 1},  {6, 2},
        {7, 5},   {8, 11},  {9, 9},   {10, 17}, {11, 10}, {12, 12}, {13, 13},
        {14, 14}, {15, 16}, {16, 15}, {17, 18}, {18, 19}, {19, 20}, {20, 0},
        {25, 0},  {-1, 0},  {-7, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetSourceImage(c.source), c.image) << "source " << c.source;
        // A picture number has to stay below the count to be a valid index.
        EXPECT_LT(GetSourceImage(c.source), kSourceImageCount);
    }
}
