// The terminal view's macro recorder and player: the key path records into
// the recorder and paces itself while the player plays, the view tick steps
// the player on every fifth tick, and the seven macro commands and the
// macro buttons drive both. The dialogs and messages are the program's.
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>

#include "display/keyboard/HostKeyPath.h"
#include "display/macro/MacroCommands.h"
#include "display/macro/MacroPlayer.h"
#include "display/macro/MacroRecorder.h"

class HostRefresh;
class SessionLink;
class VrxHook;

class ViewMacros : private KeyPathMacro, private MacroKeyHost, private MacroSaveDialogs {
public:
    static constexpr std::uint8_t StepTicks = 5;

    // `keys` may still be under construction: it is only stored here.
    ViewMacros(HostRefresh& refresh, SessionLink& link, VrxHook& vrx, HostKeyPath& keys);

    // The key path's hook.
    KeyPathMacro* KeyPathHook() { return this; }

    // The commands ID_MACRO_RECORD to ID_MACRO_STOP_PLAY.
    void OnCommand(UINT id);
    // A macro button: its file, unless the session gives none.
    void PlayButton(const char* file);
    MacroCommandUi CommandState(UINT id, bool session) const;

    // One tick of a playing macro: a step every fifth tick.
    void StepMacro();
    // The session went away: playback stops, its file closes, recording ends.
    void Disconnect();

    bool Recording() const override { return m_recorder.RecordState() == MacroRecorder::Recording; }
    std::uint8_t PlayState() const { return m_player.PlayState(); }

private:
    // KeyPathMacro
    bool Playing() const override { return m_player.PlayState() == MacroPlayer::Playing; }
    void RecordHostKey(UINT code) override { m_recorder.RecordKey(code); }
    void ClearDelayAfterEnter() override { m_player.ClearDelayAfterEnter(); }
    void ResetStepCountdown() override { m_countdown = StepTicks; }

    // MacroKeyHost
    bool HasSession() const override;
    std::uint8_t Indicators() override;
    int AidWait() const override { return m_keys.AidWait(); }
    bool TransferBusy() override;
    int SendHostKey(UINT code) override { return m_keys.SendHostKey(code); }
    void PumpKeys() override { m_keys.PumpKeys(); }
    void ShowMacroMessage(UINT messageId, int line) override;
    void ReportOpenFailure(const std::string& path) override;
    bool ChooseMacroToPlay(std::string& path) override;

    // MacroSaveDialogs
    bool ChooseSaveName(std::string& path) override;
    bool ConfirmReplace(const std::string& path) override;
    void ReportSaveFailure(const std::string& path, DWORD error) override;

    HostRefresh& m_refresh;
    SessionLink& m_link;
    VrxHook& m_vrx;
    HostKeyPath& m_keys;
    MacroRecorder m_recorder;
    MacroPlayer m_player{*this};
    std::uint8_t m_countdown = StepTicks;
};
