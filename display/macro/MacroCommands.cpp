#include "display/macro/MacroCommands.h"

#include "display/macro/MacroPlayer.h"
#include "display/macro/MacroRecorder.h"

MacroCommandUi MacroCommandState(UINT command, bool session, std::uint8_t recordState, std::uint8_t playState)
{
    const bool recording = recordState == MacroRecorder::Recording;
    const bool playing = playState == MacroPlayer::Playing;
    MacroCommandUi ui;
    switch (command) {
    case MacroCommandId::Record:
        ui = {!recording, recording};
        break;
    case MacroCommandId::PauseRecording:
        ui = {recording, recordState == MacroRecorder::Paused};
        break;
    case MacroCommandId::StopRecording:
        ui = {recordState != MacroRecorder::Off, false};
        break;
    case MacroCommandId::Play:
        ui = {!playing, playing};
        break;
    case MacroCommandId::PausePlayback:
        ui = {playing, playState == MacroPlayer::Paused};
        break;
    case MacroCommandId::StopPlayback:
        ui = {playState != MacroPlayer::Off, false};
        break;
    default:
        if (command >= MacroCommandId::FirstButton && command <= MacroCommandId::LastButton)
            ui = {!playing, false};
        break;
    }
    ui.enabled = ui.enabled && session;
    return ui;
}
