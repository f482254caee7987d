// Adds the emulators' screen fonts (EBCDIC.TTF through EBCDIC.FOT, and
// ZOVFONT.FON) from the start-up directory for the time a program runs.
#pragma once

#include <windows.h>

struct InstalledFonts
{
    BOOL BitmapFont;    // ZOVFONT.FON added
    BOOL TrueTypeFont;  // EBCDIC.FOT added
    char FaceName[32];  // "Orvel", else "EBCDIC", else "Courier"
};

// directory: without a trailing backslash.
void InstallEmulatorFonts(const char* directory, InstalledFonts* fonts);

// Removes the fonts that InstallEmulatorFonts added and empties the face.
void RemoveEmulatorFonts(const char* directory, InstalledFonts* fonts);
