// The main window's idle step against the clicks and ticks that the print
// abort procedure dispatches in the middle of it.
#include <gtest/gtest.h>

#include "printer/app/IdleStepGuard.h"

namespace {

TEST(IdleStepGuard, CommandsAndTicksArrivingInsideAStepOpenNothing)
{
    IdleStepGuard guard;
    int opened = 0, nestedSteps = 0;
    const auto open = [&] { ++opened; };
    const bool ran = guard.RunStep([&] {
        EXPECT_TRUE(guard.Busy());
        // Properties, Page Setup and the next tick, dispatched by the
        // abort procedure.
        EXPECT_FALSE(guard.RunBetweenSteps(open));
        EXPECT_FALSE(guard.RunBetweenSteps(open));
        EXPECT_FALSE(guard.RunStep([&] { ++nestedSteps; }));
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(nestedSteps, 0);

    // Between steps the command runs, and the steps go on under its dialog.
    EXPECT_FALSE(guard.Busy());
    EXPECT_TRUE(guard.RunBetweenSteps([&] {
        ++opened;
        EXPECT_TRUE(guard.RunStep([&] { ++nestedSteps; }));
    }));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(nestedSteps, 1);
}

}  // namespace
