/*
 * Loads the program settings from a profile file into one struct and writes most of them back.
 * Reading comes first: it keeps the path in g_path, and the writer has no other way to learn the
 * file. Reading also acts on its surroundings, since it creates a missing file and puts the
 * password key in effect. NoClose, SplashOFF, DisplayHelpIDs and PasswordKey are read but not
 * written, so the writer leaves the user's own entries for them alone.
 */
#include "common/EmulatorSettings.h"

#include <cstring>
#include <string>

#include "common/PasswordScrambler.h"
#include "common/PathName.h"
#include "common/ProfileValue.h"

namespace {

const char kMain[] = "Main";
const char kKeyboard[] = "Keyboard";

std::string g_path; // the file of the last read, for the writer

// The number passes through unsigned form and back, so negative values survive: SettingNotSet goes
// in as 2147483648 and returns as INT32_MIN.
int32_t ReadInt(const char* section, const char* key, int32_t def, const char* file)
{
    return static_cast<int32_t>(ReadProfileNumber(section, key, static_cast<uint32_t>(def), file));
}

// The profile functions keep a file named without a folder in the Windows
// folder, whatever the current folder is: look for it where they will read it,
// or every start in another folder would count as the first one and overwrite
// the user's "Save".
std::string WhereProfileLives(const char* path)
{
    if (!*path || std::strpbrk(path, "\\/:"))
        return path;
    char windows[MAX_PATH];
    const UINT length = GetWindowsDirectoryA(windows, sizeof(windows));
    // When the buffer is too small, GetWindowsDirectory returns the size it needs and no usable
    // text, so a length at or above the buffer size counts as failure.
    if (length == 0 || length >= sizeof(windows))
        return path;
    return std::string(windows) + "\\" + path;
}

bool FileExists(const char* path)
{
    DWORD attributes = GetFileAttributesA(WhereProfileLives(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Keeps a wait cursor up while the settings are written.
class WaitCursor
{
public:
    WaitCursor() { SetCursor(LoadCursor(nullptr, IDC_WAIT)); }
    ~WaitCursor() { SetCursor(LoadCursor(nullptr, IDC_ARROW)); }
};

} // namespace

BOOL ReadEmulatorSettings(EmulatorSettings* s, const char* path)
{
    const char* file = path ? path : "";
    g_path = file;
    // Clears the fields that are not read below as well: KeyboardType and FunctionKeys stay 0
    // until the caller fills them.
    std::memset(s, 0, sizeof(*s));
    BOOL ok = TRUE;
    // The test has to come before the write, because the write creates the file and would hide a
    // first start.
    if (!FileExists(file)) {
        s->FirstRun = 1;
        ok = WriteProfileNumber(kMain, "Save", 1, file);
    }

    s->Left = ReadInt(kMain, "Left", SettingNotSet, file);
    s->Width = ReadInt(kMain, "Width", SettingNotSet, file);
    s->Top = ReadInt(kMain, "Top", SettingNotSet, file);
    s->Height = ReadInt(kMain, "Height", SettingNotSet, file);
    s->Size = ReadInt(kMain, "Size", 1, file);
    s->Save = ReadInt(kMain, "Save", 1, file);
    s->Buffering = ReadInt(kKeyboard, "Buffering", 1, file);
    s->ShowToolbox = ReadInt(kMain, "ShowToolbox", 0, file);
    s->ShowHostKeybox = ReadInt(kMain, "ShowHostKeybox", 0, file);
    s->NoClose = ReadInt(kMain, "NoClose", 0, file);
    s->SplashOFF = ReadInt(kMain, "SplashOFF", 0, file);
    ReadProfileText(kMain, "Language", "", s->Language, sizeof(s->Language), file);
    ReadProfileText(kMain, "LastFile", "", s->LastFile, sizeof(s->LastFile), file);
    ReadProfileText(kMain, "HomeDir", "", s->HomeDir, sizeof(s->HomeDir), file);
    ReadProfileText(kMain, "DriverDisk", "a:\\drivers.qzi", s->DriverDisk, sizeof(s->DriverDisk),
                    file);
    s->OpenLast = ReadInt(kMain, "OpenLast", 1, file);
    s->ConnectLast = ReadInt(kMain, "ConnectLast", 0, file);
    s->ActivePropPage = ReadInt(kMain, "ActivePropPage", 0, file);
    s->DisplayHelpIDs = ReadInt(kMain, "DisplayHelpIDs", 0, file);
    s->EnableExplorerExtension = ReadInt(kMain, "EnableExplorerExtension", 1, file);
    s->PasswordKey = ReadInt(kMain, "PasswordKey", DefaultPasswordKey, file);
    // The scrambler takes a single byte. Without this check a stored 300 would be cut to 44 by the
    // cast below.
    if (s->PasswordKey < 0 || s->PasswordKey > 0xFF)
        s->PasswordKey = DefaultPasswordKey;
    SetPasswordKey(static_cast<uint8_t>(s->PasswordKey));

    // The minimum applies only when a width was stored. With Width=150 and no Height, both become
    // 200, because SettingNotSet is below 200 too; without a Width, both are left as read.
    if (s->Width != SettingNotSet) {
        if (s->Width < 200)
            s->Width = 200;
        if (s->Height < 200)
            s->Height = 200;
    }
    return ok;
}

BOOL WriteEmulatorSettings(const EmulatorSettings& s)
{
    if (g_path.empty())
        return FALSE;
    // Lives until the function returns, so the arrow comes back after the last write.
    WaitCursor wait;
    const char* file = g_path.c_str();
    BOOL ok = TRUE;
    // A failed write does not stop the others; it only turns the final result to FALSE.
    auto number = [&](const char* section, const char* key, int32_t value) {
        if (!WriteProfileNumber(section, key, static_cast<uint32_t>(value), file))
            ok = FALSE;
    };
    auto text = [&](const char* key, const char* value) {
        if (!WritePrivateProfileStringA(kMain, key, value, file))
            ok = FALSE;
    };
    number(kMain, "Save", s.Save);
    number(kMain, "Left", s.Left);
    number(kMain, "Top", s.Top);
    number(kMain, "Width", s.Width);
    number(kMain, "Height", s.Height);
    number(kMain, "Size", s.Size);
    number(kMain, "ShowToolbox", s.ShowToolbox);
    number(kMain, "ShowHostKeybox", s.ShowHostKeybox);
    number(kMain, "OpenLast", s.OpenLast);
    number(kMain, "ConnectLast", s.ConnectLast);
    // The language library is looked up beside the program: keep its name only.
    char language[sizeof(s.Language) + 1] = {};
    // The extra byte stays zero and ends the text even when all 260 bytes of Language are in use.
    std::memcpy(language, s.Language, sizeof(s.Language));
    text("Language", CPathName(language).GetNameExt(TRUE).c_str());
    // Stops at 260 characters, so a field filled to its end without a terminator is not read past.
    auto field = [](const char (&value)[260]) { return std::string(value, strnlen(value, 260)); };
    text("LastFile", field(s.LastFile).c_str());
    text("HomeDir", field(s.HomeDir).c_str());
    text("DriverDisk", field(s.DriverDisk).c_str());
    number(kMain, "ActivePropPage", s.ActivePropPage);
    number(kMain, "EnableExplorerExtension", s.EnableExplorerExtension);
    number(kKeyboard, "Buffering", s.Buffering);
    return ok;
}
