// Records the keys the user sends to the host as macro lines, one key or
// character per line, into a temporary file that Stop saves under a name
// the user chooses.
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>

// The Save As road of Stop.
class MacroSaveDialogs {
public:
    virtual ~MacroSaveDialogs() = default;
    // Save As; false when cancelled.
    virtual bool ChooseSaveName(std::string& path) = 0;
    // The name given had another extension and the macro name exists: may
    // it be replaced?
    virtual bool ConfirmReplace(const std::string& path) = 0;
    virtual void ReportSaveFailure(const std::string& path, DWORD error) = 0;
};

class MacroRecorder {
public:
    static constexpr std::uint8_t Off = 0;
    static constexpr std::uint8_t Paused = 1;
    static constexpr std::uint8_t Recording = 2;
    static constexpr UINT PauseCode = 0xFFFF;

    // The temporary files go to `tempDirectory`; empty: the system's.
    explicit MacroRecorder(std::string tempDirectory = std::string());

    // Record: a new temporary file when off; false when none could be made.
    bool Record();
    // Pause (recording): a PAUSE line, then paused.
    void Pause();
    // Stop: saved, or kept paused when the dialog was cancelled or the save
    // failed, so the recording is not lost. True when saved.
    bool Stop(MacroSaveDialogs& dialogs);
    // The session went away: off, the temporary file left where it is.
    void Disconnect() { recordState_ = Off; }

    // One line for a key the key path queued.
    void RecordKey(UINT code);

    std::uint8_t RecordState() const { return recordState_; }
    const char* RecordTempPath() const { return recordTempPath_; }

private:
    void AppendLine(const std::string& line);

    std::string tempDirectory_;
    std::uint8_t recordState_ = Off;
    char recordTempPath_[MAX_PATH] = {};
    // A cursor move's shift make is standing: its right and left keys move
    // three columns.
    bool cursorShift_ = false;
};

// The name with its extension set to QZM.
std::string WithMacroExtension(const std::string& path);
