// When the seven macro commands and the macro buttons are enabled and ticked.
#include <gtest/gtest.h>
#include "display/macro/MacroCommands.h"

namespace {

struct CommandCase {
    UINT command;
    std::uint8_t record;
    std::uint8_t play;
    bool enabled;
    bool checked;
};

TEST(MacroCommandsTest, EnableAndCheckInEachState)
{
    using namespace MacroCommandId;
    const CommandCase cases[] = {
        {Record, 0, 0, true, false},          {Record, 1, 0, true, false},
        {Record, 2, 0, false, true},          {PauseRecording, 0, 0, false, false},
        {PauseRecording, 1, 0, false, true},  {PauseRecording, 2, 0, true, false},
        {StopRecording, 0, 0, false, false},  {StopRecording, 1, 0, true, false},
        {StopRecording, 2, 0, true, false},   {Play, 0, 0, true, false},
        {Play, 0, 1, false, true},            {Play, 0, 2, true, false},
        {PausePlayback, 0, 0, false, false},  {PausePlayback, 0, 1, true, false},
        {PausePlayback, 0, 2, false, true},   {StopPlayback, 0, 0, false, false},
        {StopPlayback, 0, 1, true, false},    {StopPlayback, 0, 2, true, false},
        {FirstButton, 0, 0, true, false},     {LastButton, 2, 2, true, false},
        {LastButton, 0, 1, false, false},
    };
    for (const CommandCase& c : cases) {
        MacroCommandUi ui = MacroCommandState(c.command, true, c.record, c.play);
        EXPECT_EQ(ui.enabled, c.enabled) << c.command << " " << int(c.record) << " " << int(c.play);
        EXPECT_EQ(ui.checked, c.checked) << c.command << " " << int(c.record) << " " << int(c.play);
        EXPECT_FALSE(MacroCommandState(c.command, false, c.record, c.play).enabled) << c.command;
    }
}

}  // namespace
