#include "display/view/HostAlarm.h"

#include <mmsystem.h>

#include <cstring>
#include <string>

SystemAlarmOutput::SystemAlarmOutput(HWND (*mainWindow)(), PlaySoundFn play)
    : m_mainWindow(mainWindow), m_play(play ? play : &PlaySoundA)
{
}

bool SystemAlarmOutput::PlayWave(const char* path)
{
    // An asynchronous PlaySound cannot tell a missing file: look first. The
    // sound then plays on while the tick goes on, however long the file.
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    return m_play(path, nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT) != FALSE;
}

void SystemAlarmOutput::Beep()
{
    MessageBeep(0xFFFFFFFF);
}

void SystemAlarmOutput::FlashCaption()
{
    HWND main = m_mainWindow ? m_mainWindow() : nullptr;
    if (main)
        FlashWindow(main, TRUE);
}

void HostAlarm::Sound(const SessionConfig& config)
{
    m_flashCount = FlashTicks;
    if (!config.AudiableBEEP)
        return;
    // The file name comes from the session file: never read past its field.
    const std::string wave(config.BeepWav, strnlen(config.BeepWav, sizeof(config.BeepWav)));
    if (!wave.empty() && m_output.PlayWave(wave.c_str()))
        return;
    m_output.Beep();
}

void HostAlarm::Tick(const SessionConfig& config)
{
    if (m_flashCount && config.FlashingCaption) {
        m_output.FlashCaption();
        --m_flashCount;
    }
}

void HostAlarm::OnFocus(const SessionConfig& config)
{
    if (!m_flashCount)
        return;
    if (config.FlashingCaption) {
        m_output.FlashCaption();
        m_output.FlashCaption();
    }
    if (config.AudiableBEEP) {
        m_output.Beep();
        m_flashCount = 0;
    }
}
