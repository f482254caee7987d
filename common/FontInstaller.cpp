#include "common/FontInstaller.h"

#include <cstring>
#include <string>

namespace {

bool FileExists(const std::string& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void SetFace(InstalledFonts* fonts, const char* face)
{
    std::strncpy(fonts->FaceName, face, sizeof(fonts->FaceName) - 1);
    fonts->FaceName[sizeof(fonts->FaceName) - 1] = '\0';
}

} // namespace

void InstallEmulatorFonts(const char* directory, InstalledFonts* fonts)
{
    std::string dir = directory ? directory : "";
    std::string fot = dir + "\\EBCDIC.FOT";
    std::string fon = dir + "\\ZOVFONT.FON";

    // The .FOT records the font file as it is given here. A bare name with
    // a separate path would make AddFontResource look for the font in the
    // system directory (or the current one), not beside the program, so it
    // gets the full path.
    if (!FileExists(fot))
        CreateScalableFontResourceA(0, fot.c_str(), (dir + "\\EBCDIC.TTF").c_str(), nullptr);
    fonts->TrueTypeFont = FileExists(fot) && AddFontResourceA(fot.c_str()) > 0;
    fonts->BitmapFont = FileExists(fon) && AddFontResourceA(fon.c_str()) > 0;

    SetFace(fonts, fonts->BitmapFont ? "Orvel" : fonts->TrueTypeFont ? "EBCDIC" : "Courier");
}

void RemoveEmulatorFonts(const char* directory, InstalledFonts* fonts)
{
    std::string dir = directory ? directory : "";
    if (fonts->TrueTypeFont)
        RemoveFontResourceA((dir + "\\EBCDIC.FOT").c_str());
    if (fonts->BitmapFont)
        RemoveFontResourceA((dir + "\\ZOVFONT.FON").c_str());
    fonts->TrueTypeFont = FALSE;
    fonts->BitmapFont = FALSE;
    fonts->FaceName[0] = '\0';
}
