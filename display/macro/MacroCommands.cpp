/*
 * Derives a menu item's state purely from its arguments, so the caller must ask again after each
 * change of session, recording or playing.
 */
#include "display/macro/MacroCommands.h"

#include "display/macro/MacroPlayer.h"
#include "display/macro/MacroRecorder.h"

MacroCommandUi MacroCommandState(UINT command, bool session, std::uint8_t recordState, std::uint8_t playState)
{
    const bool recording = recordState == MacroRecorder::Recording;
    const bool playing = playState == MacroPlayer::Playing;
    MacroCommandUi ui;
    switch (command) {
    case ID_MACRO_RECORD:
        // While recording is paused, Record is enabled and unticked, Pause is ticked but disabled,
        // and Stop stays enabled.
        ui = {!recording, recording};
        break;
    case ID_MACRO_PAUSE_RECORD:
        ui = {recording, recordState == MacroRecorder::Paused};
        break;
    case ID_MACRO_STOP_RECORD:
        ui = {recordState != MacroRecorder::Off, false};
        break;
    case ID_MACRO_PLAY:
        ui = {!playing, playing};
        break;
    case ID_MACRO_PAUSE_PLAY:
        ui = {playing, playState == MacroPlayer::Paused};
        break;
    case ID_MACRO_STOP_PLAY:
        ui = {playState != MacroPlayer::Off, false};
        break;
    default:
        if (command >= ID_MACRO_BUTTON_FIRST && command <= ID_MACRO_BUTTON_LAST)
            ui = {!playing, false};
        break;
    }
    // Applied last to every command; without a session the item is disabled but keeps its tick.
    ui.enabled = ui.enabled && session;
    return ui;
}
