// Session > Properties in the real program: the sheet over the open
// session, Apply into it and Cancel after Apply, OK that saves the file, and
// the General page's program settings.
#include "SessionSheetFixture.h"

#include "common/SessionConfig.h"
#include "platform/framework/FrameworkIds.h"
#include "resources/kolvarin/ConfigKeyToolIds.h"
#include "resources/kolvarin/ConfigSessionIds.h"
#include "resources/kolvarin/KolvarinIds.h"

namespace sessproptest {
namespace {

using kolvarintest::BarButton;
using kolvarintest::ReadToolbar;
using kolvarintest::LowerCase;
using kolvarintest::WindowsFile;

// Handed to AnswerBox as the expected text of the language box. The two literals join into one
// line, and the space that ends the first is the one between "until the" and "next time".
constexpr const char* kLanguageNotice =
    "You have changed the language used in the menus and dialogs, this change will not take effect until the "
    "next time the emulator is run.";

// A key of a settings file as it is on disk now ("" when missing).
std::string Profile(const std::string& path, const char* section, const char* key)
{
    const std::string value = IniValue(path, section, key);
    return value == "<none>" ? "" : value;
}

// Drops every trailing backslash, so that "c:\work\" and "c:\work" compare equal. The path is
// taken by value and the caller's string stays as it was.
std::string TrimSlash(std::string path)
{
    // The empty test has to come first: a path of backslashes alone is used up entirely, and
    // back() on an empty string is undefined.
    while (!path.empty() && path.back() == '\\')
        path.pop_back();
    return path;
}

TEST_F(SessionSheet, ShowsTheSessionPagesWithApplyAndOpensOnThePageUsedLast)
{
    // The tab index counts from 0, so 1 stands for General, the second of the eight tabs;
    // TCM_GETCURSEL below must give the same number.
    ASSERT_NE(OpenSheet("ActivePropPage=1\r\n"), nullptr);
    EXPECT_EQ(WindowText(m_sheet), "Quorvin 5250 Terminal Emulator");
    EXPECT_EQ(TabTexts(m_sheet, m_program->Id()),
              (std::vector<std::string>{"Device", "General", "Display", "Font", "API", "Colors", "Keyboard", "ToolBar"}));
    HWND apply = ApplyButton(m_sheet);
    ASSERT_NE(apply, nullptr);
    EXPECT_TRUE(IsWindowVisible(apply));
    // Apply is there but greyed, because no page has reported a change yet.
    EXPECT_FALSE(IsWindowEnabled(apply));
    EXPECT_EQ(SendWithTimeout(GetDlgItem(m_sheet, 0x3020), TCM_GETCURSEL, 0, 0), 1);
    // The page shown at Cancel is the one to open on next time.
    ShowPage("ToolBar");
    PostButton(m_sheet, IDCANCEL);
    ASSERT_TRUE(SheetGone());
    // The key is read after the program has ended, so the check does not depend on when during the
    // run it is written. ToolBar is the eighth tab, hence "7".
    CloseProgram(m_main);
    EXPECT_EQ(Profile(SettingsFile(), "Main", "ActivePropPage"), "7");
}

TEST_F(SessionSheet, ApplyThenCancelGivesTheSessionBackAndWritesNothing)
{
    ASSERT_NE(OpenSheet(), nullptr);
    // Both the whole session file and the LastWrite time are kept as text before the first change;
    // later checks need only compare for equality.
    const std::string before = ReadAll(m_session);
    const std::string stamp = IniValue(SettingsFile(), "LastWrite", "Time");
    // A precondition for the checks below: Print has to be the first button, so that removing it
    // moves ID_FILE_PRINT_CONFIG to index 0 and Cancel has something visible to bring back.
    ASSERT_EQ(CustomBar()[0].command, ID_FILE_PRINT);
    RemoveFirstToolButton();
    EXPECT_TRUE(IsWindowEnabled(ApplyButton(m_sheet)));
    SendWithTimeout(m_sheet, PSM_PRESSBUTTON, PSBTN_APPLYNOW, 0);
    // Ends the test here if the sheet's thread no longer answers; otherwise the bar and the Apply
    // button are read after the apply.
    ASSERT_TRUE(Settle(m_sheet));
    EXPECT_EQ(CustomBar()[0].command, ID_FILE_PRINT_CONFIG);
    EXPECT_FALSE(IsWindowEnabled(ApplyButton(m_sheet)));
    // Apply changes only the open session. The file must still be byte for byte what it was.
    EXPECT_EQ(ReadAll(m_session), before);

    PostButton(m_sheet, IDCANCEL);
    ASSERT_TRUE(SheetGone());
    // Polled, so it does not matter whether the bar is restored before or after the sheet's window
    // disappears.
    ASSERT_TRUE(WaitUntil([&] { return CustomBar()[0].command == ID_FILE_PRINT; }));
    EXPECT_EQ(ReadAll(m_session), before);
    EXPECT_EQ(IniValue(SettingsFile(), "LastWrite", "Time"), stamp);
    CloseProgram(m_main);
}

TEST_F(SessionSheet, ApplyShowsNewColoursOnTheScreenAndCancelBringsTheOldOnesBack)
{
    // The session is replaced before Launch, and the sheet is opened in a separate step further
    // down, so that the screen can be checked while nothing covers it.
    m_session = SessionFile("Colours.qzd", kConnected, kFixedFont);
    ASSERT_NE(Launch(), nullptr);
    constexpr int kWhitePair = 1;
    ColorPair colours[SessionColorCount];
    LoadDefaultColors(colours, 0);
    // The expected colours come from the default table instead of being written out, so the test
    // follows the defaults if they change.
    const COLORREF white = colours[kWhitePair].Foreground;
    const COLORREF black = colours[kWhitePair].Background;
    const COLORREF blue = RGB(0, 0, 255);
    // "Sign On" in white on black from row 1, column 36.
    const Cell cell = FontCell("Courier New", 16, 8);
    // Establishes the starting state. Without it the last check, that the old colours are back,
    // could pass on a screen that had never shown them properly.
    ASSERT_TRUE(WaitUntil([&] { return CellShows(View(), cell, 1, 36, white, black); }));
    ASSERT_NE(OpenProperties(), nullptr);
    // The sheet away from the screen's first row.
    SetWindowPos(m_sheet, nullptr, 1280 - 520, 1024 - 520, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const std::string before = ReadAll(m_session);
    const std::string stamp = IniValue(SettingsFile(), "LastWrite", "Time");

    HWND page = ShowPage("Colors");
    ASSERT_NE(page, nullptr);
    HWND list = GetDlgItem(page, IDC_COLOR_ATTRIBUTES);
    // The start index -1 searches the list from its top. Windows carries the string of a standard
    // list box message over to the other process, so no remote buffer is needed as it is for the
    // tab texts.
    SendWithTimeout(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("White Text"));
    // A selection made by message sends no LBN_SELCHANGE to the parent. The page would not learn
    // of the new line, so the notification is sent by hand.
    SendWithTimeout(page, WM_COMMAND, MAKEWPARAM(IDC_COLOR_ATTRIBUTES, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    // Only the background is picked; the foreground stays white, which gives the white on blue
    // expected after Apply.
    SendWithTimeout(GetDlgItem(page, IDC_COLOR_FIRST_BACKGROUND + 4), BM_CLICK, 0, 0);
    SendWithTimeout(m_sheet, PSM_PRESSBUTTON, PSBTN_APPLYNOW, 0);
    EXPECT_TRUE(WaitUntil([&] { return CellShows(View(), cell, 1, 36, white, blue); }, 5000));
    EXPECT_EQ(ReadAll(m_session), before);

    PostButton(m_sheet, IDCANCEL);
    ASSERT_TRUE(SheetGone());
    // Cancel has to repaint the terminal as well as restore the values, so the same cell is read
    // from the screen again.
    EXPECT_TRUE(WaitUntil([&] { return CellShows(View(), cell, 1, 36, white, black); }, 5000));
    EXPECT_EQ(ReadAll(m_session), before);
    EXPECT_EQ(IniValue(SettingsFile(), "LastWrite", "Time"), stamp);
    CloseProgram(m_main);
}

TEST_F(SessionSheet, ApplyThenOkKeepsTheValuesAndWritesTheFile)
{
    ASSERT_NE(OpenSheet(), nullptr);
    RemoveFirstToolButton();
    SendWithTimeout(m_sheet, PSM_PRESSBUTTON, PSBTN_APPLYNOW, 0);
    ASSERT_TRUE(Settle(m_sheet));
    // The change was already taken over by Apply and nothing is pending now. OK must write the
    // file all the same.
    PostButton(m_sheet, IDOK);
    ASSERT_TRUE(SheetGone());
    EXPECT_TRUE(SavedFileHolds({{"CustomToolBar", "CustomButton0", "32776,5,0"}}));
    EXPECT_EQ(CustomBar()[0].command, ID_FILE_PRINT_CONFIG);
    CloseProgram(m_main);
}

TEST_F(SessionSheet, FrenchWritesBothSettingsFilesAndShowsTheNotice)
{
    ASSERT_NE(OpenSheet(), nullptr);
    HWND page = ShowPage("General");
    ASSERT_NE(page, nullptr);
    // The notice depends on a change of language, so the page has to start from another one than
    // the French chosen next.
    EXPECT_EQ(WindowText(GetDlgItem(page, IDC_GEN_LANGUAGE)), "English");
    // CB_SELECTSTRING sends no CBN_SELCHANGE and none is sent by hand, so the choice has to be
    // picked up from the combo box itself at OK.
    SendWithTimeout(GetDlgItem(page, IDC_GEN_LANGUAGE), CB_SELECTSTRING, static_cast<WPARAM>(-1),
                    reinterpret_cast<LPARAM>("French"));
    SendWithTimeout(GetDlgItem(page, IDC_GEN_HOME_DIR), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(m_work.c_str()));
    // Posted, not sent: the OK handler brings up the notice, and a sent message would wait behind
    // that box instead of letting the test answer it.
    PostButton(m_sheet, IDOK);
    EXPECT_TRUE(kolvarintest::AnswerBox(*m_program, kLanguageNotice, IDOK, m_sheet));
    ASSERT_TRUE(SheetGone());
    EXPECT_EQ(LowerCase(Profile(SettingsFile(), "Main", "Language")), "kolfra.dll");
    const std::string printer = WindowsFile("brimoran.ini");
    EXPECT_EQ(Profile(printer, "Main", "Language"), "BRIFRA.DLL");
    // Only the expected side is lowered, so the directory must have been stored in lower case. A
    // trailing backslash makes no difference.
    EXPECT_EQ(TrimSlash(Profile(printer, "Main", "HomeDir")), TrimSlash(LowerCase(m_work)));
    EXPECT_EQ(TrimSlash(Profile(SettingsFile(), "Main", "HomeDir")), TrimSlash(LowerCase(m_work)));
    CloseProgram(m_main);
}

TEST_F(SessionSheet, AHomeDirectoryMustBeAnExistingDirectoryAndEmptyMeansTheStartupDirectory)
{
    ASSERT_NE(OpenSheet(), nullptr);
    HWND page = ShowPage("General");
    ASSERT_NE(page, nullptr);
    // The name is appended without a separator, so m_work has to end in a backslash.
    const std::string file = m_work + "plain.txt";
    kolvarintest::WriteAll(file, "not a directory");
    // Two ways to be wrong: a path that does not exist, and one that exists but is a file. The
    // second would slip past a check for mere existence.
    for (const std::string& wrong : {m_work + "missing", file}) {
        SCOPED_TRACE(wrong);
        SendWithTimeout(GetDlgItem(page, IDC_GEN_HOME_DIR), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wrong.c_str()));
        PostButton(m_sheet, IDOK);
        EXPECT_TRUE(kolvarintest::AnswerBox(*m_program,
                                            "The directory " + LowerCase(wrong) +
                                                " is not valid.\nLeave this field blank to accept the default "
                                                "directory.",
                                            IDOK, m_sheet));
        // The refused OK has to be finished before the sheet is looked at, since it must stay open
        // for the next attempt.
        ASSERT_TRUE(Settle(m_sheet));
        EXPECT_TRUE(IsWindowVisible(m_sheet));
    }
    // Neither refused OK may have stored a directory in this file.
    EXPECT_TRUE(Profile(WindowsFile("brimoran.ini"), "Main", "HomeDir").empty());

    SendWithTimeout(GetDlgItem(page, IDC_GEN_HOME_DIR), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    PostButton(m_sheet, IDOK);
    ASSERT_TRUE(SheetGone());
    const std::string startup = TrimSlash(LowerCase(TestProcess::BinDirectory()));
    // The blank field is saved as the startup directory written out, not as an empty value.
    EXPECT_EQ(TrimSlash(Profile(SettingsFile(), "Main", "HomeDir")), startup);
    // English was shown at open: both files again, no notice.
    EXPECT_EQ(Profile(WindowsFile("brimoran.ini"), "Main", "Language"), "BRIENG.DLL");
    EXPECT_EQ(TrimSlash(Profile(WindowsFile("brimoran.ini"), "Main", "HomeDir")), startup);
    std::string text;
    // Waiting for something that must not come always takes the full time, hence the short limit.
    // A box that does come has its text printed.
    EXPECT_EQ(WaitForBox(*m_program, &text, 300), nullptr) << text;
    CloseProgram(m_main);
}

// True for BST_CHECKED alone; a box in the indeterminate state counts as not checked.
bool Checked(HWND page, int id)
{
    return SendWithTimeout(GetDlgItem(page, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

TEST_F(SessionSheet, TheDisplayPageShowsTheSeparatorAndKeepsTheSoundFileWhileTheBeepIsOff)
{
    // The two hot spot keys differ on purpose, although the page has a single box for them; the
    // separator starts as one that the example shows as blanks.
    m_session = SessionFile("Display.qzd", "HostLinkName=DEMODSP\r\nActive=0\r\nAudiableBEEP=1\r\n"
                                           "BeepWav=c:\\sounds\\ding.wav\r\n",
                            "[Font]\r\nColumnSep=2\r\n[HotSpots]\r\nCmdSpots=1\r\nMenuSpots=0\r\n");
    ASSERT_NE(OpenSheet(), nullptr);
    HWND page = ShowPage("Display");
    ASSERT_NE(page, nullptr);
    // One of the two keys set to 1 is enough to check the box.
    EXPECT_TRUE(Checked(page, IDC_DISP_ENABLE_SPOTS));
    EXPECT_EQ(WindowText(GetDlgItem(page, IDC_DISP_EXAMPLE)), "User  ID . . . .       ");
    SendWithTimeout(GetDlgItem(page, IDC_DISP_SEP_VERTICAL), BM_CLICK, 0, 0);
    // The example keeps its length: its last six blanks turn into bars.
    EXPECT_EQ(WindowText(GetDlgItem(page, IDC_DISP_EXAMPLE)), "User  ID . . . . ||||||");
    EXPECT_TRUE(IsWindowEnabled(ApplyButton(m_sheet)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, IDC_DISP_WAV)));
    // The beep starts switched on, so this one click turns it off and greys the file name and its
    // Browse button.
    SendWithTimeout(GetDlgItem(page, IDC_DISP_BEEP), BM_CLICK, 0, 0);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_DISP_WAV)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_DISP_BROWSE)));

    // An empty short name shows no letter.
    page = ShowPage("API");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(SendWithTimeout(GetDlgItem(page, IDC_API_SHORT_NAME), CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(WindowText(GetDlgItem(page, IDC_API_SHORT_NAME)), "");

    PostButton(m_sheet, IDOK);
    ASSERT_TRUE(SheetGone());
    // The untouched box saves both hot spot keys as 1, although MenuSpots was 0. The sound file is
    // kept although its field was greyed at OK.
    EXPECT_TRUE(SavedFileHolds({{"HotSpots", "MenuSpots", "1"},
                                {"HotSpots", "CmdSpots", "1"},
                                {"Font", "ColumnSep", "0"},
                                {"Session", "AudiableBEEP", "0"},
                                {"Session", "BeepWav", "c:\\sounds\\ding.wav"},
                                {"Session", "ShortName", ""}}));
    CloseProgram(m_main);
}

TEST_F(SessionSheet, ClearingHllapiEmptiesTheShortNameAndAnUnknownPasteKeyIsKept)
{
    // 12345 stands for a paste key the page does not know. The combo box shows "Cmd  1" for it,
    // yet OK must write back the number from the file and not the one for the text shown.
    m_session = SessionFile("Api.qzd", "HostLinkName=DEMODSP\r\nActive=0\r\nWinHLLAPI=1\r\nShortName=B\r\n"
                                       "PasteEOLKey=12345\r\n");
    ASSERT_NE(OpenSheet(), nullptr);
    HWND page = ShowPage("API");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(WindowText(GetDlgItem(page, IDC_API_SHORT_NAME)), "B");
    EXPECT_EQ(WindowText(GetDlgItem(page, IDC_API_PASTE_KEY)), "Cmd  1");
    // WinHLLAPI starts at 1, so the click clears it, and the short name loses its selection at
    // once, before OK.
    SendWithTimeout(GetDlgItem(page, IDC_API_HLLAPI), BM_CLICK, 0, 0);
    EXPECT_EQ(SendWithTimeout(GetDlgItem(page, IDC_API_SHORT_NAME), CB_GETCURSEL, 0, 0), CB_ERR);
    PostButton(m_sheet, IDOK);
    ASSERT_TRUE(SheetGone());
    EXPECT_TRUE(SavedFileHolds(
        {{"Session", "WinHLLAPI", "0"}, {"Session", "ShortName", ""}, {"Session", "PasteEOLKey", "12345"}}));
    CloseProgram(m_main);
}

// Reads the pixel from the screen itself, so the swatch must not be covered by another window. It
// polls for up to five seconds because painting may lag behind the click.
bool ShowsColour(HWND swatch, COLORREF colour)
{
    return WaitUntil([&] { return ScreenColourAtCentre(swatch) == colour; }, 5000);
}

TEST_F(SessionSheet, ColorsMarkTheSelectedPairAndNodisplayTakesOneColourForBoth)
{
    ASSERT_NE(OpenSheet(), nullptr);
    HWND page = ShowPage("Colors");
    ASSERT_NE(page, nullptr);
    HWND list = GetDlgItem(page, IDC_COLOR_ATTRIBUTES);
    // No line is selected at open; the click on the bright option is what selects the first.
    EXPECT_EQ(SendWithTimeout(list, LB_GETCURSEL, 0, 0), LB_ERR);
    SendWithTimeout(GetDlgItem(page, IDC_COLOR_BRIGHT), BM_CLICK, 0, 0);
    EXPECT_EQ(SendWithTimeout(list, LB_GETCURSEL, 0, 0), 0);
    // The sorted list's first line.
    EXPECT_EQ(SendWithTimeout(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("Blue Text")),
              0);
    // Blue on black: the blue foreground swatch and the black background
    // swatch are marked (white on black), the others not.
    EXPECT_TRUE(ShowsColour(GetDlgItem(page, IDC_COLOR_FIRST_SWATCH + 4), RGB(0, 0, 0)));
    // A swatch without a mark shows its own colour at the centre; a marked one shows the colour of
    // the mark there, which is why the black background swatch reads white.
    EXPECT_TRUE(ShowsColour(GetDlgItem(page, IDC_COLOR_FIRST_SWATCH + 5), RGB(255, 255, 0)));
    EXPECT_TRUE(ShowsColour(GetDlgItem(page, IDC_COLOR_FIRST_BACKGROUND), RGB(255, 255, 255)));
    EXPECT_TRUE(ShowsColour(GetDlgItem(page, IDC_COLOR_FIRST_BACKGROUND + 4), RGB(0, 0, 255)));

    SendWithTimeout(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("Nodisplay"));
    SendWithTimeout(page, WM_COMMAND, MAKEWPARAM(IDC_COLOR_ATTRIBUTES, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    SendWithTimeout(GetDlgItem(page, IDC_COLOR_FIRST_SWATCH + 9), BM_CLICK, 0, 0);
    // The background group's mark follows.
    EXPECT_TRUE(ShowsColour(GetDlgItem(page, IDC_COLOR_FIRST_BACKGROUND + 9), RGB(0, 0, 0)));
    // The black background swatch reads black again, so its mark has moved away.
    EXPECT_TRUE(ShowsColour(GetDlgItem(page, IDC_COLOR_FIRST_BACKGROUND), RGB(0, 0, 0)));
    PostButton(m_sheet, IDOK);
    ASSERT_TRUE(SheetGone());
    // The digits follow the COLORREF value, in which RGB(0, 0, 255) is FF0000: Color6 is still
    // blue on black. Color9 holds the one colour picked for both halves.
    EXPECT_TRUE(SavedFileHolds({{"Colors", "Color9", "DFDFDF,DFDFDF"}, {"Colors", "Color6", "FF0000,000000"}}));
    CloseProgram(m_main);
}

}  // namespace
}  // namespace sessproptest
