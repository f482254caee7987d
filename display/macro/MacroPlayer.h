// Plays a macro file through the view's key path, paced by the host: keys
// are queued only while the host takes input, the player waits after Enter
// and during a file transfer, and a line the key queue cannot take whole is
// finished on a later step.
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>
#include "display/macro/MacroLineReader.h"

// What the player needs of the view and its key path.
class MacroKeyHost {
public:
    virtual ~MacroKeyHost() = default;
    virtual bool HasSession() const = 0;
    // The session server's indicator bits (0x02 input inhibited).
    virtual std::uint8_t Indicators() = 0;
    virtual int AidWait() const = 0;
    // The file-transfer hook is on and a transfer runs.
    virtual bool TransferBusy() = 0;
    // The key path's results: 0 queued, 1 invalid code, 3 queue full.
    virtual int SendHostKey(UINT code) = 0;
    virtual void PumpKeys() = 0;
    // The message (formatted with the line number) in a box.
    virtual void ShowMacroMessage(UINT messageId, int line) = 0;
    virtual void ReportOpenFailure(const std::string& path) = 0;
    // The Open dialog for a macro; false when cancelled.
    virtual bool ChooseMacroToPlay(std::string& path) = 0;
};

// The unfinished rest of a line, held once for the whole program: only one
// macro is in progress at a time.
struct MacroProgress {
    static constexpr std::uint16_t NoKey = 0xFFFF;
    int MacroLineNumber = 0;
    std::uint16_t PendingKey = NoKey;
    std::string PendingText;
    int PendingIndex = -1;

    void ClearPending()
    {
        PendingKey = NoKey;
        PendingText.clear();
        PendingIndex = -1;
    }
    static MacroProgress& Program();
};

namespace MacroMessage {
constexpr UINT UnknownHostKey = 6183;  // "Unknown or invalid host key name at line %d."
constexpr UINT InvalidSend = 6184;     // "Invalid send statment at line %d."
constexpr UINT InvalidLabel = 6186;    // "Invalid label name after GOTO on line %d."
}  // namespace MacroMessage

class MacroPlayer {
public:
    static constexpr std::uint8_t Off = 0;
    static constexpr std::uint8_t Playing = 1;
    static constexpr std::uint8_t Paused = 2;
    static constexpr std::uint8_t InputInhibited = 0x02;

    explicit MacroPlayer(MacroKeyHost& host, MacroProgress& progress = MacroProgress::Program());

    // Null: the user chooses the file.
    void PlayMacro(const char* path);
    void PlayKeys();
    void StopMacroWithMessage(UINT messageId, int line);

    // The Play, Pause and Stop commands of playback.
    void Play();
    void Pause();
    void Stop();
    // The session went away: playback ends and the file closes.
    void Disconnect() { Stop(); }

    std::uint8_t PlayState() const { return playState_; }
    bool FileOpen() const { return file_.IsOpen(); }
    bool DelayAfterEnter() const { return delayAfterEnter_; }
    void ClearDelayAfterEnter() { delayAfterEnter_ = false; }

private:
    enum class Outcome { NextLine, Return };
    // Sends from PendingIndex on; false when the queue filled up.
    bool SendPendingText();
    bool SendKey(UINT code);
    Outcome PlayLine(const std::string& line);
    Outcome Jump(const std::string& line, std::size_t rest);

    MacroKeyHost& host_;
    MacroProgress& progress_;
    MacroLineReader file_;
    std::uint8_t playState_ = Off;
    bool delayAfterEnter_ = false;
    // A key went into the queue since the step began or the last jump.
    bool queuedSinceJump_ = false;
};
