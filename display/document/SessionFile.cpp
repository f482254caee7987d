// Reading and writing display session files.
#include "display/document/SessionFile.h"
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>
#include "common/SessionLinkKeys.h"
#include "common/TraceClient.h"
#include "common/ProfileCopy.h"
#include "common/ProfileValues.h"
#include "display/keyboard/KeyboardMapping.h"

namespace {

const char Session[] = "Session";
const char Cursor[] = "Cursor";
const char Font[] = "Font";
const char HotSpots[] = "HotSpots";
const char Colors[] = "Colors";
const char CustomToolBarSection[] = "CustomToolBar";
const char MacroButtonsSection[] = "MacroButtons";

// Widest image index of the custom toolbar's bitmap strip and the command
// range of the macro buttons; rows outside them would index past those
// tables.
constexpr int LastToolbarImage = 117;
constexpr int FirstMacroCommand = 32848;

// Joins stem and number, so "Color" and 3 give "Color3". The result is a temporary: a caller's
// c_str() on it holds only until the end of that statement, which is why the write loops keep the
// key in a variable.
std::string IndexedKey(const char* stem, int index)
{
    char key[32];
    std::snprintf(key, sizeof key, "%s%d", stem, index);
    return key;
}

void ReadColors(const char* path, SessionConfig* config)
{
    // The bright defaults go in first because the loop may stop early, and the rows it does not
    // reach must still hold usable colours.
    LoadDefaultColors(config->Colors, 0);
    for (int i = 0; i < SessionColorCount; ++i) {
        std::vector<std::string> tokens =
            CommaTokens(ReadProfileText(path, Colors, IndexedKey("Color", i).c_str(), "", 99));
        // A key without tokens ends the list instead of being skipped: if Color4 is missing,
        // Color5 and later keys are not read and rows 4 onwards keep their defaults.
        if (tokens.empty())
            break;
        // Hexadecimal in COLORREF order, with red in the lowest byte: "0000FF" is pure red. Text
        // without hex digits gives 0, which is black.
        config->Colors[i].Foreground = static_cast<COLORREF>(std::strtol(tokens[0].c_str(), nullptr, 16));
        // A foreground standing alone is kept with the default background, and it also ends the
        // list.
        if (tokens.size() < 2)
            break;
        config->Colors[i].Background = static_cast<COLORREF>(std::strtol(tokens[1].c_str(), nullptr, 16));
    }
    // Non-display fields must stay invisible whatever the file says.
    ColorPair& hidden = config->Colors[SessionColor::NonDisplay];
    hidden.Foreground = hidden.Background;
}

bool UsableToolbarRow(const ToolbarButton& row)
{
    if (row.Image < 0 || row.Image > LastToolbarImage)
        return false;
    // Relies on the numeric order of the ToolbarKind values: a kind outside MenuCommand to
    // Separator is refused, so a new kind has to lie between them or this test must change.
    if (row.Kind < ToolbarKind::MenuCommand || row.Kind > ToolbarKind::Separator)
        return false;
    // Only macro rows have their command checked. The upper bound is exclusive, so exactly
    // MacroButtonCount commands pass, starting at 32848.
    if (row.Kind == ToolbarKind::Macro)
        return row.Command >= FirstMacroCommand && row.Command < FirstMacroCommand + MacroButtonCount;
    return true;
}

void ReadToolbar(const char* path, SessionConfig* config)
{
    ToolbarButton* rows = config->CustomToolBar;
    // Cleared first because the loop below can stop at any row, and Command 0 is what marks the
    // remaining rows as unused.
    for (int i = 0; i < CustomToolBarRows; ++i)
        rows[i] = {0, 0, 0};
    for (int i = 0; i < CustomToolBarRows; ++i) {
        std::vector<std::string> tokens = CommaTokens(
            ReadProfileText(path, CustomToolBarSection, IndexedKey("CustomButton", i).c_str(), "", 99));
        if (tokens.empty())
            break;
        // Fields missing from the line count as 0. A line such as "32776,5" becomes command 32776,
        // image 5, kind 0; if that passes the check the row is stored, but having fewer than three
        // fields it is the last one read.
        ToolbarButton row{std::atoi(tokens[0].c_str()), 0, 0};
        if (tokens.size() > 1)
            row.Image = std::atoi(tokens[1].c_str());
        if (tokens.size() > 2)
            row.Kind = std::atoi(tokens[2].c_str());
        // A row the toolbar cannot show ends the layout, as a missing key does.
        if (!UsableToolbarRow(row))
            break;
        rows[i] = row;
        if (tokens.size() < 3)
            break;
    }
    // A missing first key, an unusable first row and a first command of 0 all lead here, so a
    // toolbar saved with no buttons comes back as the default one.
    if (rows[0].Command == 0)
        LoadDefaultToolbar(rows);
}

void ReadMacroButtons(const char* path, SessionConfig* config)
{
    for (int i = 0; i < MacroButtonCount; ++i) {
        MacroButton& button = config->MacroButtons[i];
        // Wide enough for the longest name and file the writer stores.
        std::string value = ReadProfileText(path, MacroButtonsSection, IndexedKey("Macro", i).c_str(),
                                            "", sizeof button.Name + sizeof button.File);
        // The first comma divides name from file, so a name cannot contain one: "Logon,C:\a,b.mac"
        // gives the name "Logon" and the file "C:\a,b.mac". Without a comma the whole value is the
        // name.
        std::string::size_type comma = value.find(',');
        std::string name = value.substr(0, comma);
        // An empty name clears the button, file included, and reading goes on. Unlike colours and
        // toolbar rows, macro buttons may have gaps.
        if (name.empty()) {
            std::memset(&button, 0, sizeof button);
            continue;
        }
        CopyToField(button.Name, name);
        // The file is the rest of the line, so a comma in its path survives.
        if (comma != std::string::npos)
            CopyToField(button.File, value.substr(comma + 1));
    }
}

std::string SignedText(std::int32_t value)
{
    return std::to_string(value);
}

std::string ColorText(const ColorPair& pair)
{
    char text[32];
    // Padded to six digits in the form ReadColors parses: red on black becomes "0000FF,000000".
    // Even two full eight-digit values fit the buffer.
    std::snprintf(text, sizeof text, "%06lX,%06lX", static_cast<unsigned long>(pair.Foreground),
                  static_cast<unsigned long>(pair.Background));
    return text;
}

void TraceWriteError(DWORD error)
{
    // The Windows error is passed in by the caller, whereas errno and _doserrno are read here and
    // show whatever the run-time last left in them.
    TracePrintf("WriteSessionConfig: ERROR: %d, errno: %d, doserrno: %d\n", static_cast<int>(error), errno,
                static_cast<int>(_doserrno));
}

void StampLastWrite(const char* settingsFile)
{
    if (!settingsFile || !*settingsFile)
        return;
    if (!WritePrivateProfileStringA("LastWrite", "Time", LastWriteTimeText(std::time(nullptr)).c_str(),
                                    settingsFile)) {
        // Fetched straight after the failed call, before another system call can replace it.
        DWORD error = GetLastError();
        // Only traced: the session file matters more than the stamp.
        TraceWriteError(error);
    }
}

// Writes everything except HostLinkName, which WriteSessionConfig has already written. The
// separate writes are not tested here; the caller learns the outcome from Commit.
void WriteWholeRecord(ProfileCopy& file, const SessionConfig& c)
{
    WriteSessionServerAndWindow(file, c);
    file.Write(Session, "VRX", UnsignedText(c.VRX));
    file.Write(Session, "WinHLLAPI", UnsignedText(c.WinHLLAPI));
    file.Write(Session, "ShortName", FieldText(c.ShortName));
    file.Write(Session, "PasteEOLKey", UnsignedText(c.PasteEOLKey));
    file.Write(Session, "NoPasteBlank", UnsignedText(c.NoPasteBlank));
    file.Write(Session, "DropTarget", UnsignedText(c.DropTarget));
    file.Write(Cursor, "Blinking", UnsignedText(c.Blinking));
    file.Write(Cursor, "Block", UnsignedText(c.Block));
    file.Write(Font, "ColumnSep", UnsignedText(c.ColumnSep));
    file.Write(Font, "Autosize", UnsignedText(c.Autosize));
    file.Write(Font, "FontHeight", UnsignedText(c.FontHeight));
    file.Write(Font, "FontWidth", UnsignedText(c.FontWidth));
    file.Write(Font, "FontTypeFace", FieldText(c.FontTypeFace));
    file.Write(Font, "FontStyle", UnsignedText(c.FontStyle));
    file.Write(HotSpots, "ShowHotSpots", UnsignedText(c.ShowHotSpots));
    file.Write(HotSpots, "CmdSpots", UnsignedText(c.CmdSpots));
    file.Write(HotSpots, "MenuSpots", UnsignedText(c.MenuSpots));
    for (int i = 0; i < SessionColorCount; ++i)
        file.Write(Colors, IndexedKey("Color", i).c_str(), ColorText(c.Colors[i]));
    file.Write(Session, "FlashingCaption", SignedText(c.FlashingCaption));
    file.Write(Session, "AudiableBEEP", SignedText(c.AudiableBEEP));
    file.Write(Session, "BeepWav", FieldText(c.BeepWav));
    // The key map is written by its own function and not through Write, so its error has to be
    // handed to the copy with Fail for Commit to take it into account. It is skipped after an
    // earlier failure, which keeps the first error code.
    if (file.Ok()) {
        DWORD error = ERROR_SUCCESS;
        if (!WriteKeyboardMapping(&c.KeyboardMap, file.Path(), &error))
            file.Fail(error);
    }
    for (int i = 0; i < CustomToolBarRows; ++i) {
        const ToolbarButton& row = c.CustomToolBar[i];
        std::string key = IndexedKey("CustomButton", i);
        // Rows after an unused one are still written, but ReadToolbar stops at the first missing
        // key. The used rows must therefore stand together from row 0, or the later ones are lost
        // on the next read.
        if (row.Command == 0) {
            file.Write(CustomToolBarSection, key.c_str(), nullptr);
            continue;
        }
        // Three numbers of at most 11 characters, two commas and the terminator need 36 bytes.
        char value[48];
        std::snprintf(value, sizeof value, "%d,%d,%d", row.Command, row.Image, row.Kind);
        file.Write(CustomToolBarSection, key.c_str(), value);
    }
    for (int i = 0; i < MacroButtonCount; ++i) {
        const MacroButton& button = c.MacroButtons[i];
        std::string key = IndexedKey("Macro", i);
        std::string name = FieldText(button.Name);
        // A button without a name is stored without its file too, matching ReadMacroButtons, which
        // clears such a button.
        if (name.empty())
            file.Write(MacroButtonsSection, key.c_str(), nullptr);
        else
            file.Write(MacroButtonsSection, key.c_str(), name + "," + FieldText(button.File));
    }
}

}  // namespace

std::string LastWriteTimeText(time_t when)
{
    // The run-time's long date and time form; held in a variable because
    // the '#' flag is the Microsoft run-time's own.
    static const char format[] = "%#c";
    const char* pattern = format;
    char text[128] = "";
    std::tm local{};
    // A time that cannot be converted, such as a negative one, gives an empty string.
    if (localtime_s(&local, &when) != 0)
        return std::string();
    // strftime returns 0 when the text does not fit and then leaves the buffer undefined, so the
    // string is built from the returned length and comes out empty.
    std::size_t length = std::strftime(text, sizeof text, pattern, &local);
    return std::string(text, length);
}

void ReadSessionConfig(const char* path, SessionConfig* config, const char* defaultFace,
                       EmulatorSettings* settings)
{
    // The Windows profile functions look for a bare file name in the Windows directory, hence the
    // full path. The file pointer refers into fullPath, which must live until the last read below.
    std::string fullPath = FullProfilePath(path);
    const char* file = fullPath.c_str();
    SessionConfig& c = *config;
    ReadSessionLinkAndWindow(file, config);
    c.VRX = ReadProfileNumber(file, Session, "VRX", 0);
    c.WinHLLAPI = ReadProfileNumber(file, Session, "WinHLLAPI", 0);
    std::string shortName = ReadProfileText(file, Session, "ShortName", "", 1);
    // Only one capital letter A to Z is accepted; "a", "7" or a missing key leaves the short name
    // empty.
    if (shortName.size() == 1 && shortName[0] >= 'A' && shortName[0] <= 'Z')
        CopyToField(c.ShortName, shortName);
    else
        CopyToField(c.ShortName, "");
    c.FlashingCaption = ReadProfileNumber(file, Session, "FlashingCaption", 0);
    c.AudiableBEEP = ReadProfileNumber(file, Session, "AudiableBEEP", 0);
    CopyToField(c.BeepWav, ReadProfileText(file, Session, "BeepWav", "", 259));
    c.PasteEOLKey = static_cast<std::uint16_t>(ReadProfileNumber(file, Session, "PasteEOLKey", HostKey::FieldExit));
    c.NoPasteBlank = ReadProfileNumber(file, Session, "NoPasteBlank", 0);
    c.DropTarget = ReadProfileNumber(file, Session, "DropTarget", 0);

    c.Blinking = ReadProfileNumber(file, Cursor, "Blinking", 1);
    c.Block = ReadProfileNumber(file, Cursor, "Block", 1);

    c.ColumnSep = ReadProfileNumber(file, Font, "ColumnSep", 0);
    // An out-of-range value goes back to 0 and is not clamped: 3 becomes 0, not 2.
    if (c.ColumnSep < 0 || c.ColumnSep > 2)
        c.ColumnSep = 0;
    c.Autosize = ReadProfileNumber(file, Font, "Autosize", 1);
    // A file without this key gets 10, whereas DefaultSessionConfig starts a new record at -13.
    // The two sets of defaults are separate, so changing one does not change the other.
    c.FontHeight = ReadProfileNumber(file, Font, "FontHeight", 10);
    c.FontWidth = ReadProfileNumber(file, Font, "FontWidth", 0);
    CopyToField(c.FontTypeFace, ReadProfileText(file, Font, "FontTypeFace", defaultFace ? defaultFace : "", 31));
    c.FontStyle = ReadProfileNumber(file, Font, "FontStyle", 0);

    c.ShowHotSpots = ReadProfileNumber(file, HotSpots, "ShowHotSpots", 0);
    c.CmdSpots = ReadProfileNumber(file, HotSpots, "CmdSpots", 0);
    c.MenuSpots = ReadProfileNumber(file, HotSpots, "MenuSpots", 0);

    ReadColors(file, config);
    ReadKeyboardMapping(&c.KeyboardMap, file, settings);
    ReadToolbar(file, config);
    ReadMacroButtons(file, config);
}

BOOL WriteSessionConfig(int mode, const char* path, const SessionConfig* config, DWORD* error,
                        const char* settingsFile)
{
    // Done before the session file is touched, so the stamp is made even when the save then fails.
    StampLastWrite(settingsFile);
    ProfileCopy file(path);
    file.Write(Session, "HostLinkName", FieldText(config->HostLinkName));
    // HostLinkName is written in either mode; any mode other than HostLinkOnly adds the rest of
    // the record.
    if (file.Ok() && mode != SessionWriteMode::HostLinkOnly)
        WriteWholeRecord(file, *config);
    // Commit decides the result for all writes together. The caller's error is set only on failure
    // and may be null; after a success it keeps its old value.
    if (!file.Commit()) {
        if (error)
            *error = file.Error();
        TraceWriteError(file.Error());
        return FALSE;
    }
    TracePrintf("WriteSessionConfig: OK\n");
    return TRUE;
}
