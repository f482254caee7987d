// The host alarm: a sound (the session's wave file, else the default beep)
// and, after it, 20 ticks of caption flashing.
#pragma once
#include <windows.h>

#include "common/SessionConfig.h"

// Where the alarm goes: sound and the main window's caption.
class AlarmOutput {
public:
    virtual ~AlarmOutput() = default;
    // Starts the wave file without waiting for it; false when it cannot play.
    virtual bool PlayWave(const char* path) = 0;
    // MessageBeep(-1).
    virtual void Beep() = 0;
    // Inverts the main window's caption once.
    virtual void FlashCaption() = 0;
};

// The system's sound calls; the main window is asked for at each flash.
class SystemAlarmOutput : public AlarmOutput {
public:
    using PlaySoundFn = BOOL(WINAPI*)(LPCSTR sound, HMODULE module, DWORD flags);

    explicit SystemAlarmOutput(HWND (*mainWindow)() = nullptr, PlaySoundFn play = nullptr);
    bool PlayWave(const char* path) override;
    void Beep() override;
    void FlashCaption() override;

private:
    HWND (*m_mainWindow)();
    PlaySoundFn m_play;
};

class HostAlarm {
public:
    static constexpr int FlashTicks = 20;

    explicit HostAlarm(AlarmOutput& output) : m_output(output) {}

    // The host raised the alarm.
    void Sound(const SessionConfig& config);
    // One tick: flashes the caption while flashing is left.
    void Tick(const SessionConfig& config);
    // The view got the focus while the alarm's flashing was still left.
    void OnFocus(const SessionConfig& config);

    int FlashCount() const { return m_flashCount; }
    void Reset() { m_flashCount = 0; }

private:
    AlarmOutput& m_output;
    int m_flashCount = 0;
};
