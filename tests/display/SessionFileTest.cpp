// Reading and writing display session files.
#include <gtest/gtest.h>
#include <algorithm>
#include <ctime>
#include <string>
#include <vector>
#include "TestFolder.h"
#include "common/ProfileCopy.h"
#include "display/document/SessionFile.h"
#include "display/keyboard/KeyboardMapping.h"

namespace {

// The default text "<missing>" lets a test tell a key that is absent from one that is there with
// an empty value.
std::string Value(const std::string& path, const char* section, const char* key)
{
    char text[512];
    GetPrivateProfileStringA(section, key, "<missing>", text, sizeof text, path.c_str());
    return text;
}

// A record whose every stored field differs from both sets of defaults.
SessionConfig BusyConfig()
{
    SessionConfig c = DefaultSessionConfig("Orvel");
    // WindowNotSet is stored as 2147483648, the lowest 32-bit integer, so it also tests the
    // extreme of the number format.
    c.Left = WindowNotSet;
    c.Width = 640;
    c.Top = -4;
    c.Height = 480;
    c.Size = 3;
    c.Active = 0;
    LoadDefaultColors(c.Colors, 1);
    // Row 3 can hold two unrelated colours. Row 9 could not, because the reader sets its
    // foreground equal to its background and the record would not come back the same.
    c.Colors[3] = {RGB(1, 2, 3), RGB(250, 251, 252)};
    c.VRX = 0;
    c.Autosize = 0;
    c.FontHeight = -13;
    c.FontWidth = 8;
    strcpy(c.FontTypeFace, "EBCDIC");
    c.FontStyle = 2;
    // 2 is the highest column separator the reader accepts; 3 would come back as 0.
    c.ColumnSep = 2;
    c.Blinking = 0;
    c.Block = 0;
    c.ShowHotSpots = 0;
    c.CmdSpots = 0;
    c.MenuSpots = 1;
    strcpy(c.HostLinkName, "DSP01");
    c.FlashingCaption = -1;
    c.AudiableBEEP = 0;
    // The comma belongs to the file name and must survive, although other values use commas to
    // separate their parts.
    strcpy(c.BeepWav, "c:\\sounds\\ding,dong.wav");
    strcpy(c.ServerName, "SERVER1");
    c.WinHLLAPI = 1;
    // The reader keeps a single capital letter here, so a longer or lower-case name would not
    // survive the round trip.
    strcpy(c.ShortName, "Q");
    c.NoPasteBlank = 1;
    c.PasteEOLKey = 0x1134;
    c.DropTarget = 1;
    c.KeyboardMap.Keys[13] = {0x1127, 0, 0x1133};
    c.KeyboardMap.Keys[65] = {0x1137, 0, 0};
    // The rows are cleared first, because the reader stops at the first missing row: the buttons
    // in use must run from row 0 without a gap.
    for (int i = 0; i < CustomToolBarRows; ++i)
        c.CustomToolBar[i] = {0, 0, 0};
    c.CustomToolBar[0] = {32787 + 23, 75, 2};
    c.CustomToolBar[1] = {-1, 0, 3};
    // 32848 is the command of the first macro button, so this is 32873, the last of the 26.
    c.CustomToolBar[2] = {32848 + 25, 48, 1};
    strcpy(c.MacroButtons[0].Name, "Sign on");
    // The comma in the path checks that a macro value is split at its first comma only, the one
    // after the name.
    strcpy(c.MacroButtons[0].File, "c:\\macros\\a,b.qzm");
    // With its terminator this name takes 30 characters, the longest the reader keeps whole.
    strcpy(c.MacroButtons[25].Name, "N2345678901234567890123456789");  // 29 characters
    // The pieces add up to 3 + 253 + 3 = 259 characters, which must come back uncut.
    std::string longFile = "c:\\" + std::string(253, 'f') + ".qz";  // 259 characters
    EXPECT_EQ(longFile.size(), 259u);
    snprintf(c.MacroButtons[25].File, sizeof c.MacroButtons[25].File, "%s", longFile.c_str());
    return c;
}

// Compares raw bytes, so a newly added field is covered without a change here. The bytes behind a
// string's terminator count too: equal text alone is not enough.
void ExpectSameRecord(const SessionConfig& got, const SessionConfig& want)
{
    const unsigned char* a = reinterpret_cast<const unsigned char*>(&got);
    const unsigned char* b = reinterpret_cast<const unsigned char*>(&want);
    for (size_t i = 0; i < sizeof got; ++i)
        if (a[i] != b[i]) {
            // The byte offset leads to the field at fault. One report is enough, as a single wrong
            // field could otherwise give hundreds.
            ADD_FAILURE() << "records differ first at byte " << i << ": " << int(a[i]) << " against "
                          << int(b[i]);
            return;
        }
}

class SessionFile : public ::testing::Test {
protected:
    TestFolder folder;
    // Members are set up in the order of declaration, so folder has to stay above this line.
    std::string settings = folder.File("kolvarin.ini");

    // Callers that do not care about the error code can leave it out; the writer is then given a
    // throwaway variable. The settings file is always the one in the test folder.
    BOOL Write(int mode, const std::string& path, const SessionConfig& c, DWORD* error = nullptr)
    {
        DWORD ignored = 0;
        return WriteSessionConfig(mode, path.c_str(), &c, error ? error : &ignored, settings.c_str());
    }

    SessionConfig Read(const std::string& path, const char* face = "Courier")
    {
        SessionConfig c;
        // The fill pattern exposes fields the reader does not set: they keep 0xA5 in each byte
        // instead of looking like a harmless zero.
        memset(&c, 0xA5, sizeof c);
        // The reader leaves FontCharSet as it finds it, so without a fixed value the fill pattern
        // would spoil the byte comparison with a written record.
        c.FontCharSet = 0;
        c.FontFamily = 0;
        EmulatorSettings settings{};
        // The face is what the record gets when the file names no font.
        ReadSessionConfig(path.c_str(), &c, face, &settings);
        return c;
    }
};

}  // namespace

TEST_F(SessionFile, NewDefaultFileMatchesTheGoldenFile)
{
    std::string path = folder.File("new.qzd");
    ASSERT_TRUE(Write(SessionWriteMode::Whole, path, DefaultSessionConfig("Courier")));
    std::string golden = ReadTextFile("display_golden\\DefaultSession.qzd");
    // If the golden file cannot be read, the test stops here and does not go on to compare against
    // nothing.
    ASSERT_FALSE(golden.empty());
    // The texts must match exactly, so the order of sections and keys and the line ends are part
    // of the format.
    EXPECT_EQ(ReadTextFile(path), golden);
}

TEST_F(SessionFile, WrittenRecordsReadBackFieldForField)
{
    for (const SessionConfig& c : {DefaultSessionConfig("Courier"), BusyConfig()}) {
        // Both records go to the same file. Keys left from the first that the second does not use
        // must be gone, or they would turn up in its record.
        std::string path = folder.File("round.qzd");
        ASSERT_TRUE(Write(SessionWriteMode::Whole, path, c));
        // No record uses the face "unused", so a font name that was not stored would show as a
        // difference.
        ExpectSameRecord(Read(path, "unused"), c);
    }
}

TEST_F(SessionFile, NumbersAreStoredUnsignedAndReadBackModulo2To32)
{
    std::string path = folder.File("numbers.qzd");
    ASSERT_TRUE(Write(SessionWriteMode::Whole, path, BusyConfig()));
    // -13 is written as 2^32 - 13 = 4294967283, and Top as 2^32 - 4 = 4294967292.
    EXPECT_EQ(Value(path, "Font", "FontHeight"), "4294967283");
    EXPECT_EQ(Value(path, "Session", "Left"), "2147483648");
    EXPECT_EQ(Value(path, "Session", "Top"), "4294967292");
    EXPECT_EQ(Value(path, "Session", "FlashingCaption"), "-1");  // signed form

    WriteTextFile(path,
                  "[Session]\r\nLeft=4294967283\r\nTop=2147483648\r\nWidth=-13\r\n"
                  "Height=4294967296\r\nSize= 3x\r\nActive=junk\r\n"
                  "[Font]\r\nFontHeight=8589934579\r\n");
    // Reading keeps the low 32 bits: 4294967296 is 2^32 and gives 0, and 8589934579 is 2 * 2^32 -
    // 13 and gives -13. Both the signed and the unsigned form of -13 are understood.
    SessionConfig c = Read(path);
    EXPECT_EQ(c.Left, -13);
    EXPECT_EQ(c.Top, WindowNotSet);
    EXPECT_EQ(c.Width, -13);
    EXPECT_EQ(c.Height, 0);
    // Leading blanks are skipped and the number ends at the first character that is not a digit,
    // so " 3x" is 3 and "junk" is 0.
    EXPECT_EQ(c.Size, 3);
    EXPECT_EQ(c.Active, 0);
    EXPECT_EQ(c.FontHeight, -13);
}

TEST_F(SessionFile, MissingKeysTakeTheMissingKeyDefaults)
{
    std::string path = folder.File("sparse.qzd");
    WriteTextFile(path, "[Session]\r\nHostLinkName=DSP07\r\n");
    // A file with one key and a file that does not exist must give the same defaults, except for
    // the host link name.
    for (const std::string& file : {path, folder.File("absent.qzd")}) {
        SessionConfig c = Read(file, "Orvel");
        EXPECT_STREQ(c.HostLinkName, file == path ? "DSP07" : "");
        EXPECT_EQ(c.Left, WindowNotSet);
        EXPECT_EQ(c.Width, WindowNotSet);
        EXPECT_EQ(c.Top, WindowNotSet);
        EXPECT_EQ(c.Height, WindowNotSet);
        EXPECT_EQ(c.Size, 1);
        EXPECT_EQ(c.Active, 0);
        EXPECT_EQ(c.VRX, 0);
        EXPECT_EQ(c.Autosize, 1);
        EXPECT_EQ(c.FontHeight, 10);
        EXPECT_EQ(c.FontWidth, 0);
        EXPECT_EQ(c.FontStyle, 0);
        EXPECT_EQ(c.ColumnSep, 0);
        // The font face has no fixed default; it is the one passed to the read.
        EXPECT_STREQ(c.FontTypeFace, "Orvel");
        EXPECT_EQ(c.Blinking, 1);
        EXPECT_EQ(c.Block, 1);
        EXPECT_EQ(c.ShowHotSpots + c.CmdSpots + c.MenuSpots, 0);
        EXPECT_EQ(c.FlashingCaption + c.AudiableBEEP, 0);
        // 4403 is 0x1133, Field Exit, the same code that ENTER sends by default.
        EXPECT_EQ(c.PasteEOLKey, 4403);
        EXPECT_STREQ(c.ServerName, "");
        EXPECT_STREQ(c.BeepWav, "");
        EXPECT_STREQ(c.ShortName, "");
        EXPECT_EQ(c.WinHLLAPI + c.NoPasteBlank + c.DropTarget, 0);
        // Missing colours come from set 0. In that set row 9 is black on black, which the two
        // checks on row 9 confirm.
        ColorPair bright[SessionColorCount];
        LoadDefaultColors(bright, 0);
        EXPECT_EQ(memcmp(c.Colors, bright, sizeof bright), 0);
        EXPECT_EQ(c.Colors[9].Foreground, 0u);
        EXPECT_EQ(c.Colors[9].Background, 0u);
        EXPECT_EQ(memcmp(&c.KeyboardMap, &DefaultKeyboardMap(), sizeof c.KeyboardMap), 0);
        ToolbarButton layout[CustomToolBarRows];
        LoadDefaultToolbar(layout);
        EXPECT_EQ(memcmp(c.CustomToolBar, layout, sizeof layout), 0);
        // With the key missing, both name and file are emptied. A key that holds only a name
        // behaves otherwise and leaves the file as it was.
        for (const MacroButton& button : c.MacroButtons) {
            EXPECT_STREQ(button.Name, "");
            EXPECT_STREQ(button.File, "");
        }
        // Read sets this to 0 before the call, so the 0 here does not come from the reader.
        EXPECT_EQ(c.FontCharSet, 0);  // left as it was
    }
}

TEST_F(SessionFile, UnknownKeysAndSectionsAreIgnored)
{
    std::string plain = folder.File("plain.qzd");
    std::string noisy = folder.File("noisy.qzd");
    ASSERT_TRUE(Write(SessionWriteMode::Whole, plain, BusyConfig()));
    std::string text = ReadTextFile(plain);
    // Inserts keys directly below a section header. The ASSERT inside leaves only the lambda, so
    // after a missing header the test runs on but is still marked as failed.
    auto addAfter = [&text](const std::string& header, const std::string& keys) {
        size_t at = text.find(header);
        ASSERT_NE(at, std::string::npos) << header;
        text.insert(at + header.size(), keys);
    };
    // These are real key names in the wrong section; the reader must look them up in their own
    // sections only.
    addAfter("[Session]\r\n", "Color0=0000FF\r\nMacro0=x,y\r\n");
    addAfter("[Colors]\r\n", "Color10=123456,654321\r\n");
    addAfter("[Cursor]\r\n", "Shape=9\r\n");
    // 256 is the first index past the keyboard map, and Color10 above is likewise one past the
    // last colour row.
    addAfter("[KeyboardMapping]\r\n", "256=1,2,3\r\n");
    WriteTextFile(noisy, "[Bogus]\r\nLeft=5\r\n" + text);
    // The noisy file is measured against the plain one, so the test holds whatever the plain
    // record contains.
    ExpectSameRecord(Read(noisy), Read(plain));
}

TEST_F(SessionFile, OutOfRangeSmallFieldsReadAsTheirRulesSay)
{
    // ColumnSep allows 0 to 2 and anything else becomes 0; 4294967295 is -1 after the wrap.
    // ShortName is cut to one character and kept only from "A" to "Z"; "@" and "[" are the
    // characters directly before and after that range.
    struct Case {
        const char* columnSep;
        int expectedSep;
        const char* shortName;
        const char* expectedShort;
    } cases[] = {
        {"3", 0, "b", ""}, {"-1", 0, "BC", "B"}, {"2", 2, "Z", "Z"}, {"1", 1, "", ""},
        {"4294967295", 0, "@", ""}, {"0", 0, "[", ""},
    };
    std::string path = folder.File("small.qzd");
    for (const Case& c : cases) {
        WriteTextFile(path, std::string("[Session]\r\nShortName=") + c.shortName +
                                "\r\n[Font]\r\nColumnSep=" + c.columnSep + "\r\n");
        SessionConfig config = Read(path);
        EXPECT_EQ(config.ColumnSep, c.expectedSep) << c.columnSep;
        EXPECT_STREQ(config.ShortName, c.expectedShort) << c.shortName;
    }
}

TEST_F(SessionFile, ColoursStopAtTheFirstMissingTokenAndHideNonDisplay)
{
    std::string path = folder.File("colours.qzd");
    ColorPair bright[SessionColorCount];
    LoadDefaultColors(bright, 0);

    // Color2 is left out on purpose. Reading ends there, so the valid Color3 and Color9 lines have
    // no effect.
    WriteTextFile(path, "[Colors]\r\nColor0=00007F,010203\r\nColor1=111111,222222\r\nColor3=333333,444444\r\n"
                        "Color9=FFFFFF,000000\r\n");
    SessionConfig c = Read(path);
    // The text is hexadecimal in the order blue, green, red, as in a Windows COLORREF: 7F in the
    // last pair is a dark red.
    EXPECT_EQ(c.Colors[0].Foreground, 0x00007Fu);
    EXPECT_EQ(c.Colors[0].Background, 0x010203u);
    EXPECT_EQ(c.Colors[1].Foreground, 0x111111u);
    for (int i = 2; i < 9; ++i) {  // Color2 missing: the rest keep the bright set
        EXPECT_EQ(c.Colors[i].Foreground, bright[i].Foreground) << i;
        EXPECT_EQ(c.Colors[i].Background, bright[i].Background) << i;
    }
    EXPECT_EQ(c.Colors[9].Foreground, 0u);

    std::string all;
    for (int i = 0; i < 4; ++i)
        all += "Color" + std::to_string(i) + "=000001,000002\r\n";
    WriteTextFile(path, "[Colors]\r\n" + all + "Color4=FF\r\nColor5=123456,654321\r\nColor9=FFFFFF,00AA00\r\n");
    // Color4 has a foreground but no background. The foreground is still taken, the background
    // keeps its default, and reading stops before the complete Color5.
    c = Read(path);
    EXPECT_EQ(c.Colors[3].Background, 0x000002u);
    EXPECT_EQ(c.Colors[4].Foreground, 0x0000FFu);  // red
    EXPECT_EQ(c.Colors[4].Background, bright[4].Background);
    for (int i = 5; i < 9; ++i)
        EXPECT_EQ(c.Colors[i].Foreground, bright[i].Foreground) << i;
    EXPECT_EQ(c.Colors[9].Foreground, 0u);  // the loop ended before Color9
}

TEST_F(SessionFile, NonDisplayForegroundAlwaysEqualsItsBackground)
{
    std::string path = folder.File("hidden.qzd");
    std::string all;
    // Rows 0 to 8 must all be there, or reading would stop before it got to Color9.
    for (int i = 0; i < 9; ++i)
        all += "Color" + std::to_string(i) + "=000001,000002\r\n";
    WriteTextFile(path, "[Colors]\r\n" + all + "Color9=FFFFFF,00AA00\r\n");
    SessionConfig c = Read(path);
    // The stored FFFFFF is replaced by the row's background, so text in this colour cannot be
    // seen.
    EXPECT_EQ(c.Colors[9].Foreground, 0x00AA00u);
    EXPECT_EQ(c.Colors[9].Background, 0x00AA00u);
}

TEST_F(SessionFile, ToolbarLayoutRules)
{
    std::string path = folder.File("toolbar.qzd");
    ToolbarButton defaults[CustomToolBarRows];
    LoadDefaultToolbar(defaults);

    // CustomButton0 missing: the default layout, whatever follows.
    WriteTextFile(path, "[CustomToolBar]\r\nCustomButton1=57600,1,0\r\n");
    SessionConfig c = Read(path);
    // Without its first row the section counts as having no layout at all, and the valid
    // CustomButton1 is not used.
    EXPECT_EQ(memcmp(c.CustomToolBar, defaults, sizeof defaults), 0);

    // CustomButton3 missing: rows 3-49 stay empty.
    WriteTextFile(path, "[CustomToolBar]\r\nCustomButton0=57600,1,0\r\nCustomButton1=-1,0,3\r\n"
                        "CustomButton2=32810,52,2\r\nCustomButton4=57601,2,0\r\n");
    // Once row 0 is there, the defaults no longer apply: later rows are either read or empty.
    // CustomButton4 comes after the gap and is dropped.
    c = Read(path);
    EXPECT_EQ(c.CustomToolBar[2].Command, 32810);
    EXPECT_EQ(c.CustomToolBar[2].Image, 52);
    EXPECT_EQ(c.CustomToolBar[2].Kind, 2);
    for (int i = 3; i < CustomToolBarRows; ++i)
        EXPECT_EQ(c.CustomToolBar[i].Command, 0) << i;

    // A missing token ends the layout after setting what was there.
    WriteTextFile(path, "[CustomToolBar]\r\nCustomButton0=57600,1\r\nCustomButton1=57601,2,0\r\n");
    c = Read(path);
    // The command and image were stored before the kind was found missing, so row 0 is partly
    // filled while row 1 is never read.
    EXPECT_EQ(c.CustomToolBar[0].Command, 57600);
    EXPECT_EQ(c.CustomToolBar[0].Image, 1);
    EXPECT_EQ(c.CustomToolBar[1].Command, 0);
}

TEST_F(SessionFile, ToolbarRowsThatWouldIndexPastTheirTablesEndTheLayout)
{
    // 32874 would be macro number 32874 - 32848 = 26, but the buttons are numbered 0 to 25. 32847
    // would be number -1.
    const char* bad[] = {
        "57601,118,0",  // past the bitmap strip
        "57601,-1,0",
        "57601,2,4",    // no such kind
        "32874,23,1",   // macro button 26 does not exist
        "32847,23,1",
    };
    std::string path = folder.File("badbar.qzd");
    for (const char* row : bad) {
        WriteTextFile(path, std::string("[CustomToolBar]\r\nCustomButton0=57600,1,0\r\nCustomButton1=") + row +
                                "\r\nCustomButton2=57602,3,0\r\n");
        SessionConfig c = Read(path);
        // The bad row stands between two good ones. Row 0 stays and row 2 is empty, which shows
        // that a bad row ends the layout and is not merely skipped.
        EXPECT_EQ(c.CustomToolBar[0].Command, 57600) << row;
        EXPECT_EQ(c.CustomToolBar[1].Command, 0) << row;
        EXPECT_EQ(c.CustomToolBar[2].Command, 0) << row;
    }
}

TEST_F(SessionFile, MacroButtonsAreCutToTheirFields)
{
    std::string path = folder.File("macros.qzd");
    std::string longName(40, 'n');
    std::string longFile(300, 'f');
    WriteTextFile(path, "[MacroButtons]\r\nMacro0=" + longName + "," + longFile + "\r\nMacro1=OnlyName\r\nMacro2=,x.qzm\r\n");
    SessionConfig c = Read(path);
    // The name is cut to 29 characters so that the terminator fits in the 30th place.
    EXPECT_EQ(std::string(c.MacroButtons[0].Name), longName.substr(0, 29));
    EXPECT_EQ(c.MacroButtons[0].Name[29], '\0');
    EXPECT_LE(std::string(c.MacroButtons[0].File).size(), 259u);
    // Whatever length was kept, it must be the beginning of the original path.
    EXPECT_EQ(longFile.compare(0, strlen(c.MacroButtons[0].File), c.MacroButtons[0].File), 0);
    EXPECT_STREQ(c.MacroButtons[1].Name, "OnlyName");
    // There is no comma and so no file part. The reader does not touch the field, and the fill
    // pattern from Read is still there.
    EXPECT_EQ(static_cast<unsigned char>(c.MacroButtons[1].File[0]), 0xA5u);  // kept as it was
    EXPECT_STREQ(c.MacroButtons[2].Name, "");
}

TEST_F(SessionFile, EmptyRowsRemoveTheirKeys)
{
    std::string path = folder.File("remove.qzd");
    SessionConfig c = BusyConfig();
    ASSERT_TRUE(Write(SessionWriteMode::Whole, path, c));
    // These two checks show that the keys exist, so that finding them missing later proves a
    // removal.
    EXPECT_EQ(Value(path, "MacroButtons", "Macro0"), "Sign on,c:\\macros\\a,b.qzm");
    EXPECT_EQ(Value(path, "CustomToolBar", "CustomButton2"), "32873,48,1");
    // An empty name alone marks the macro row as empty. Its file text is still in the record, yet
    // the key goes.
    c.MacroButtons[0].Name[0] = '\0';
    // A row of zeros counts as empty. The row before it has command -1, which is a real entry and
    // stays.
    c.CustomToolBar[2] = {0, 0, 0};
    ASSERT_TRUE(Write(SessionWriteMode::Whole, path, c));
    EXPECT_EQ(Value(path, "MacroButtons", "Macro0"), "<missing>");
    EXPECT_EQ(Value(path, "CustomToolBar", "CustomButton2"), "<missing>");
    EXPECT_EQ(Value(path, "CustomToolBar", "CustomButton1"), "-1,0,3");
}

TEST_F(SessionFile, WritingKeepsOtherSectionsAndKeyOrder)
{
    std::string path = folder.File("existing.qzd");
    // The writer does not know these sections, so they must come through character for character.
    const std::string bars =
        "[Toolbars-Summary]\r\nBars=2\r\nScreenCX=1024\r\n"
        "[Toolbars-Bar0]\r\nBarID=59392\r\nVisible=1\r\n";
    WriteTextFile(path, bars +
                            "[Session]\r\nBeepWav=old.wav\r\nHostLinkName=OLD\r\nCustom=kept\r\nLeft=1\r\n"
                            "[Printer]\r\nDriver=winspool\r\nDevice=PDF\r\n");
    ASSERT_TRUE(Write(SessionWriteMode::Whole, path, BusyConfig()));
    std::vector<std::string> sections = ProfileSectionNames(path);
    // The sections already in the file keep their places, and new ones may only follow them. The
    // file starts with four, so taking the first four is valid.
    std::vector<std::string> leading(sections.begin(), sections.begin() + 4);
    EXPECT_EQ(leading, (std::vector<std::string>{"Toolbars-Summary", "Toolbars-Bar0", "Session", "Printer"}));
    std::string text = ReadTextFile(path);
    EXPECT_EQ(text.compare(0, bars.size(), bars), 0) << text;
    // Known keys get their new value where they stand, even in an unusual order, and the unknown
    // key Custom stays between them.
    EXPECT_NE(text.find("[Session]\r\nBeepWav=c:\\sounds\\ding,dong.wav\r\nHostLinkName=DSP01\r\nCustom=kept\r\n"
                        "Left=2147483648\r\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("[Printer]\r\nDriver=winspool\r\nDevice=PDF\r\n"), std::string::npos);
}

TEST_F(SessionFile, HostLinkModeChangesOnlyTheHostLinkName)
{
    std::string path = folder.File("link.qzd");
    SessionConfig c = BusyConfig();
    ASSERT_TRUE(Write(SessionWriteMode::Whole, path, c));
    std::string before = ReadTextFile(path);
    // This record differs from the stored one in nearly every field, so writing anything besides
    // the link name would change the file.
    SessionConfig renamed = DefaultSessionConfig("");
    strcpy(renamed.HostLinkName, "DSP99");
    ASSERT_TRUE(Write(SessionWriteMode::HostLinkOnly, path, renamed));
    std::string after = ReadTextFile(path);
    size_t at = before.find("HostLinkName=DSP01");
    ASSERT_NE(at, std::string::npos);
    // 18 is the length of "HostLinkName=DSP01". Editing the old text by hand gives the exact file
    // expected after the write.
    before.replace(at, 18, "HostLinkName=DSP99");
    EXPECT_EQ(after, before);
}

TEST_F(SessionFile, FailedWritesLeaveTheOriginalAndNoCopyBehind)
{
    std::string path = folder.File("locked.qzd");
    const std::string original = "[Session]\r\nHostLinkName=KEEP\r\n[Toolbars-Bar0]\r\nVisible=1\r\n";
    WriteTextFile(path, original);
    // The read-only attribute makes replacing the file fail, which the writer must report as
    // access denied.
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    DWORD error = 0;
    EXPECT_FALSE(Write(SessionWriteMode::Whole, path, BusyConfig(), &error));
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(ReadTextFile(path), original);

    error = 0;
    EXPECT_FALSE(Write(SessionWriteMode::Whole, folder.File("no such folder\\x.qzd"), BusyConfig(), &error));
    // Only some error is required here; which code Windows gives for the missing folder is left
    // open.
    EXPECT_NE(error, 0u);
    // The settings file is stamped even so; nothing else is left.
    EXPECT_EQ(folder.Files(), (std::vector<std::string>{"kolvarin.ini", "locked.qzd"}));
}

TEST_F(SessionFile, AFailurePartWayKeepsTheOriginal)
{
    std::string path = folder.File("partway.qzd");
    const std::string original = "[Session]\r\nHostLinkName=KEEP\r\nLeft=7\r\n";
    WriteTextFile(path, original);
    {
        // The inner block matters: the copy's destructor has to run before the folder is listed,
        // as the temporary file must be gone by then.
        ProfileCopy copy(path.c_str());
        // This goes to the copy, so the original still says KEEP although the write succeeded.
        ASSERT_TRUE(copy.Write("Session", "HostLinkName", "NEW"));
        // Stands in for a full disk. From here on writes and the commit must fail, and the first
        // error must still be reported at the end.
        copy.Fail(ERROR_DISK_FULL);
        EXPECT_FALSE(copy.Write("Session", "Left", "8"));
        EXPECT_FALSE(copy.Commit());
        EXPECT_EQ(copy.Error(), static_cast<DWORD>(ERROR_DISK_FULL));
    }
    EXPECT_EQ(ReadTextFile(path), original);
    // The settings file is absent because this test uses the copy directly and not the session
    // writer that stamps it.
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"partway.qzd"});
}

TEST_F(SessionFile, EveryWriteStampsTheSettingsFile)
{
    std::string path = folder.File("stamp.qzd");
    WriteTextFile(settings, "[Main]\r\nSave=1\r\n");
    std::vector<std::string> accepted;
    // The stamp is precise to the second and the clock may tick during the write, so each second
    // from before to after is accepted.
    time_t before = time(nullptr);
    // The mode that writes only the link name has to stamp the settings file as well.
    ASSERT_TRUE(Write(SessionWriteMode::HostLinkOnly, path, BusyConfig()));
    time_t after = time(nullptr);
    for (time_t t = before; t <= after; ++t) {
        char text[128];
        tm local;
        localtime_s(&local, &t);
        // In the Microsoft runtime "%#c" gives the long form of date and time. The test must
        // format it in the same way as the writer.
        const char* format = "%#c";
        strftime(text, sizeof text, format, &local);
        accepted.push_back(text);
    }
    std::string stamp = Value(settings, "LastWrite", "Time");
    EXPECT_NE(std::find(accepted.begin(), accepted.end(), stamp), accepted.end()) << stamp;
    EXPECT_GT(stamp.size(), 10u);
    // Stamping adds its own section and must keep the settings that were already there.
    EXPECT_EQ(Value(settings, "Main", "Save"), "1");
}
