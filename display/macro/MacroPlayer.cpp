/*
 * Turns the lines of a macro file into host keys, in steps that PlayKeys begins. A step first
 * checks that the host can take input, then sends what an earlier step left in the progress
 * record, then reads on until a line ends the step or the file runs out. PlayLine carries out one
 * line, and a GOTO searches the file again from its top. A full key queue ends the step with the
 * unsent key or text kept in the record, so PlayKeys must be called again for playback to go on.
 */
#include "display/macro/MacroPlayer.h"

#include "common/HostKeyCode.h"
#include "common/TraceClient.h"
#include "display/macro/MacroText.h"

namespace {
constexpr int KeyQueued = 0;
constexpr int KeyQueueFull = 3;
}  // namespace

MacroProgress& MacroProgress::Program()
{
    static MacroProgress progress;
    return progress;
}

MacroPlayer::MacroPlayer(MacroKeyHost& host, MacroProgress& progress) : host_(host), progress_(progress)
{
}

void MacroPlayer::PlayMacro(const char* path)
{
    // Lives outside the branch because path may point into it until the end of the function.
    std::string chosen;
    if (!path) {
        if (!host_.ChooseMacroToPlay(chosen))
            return;
        path = chosen.c_str();
    }
    if (!file_.Open(path)) {
        playState_ = Off;
        host_.ReportOpenFailure(path);
        return;
    }
    // The rest of a line an earlier macro left behind is not this macro's.
    progress_.ClearPending();
    progress_.MacroLineNumber = 0;
    playState_ = Playing;
    PlayKeys();
}

void MacroPlayer::Play()
{
    if (playState_ == Paused) {
        playState_ = Playing;
        PlayKeys();
    } else if (playState_ == Off) {
        file_.Close();
        PlayMacro(nullptr);
    }
}

void MacroPlayer::Pause()
{
    if (playState_ == Playing)
        playState_ = Paused;
}

void MacroPlayer::Stop()
{
    playState_ = Off;
    file_.Close();
}

void MacroPlayer::StopMacroWithMessage(UINT messageId, int line)
{
    host_.ShowMacroMessage(messageId, line);
    Stop();
}

bool MacroPlayer::SendKey(UINT code)
{
    int result = host_.SendHostKey(code);
    if (result == KeyQueueFull) {
        Trace("PlayKeys - Q full, exit to pump scan codes\n");
        host_.PumpKeys();
        return false;
    }
    // An invalid code falls through as handled: the macro passes over it instead of retrying it
    // for ever, but it does not count as a queued key.
    if (result == KeyQueued)
        queuedSinceJump_ = true;
    return true;
}

bool MacroPlayer::SendPendingText()
{
    const std::string& text = progress_.PendingText;
    while (progress_.PendingIndex >= 0 && static_cast<std::size_t>(progress_.PendingIndex) < text.size()) {
        // The cast keeps codes positive: a byte 0xE9 is sent as 0xE9, not sign-extended to
        // 0xFFFFFFE9. The index moves only after the key is accepted, so when "AB" stops at B it
        // stays 1 and the next step begins with B.
        if (!SendKey(static_cast<unsigned char>(text[progress_.PendingIndex])))
            return false;
        ++progress_.PendingIndex;
    }
    progress_.PendingIndex = -1;
    return true;
}

void MacroPlayer::PlayKeys()
{
    if (!host_.HasSession() || !file_.IsOpen() || playState_ != Playing)
        return;
    // An inhibited host ends the wait an Enter began, so this test must come before the one on the
    // delay, which would otherwise return first and leave the flag standing.
    if ((host_.Indicators() & InputInhibited) || host_.AidWait() != 0) {
        Trace("PlayKeys - break due to II\n\r");
        delayAfterEnter_ = false;
        return;
    }
    if (delayAfterEnter_) {
        Trace("PlayKeys - break for Delay\n\r");
        return;
    }
    if (host_.TransferBusy()) {
        Trace("PlayKeys - break due to VRX\n\r");
        return;
    }
    queuedSinceJump_ = false;
    if (progress_.PendingKey != MacroProgress::NoKey) {
        if (!SendKey(progress_.PendingKey))
            return;
        if (progress_.PendingKey == HostKey::Enter)
            delayAfterEnter_ = true;
    }
    if (progress_.PendingIndex >= 0 && !progress_.PendingText.empty()) {
        Trace("PlayKeys - carry on processing line\n\r");
        if (!SendPendingText())
            return;
    }
    progress_.ClearPending();

    std::string line;
    while (file_.ReadLine(line)) {
        ++progress_.MacroLineNumber;
        TracePrintf("PlayKeys - processing line %d\n\r", progress_.MacroLineNumber);
        if (PlayLine(line) == Outcome::Return)
            return;
    }
    Trace("PlayKeys - end of file\n");
    Stop();
}

MacroPlayer::Outcome MacroPlayer::PlayLine(const std::string& line)
{
    std::size_t rest = 0;
    switch (MacroCommandOf(line, &rest)) {
    case MacroCommand::HostKey: {
        UINT code = HostKeyCodeOfName(MacroNameToken(line, rest));
        if (code == 0) {
            StopMacroWithMessage(MacroMessage::UnknownHostKey, progress_.MacroLineNumber);
            return Outcome::Return;
        }
        if (!SendKey(code)) {
            progress_.PendingKey = static_cast<std::uint16_t>(code);
            return Outcome::Return;
        }
        if (code == HostKey::Enter)
            delayAfterEnter_ = true;
        return Outcome::NextLine;
    }
    case MacroCommand::Send:
        // The text is everything after the one blank that follows the word.
        if (line.size() <= rest + 1) {
            StopMacroWithMessage(MacroMessage::InvalidSend, progress_.MacroLineNumber);
            return Outcome::Return;
        }
        // In "SEND A" rest is 4 and the text starts at 5; further blanks would belong to it.
        // Storing it before sending lets a full queue leave the remainder in place.
        progress_.PendingText = line.substr(rest + 1);
        progress_.PendingIndex = 0;
        return SendPendingText() ? Outcome::NextLine : Outcome::Return;
    case MacroCommand::Pause:
        // The file is already past this line, so Play resumes with the next one.
        playState_ = Paused;
        return Outcome::Return;
    case MacroCommand::Goto:
        return Jump(line, rest);
    // Labels, blank lines and unknown words play nothing.
    default:
        return Outcome::NextLine;
    }
}

MacroPlayer::Outcome MacroPlayer::Jump(const std::string& line, std::size_t rest)
{
    // Kept because the search recounts from the top, while a missing label is reported at the
    // GOTO.
    const int gotoLine = progress_.MacroLineNumber;
    const std::string name = MacroNameToken(line, rest);
    if (name.empty()) {
        StopMacroWithMessage(MacroMessage::InvalidLabel, gotoLine);
        return Outcome::Return;
    }
    progress_.MacroLineNumber = 0;
    file_.Rewind();
    std::string candidate;
    while (file_.ReadLine(candidate)) {
        ++progress_.MacroLineNumber;
        std::size_t at = 0;
        if (MacroCommandOf(candidate, &at) == MacroCommand::Label && MacroNameToken(candidate, at) == name) {
            // A loop that queued no key would spin here for ever; it goes
            // on at the label on the next step instead, so the window keeps
            // answering and Stop can end it.
            if (!queuedSinceJump_)
                return Outcome::Return;
            queuedSinceJump_ = false;
            return Outcome::NextLine;
        }
    }
    StopMacroWithMessage(MacroMessage::InvalidLabel, gotoLine);
    return Outcome::Return;
}
