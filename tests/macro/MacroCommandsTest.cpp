// When the seven macro commands and the macro buttons are enabled and ticked.
#include <gtest/gtest.h>
#include "display/macro/MacroCommands.h"

namespace {

// Runs MacroCommandState over a table of command, record state and play state, and compares the
// enabled and ticked flags it returns. The two state numbers are not parallel: Record is ticked at
// record state 2 and its pause at 1, whereas Play is ticked at play state 1 and its pause at 2.
struct CommandCase {
    UINT command;
    std::uint8_t record;
    std::uint8_t play;
    bool enabled;
    bool checked;
};

TEST(MacroCommandsTest, EnableAndCheckInEachState)
{
    const CommandCase cases[] = {
        {ID_MACRO_RECORD, 0, 0, true, false},          {ID_MACRO_RECORD, 1, 0, true, false},
        {ID_MACRO_RECORD, 2, 0, false, true},          {ID_MACRO_PAUSE_RECORD, 0, 0, false, false},
        {ID_MACRO_PAUSE_RECORD, 1, 0, false, true},  {ID_MACRO_PAUSE_RECORD, 2, 0, true, false},
        {ID_MACRO_STOP_RECORD, 0, 0, false, false},  {ID_MACRO_STOP_RECORD, 1, 0, true, false},
        {ID_MACRO_STOP_RECORD, 2, 0, true, false},   {ID_MACRO_PLAY, 0, 0, true, false},
        {ID_MACRO_PLAY, 0, 1, false, true},            {ID_MACRO_PLAY, 0, 2, true, false},
        {ID_MACRO_PAUSE_PLAY, 0, 0, false, false},  {ID_MACRO_PAUSE_PLAY, 0, 1, true, false},
        {ID_MACRO_PAUSE_PLAY, 0, 2, false, true},   {ID_MACRO_STOP_PLAY, 0, 0, false, false},
        {ID_MACRO_STOP_PLAY, 0, 1, true, false},    {ID_MACRO_STOP_PLAY, 0, 2, true, false},
        {ID_MACRO_BUTTON_FIRST, 0, 0, true, false},     {ID_MACRO_BUTTON_LAST, 2, 2, true, false},
        {ID_MACRO_BUTTON_LAST, 0, 1, false, false},
    };
    // A ticked command is disabled in all these rows. The button rows show that a recording with
    // paused play leaves a button enabled, while play state 1 disables it.
    for (const CommandCase& c : cases) {
        MacroCommandUi ui = MacroCommandState(c.command, true, c.record, c.play);
        EXPECT_EQ(ui.enabled, c.enabled) << c.command << " " << int(c.record) << " " << int(c.play);
        EXPECT_EQ(ui.checked, c.checked) << c.command << " " << int(c.record) << " " << int(c.play);
        // With the second argument false, the same states must leave the command disabled.
        EXPECT_FALSE(MacroCommandState(c.command, false, c.record, c.play).enabled) << c.command;
    }
}

}  // namespace
