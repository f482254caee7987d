// The display emulator's own program settings, kept in its settings file
// (kolvarin.ini): window placement, start options, language, directories.
#pragma once

#include <windows.h>

#include <cstdint>

constexpr int32_t SettingNotSet = INT32_MIN; // 0x80000000, stored as 2147483648

struct EmulatorSettings
{
    int32_t Left;
    int32_t Width;
    int32_t Top;
    int32_t Height;
    int32_t Size;
    int32_t Save;
    int32_t Buffering;
    int32_t KeyboardType;  // filled from the system keyboard, not stored
    int32_t FunctionKeys;  // likewise
    int32_t ShowToolbox;
    int32_t ShowHostKeybox;
    int32_t NoClose;       // read only
    int32_t SplashOFF;     // read only
    int32_t FirstRun;      // the settings file did not exist; not stored
    char Language[260];    // written as name and extension only
    char LastFile[260];
    char HomeDir[260];
    char DriverDisk[260];
    int32_t OpenLast;
    int32_t ConnectLast;
    int32_t ActivePropPage;
    int32_t DisplayHelpIDs; // read only
    int32_t EnableExplorerExtension;
    int32_t PasswordKey;    // start key of the password scrambler; read only
};

// Reads every setting with its default and puts the password key in effect.
// A first start (no file) sets FirstRun and writes [Main] Save=1, which
// creates the file. FALSE when that write failed; the settings are read
// all the same. The path is kept for WriteEmulatorSettings.
BOOL ReadEmulatorSettings(EmulatorSettings* settings, const char* path);

// Writes the stored settings to the file of the last read; FALSE when there
// was none or any write failed.
BOOL WriteEmulatorSettings(const EmulatorSettings& settings);
