// Tags (as the viewer stores them) and pictures of the trace sources.
#include <gtest/gtest.h>

#include "tracer/trace/TraceSourceImages.h"
#include "common/TraceClient.h"

#include <string>

TEST(TraceSource, TagOfEverySourceKind)
{
    const struct
    {
        int32_t source;
        const char* tag;
    } cases[] = {
        {0, "TRC "}, {1, "QELT"}, {4, "GTRL"}, {5, "DISP"}, {6, "PRT "},  {8, "MARK"},
        {12, "DDE "}, {17, "IBM "}, {18, "VND "}, {19, "UNIN"}, {20, "UNKN"}, {25, "UNKN"},
        {-1, "UNKN"}, {-2, "UNKN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(TraceSourceTag(c.source)), c.tag) << "source " << c.source;
}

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
        EXPECT_LT(GetSourceImage(c.source), kSourceImageCount);
    }
}
