// Macros in the real program on the demo host: a recording saved through
// the Save As dialog (and the question before a forced extension replaces a
// file), a sign-on macro played from a macro button, played text as the host
// shows it, a recorded cursor move played back, the player's messages with
// their line numbers, a loop without keys that Stop ends, and the commands'
// states on the main toolbar.
#include "tests/api/ApiFixture.h"

#include <set>

#include "resources/kolvarin/KolvarinIds.h"

namespace kolvarintest {
namespace {

class MacroProcess : public ApiProgramTest {
protected:
    // A session whose macro button 1 plays `file`.
    bool OpenWithButton(const std::string& file)
    {
        if (!Open(nullptr, true, "[MacroButtons]\r\nMacro0=Test," + file + "\r\n"))
            return false;
        return WaitForResult(names.getCursor, 0, 0, RowColumn(6, 53)) == RowColumn(6, 53);
    }

    std::string MacroFile(const std::string& name, const std::string& text) const
    {
        const std::string path = m_work + name;
        WriteAll(path, text);
        return path;
    }

    void Command(UINT id) const { PostMessageA(main, WM_COMMAND, id, 0); }

    // The main toolbar's state of a command, once the program's idle time
    // has brought it to `expected`.
    LRESULT ButtonState(UINT id, LRESULT expected) const
    {
        const LRESULT mask = TBSTATE_ENABLED | TBSTATE_CHECKED;
        LRESULT state = -1;
        const DWORD start = GetTickCount();
        do {
            for (HWND bar = FindWindowExA(main, nullptr, TOOLBARCLASSNAMEA, nullptr); bar;
                 bar = FindWindowExA(main, bar, TOOLBARCLASSNAMEA, nullptr)) {
                const LRESULT s = SendWithTimeout(bar, TB_GETSTATE, id, 0);
                if (s != -1)
                    state = s & mask;
            }
            if (state == expected)
                break;
            PumpMessagesFor(30);
        } while (GetTickCount() - start < kWaitMs);
        return state;
    }

    // The length of the "REC" pane's text, once it is `expected`.
    int RecordingPaneLength(int expected) const
    {
        constexpr int kRecordingPane = 10;
        HWND bar = FindWindowExA(main, nullptr, STATUSCLASSNAMEA, nullptr);
        int length = -1;
        const DWORD start = GetTickCount();
        do {
            length = LOWORD(SendWithTimeout(bar, SB_GETTEXTLENGTHA, kRecordingPane, 0));
            if (length == expected)
                break;
            PumpMessagesFor(30);
        } while (GetTickCount() - start < kWaitMs);
        return length;
    }

    static constexpr LRESULT Enabled = TBSTATE_ENABLED;
    static constexpr LRESULT Checked = TBSTATE_CHECKED;
};

TEST_F(MacroProcess, RecordingTypedKeysAndEnterSavesTheirLines)
{
    ASSERT_TRUE(OpenWithButton(""));
    EXPECT_EQ(ButtonState(ID_MACRO_RECORD, Enabled), Enabled);
    EXPECT_EQ(ButtonState(ID_MACRO_STOP_RECORD, 0), 0);
    EXPECT_EQ(RecordingPaneLength(0), 0);
    Command(ID_MACRO_RECORD);
    EXPECT_EQ(RecordingPaneLength(3), 3) << "REC shows while recording";
    EXPECT_EQ(ButtonState(ID_MACRO_RECORD, Checked), Checked) << "ticked and disabled while recording";
    EXPECT_EQ(ButtonState(ID_MACRO_PAUSE_RECORD, Enabled), Enabled);
    EXPECT_EQ(ButtonState(ID_MACRO_STOP_RECORD, Enabled), Enabled);
    PostMessageA(view, WM_CHAR, 'a', 1);
    PostMessageA(view, WM_CHAR, 'b', 1);
    // What the right CONTROL key becomes through the keyboard map.
    PostMessageA(view, names.hostKey, 0x1127, 0);

    // A cancelled Save As keeps the recording for another Stop.
    Command(ID_MACRO_STOP_RECORD);
    HWND dialog = WaitForBox(*m_program);
    ASSERT_NE(dialog, nullptr);
    Press(dialog, IDCANCEL);
    EXPECT_EQ(ButtonState(ID_MACRO_STOP_RECORD, Enabled), Enabled);
    EXPECT_EQ(ButtonState(ID_MACRO_RECORD, Enabled), Enabled) << "paused: Record resumes";
    EXPECT_EQ(RecordingPaneLength(0), 0) << "no REC while paused";

    Command(ID_MACRO_STOP_RECORD);
    const std::string name = m_work + "signon";
    ASSERT_TRUE(ChooseInFileDialog(*m_program, name));
    EXPECT_EQ(ButtonState(ID_MACRO_STOP_RECORD, 0), 0);
    const DWORD start = GetTickCount();
    while (ReadAll(name + ".QZM").empty() && GetTickCount() - start < kWaitMs)
        PumpMessagesFor(30);
    EXPECT_EQ(ReadAll(name + ".QZM"), "SEND a\r\nSEND b\r\nHOSTKEY (Enter)\r\n");
}

TEST_F(MacroProcess, ASignOnMacroReachesTheMainMenu)
{
    const std::string macro = MacroFile("SignOn.QZM", "SEND qsecofr\nHOSTKEY (Enter)\n");
    ASSERT_TRUE(OpenWithButton(macro));
    Command(ID_MACRO_BUTTON_FIRST);
    EXPECT_EQ(WaitForResult(names.getCursor, 0, 0, RowColumn(20, 7)), RowColumn(20, 7));
    const ApiAnswer text = Through(names.getScreen, MAKEWPARAM(80, 0), 0, 0, 0, 80, 0);
    ASSERT_EQ(text.bytes.size(), 80u);
    EXPECT_EQ(text.bytes.substr(1, 4), "MAIN");
    EXPECT_EQ(ButtonState(ID_MACRO_PLAY, Enabled), Enabled) << "played to its end";
}

TEST_F(MacroProcess, TheMessagesOfABadMacroGiveItsLine)
{
    const std::string macro = m_work + "Bad.QZM";
    ASSERT_TRUE(OpenWithButton(macro));
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"send x\nHOSTKEY (Cmd 1)\n", "Unknown or invalid host key name at line 2."},
        {"LABEL A\nSEND\n", "Invalid send statment at line 2."},
        {"LABEL A\n\nGOTO\n", "Invalid label name after GOTO on line 3."},
        {"GOTO B\nLABEL A\n", "Invalid label name after GOTO on line 1."},
    };
    for (const auto& c : cases) {
        WriteAll(macro, c.text);
        Command(ID_MACRO_BUTTON_FIRST);
        EXPECT_TRUE(AnswerBox(*m_program, c.message, IDOK)) << c.text;
        EXPECT_EQ(ButtonState(ID_MACRO_STOP_PLAY, 0), 0) << c.text;
    }
}

TEST_F(MacroProcess, PlayedTextReachesTheHostAsWritten)
{
    // Two blanks after SEND type a leading blank; a character above 0x7F is
    // typed as itself; the last line has no line feed and keeps its last character.
    const std::string macro = MacroFile("Text.QZM", "SEND  x\nSEND \xE9\nSEND xy");
    ASSERT_TRUE(OpenWithButton(macro));
    Command(ID_MACRO_BUTTON_FIRST);
    EXPECT_EQ(WaitForResult(names.getCursor, 0, 0, RowColumn(6, 58)), RowColumn(6, 58));
    EXPECT_EQ(ButtonState(ID_MACRO_PLAY, Enabled), Enabled) << "played to its end";
    const ApiAnswer text = Through(names.getScreen, MAKEWPARAM(6 * 80, 0), 0, 0, 0, 6 * 80, 0);
    ASSERT_EQ(text.bytes.size(), 6u * 80);
    EXPECT_EQ(text.bytes.substr(5 * 80 + 52, 6), " x\xE9xy ");
}

// The codes of typed keys the program sent, without the shift make and
// break codes the key path puts between them to set the shift state.
std::vector<int> KeyCodesSent(const std::string& log)
{
    std::vector<int> keys;
    for (int code : SentScanCodes(log))
        if (code != 0x57 && code != 0xD7)
            keys.push_back(code);
    return keys;
}

TEST_F(MacroProcess, ASendLongerThanTheKeyQueueFinishesOverLaterSteps)
{
    // 300 letters, more than the queue holds: every one goes out once, in
    // order, across the steps (the host wraps them round its input fields).
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += static_cast<char>('a' + i % 26);
    const std::string macro = MacroFile("Long.QZM", "SEND " + text + "\n");
    ASSERT_TRUE(OpenWithButton(macro));
    const size_t before = KeyCodesSent(CallLog()).size();
    Command(ID_MACRO_BUTTON_FIRST);
    std::vector<int> sent = KeyCodesSent(CallLog());
    const DWORD start = GetTickCount();
    while (sent.size() < before + text.size() && GetTickCount() - start < kWaitMs) {
        PumpMessagesFor(50);
        sent = KeyCodesSent(CallLog());
    }
    EXPECT_EQ(ButtonState(ID_MACRO_PLAY, Enabled), Enabled) << "played to its end";
    sent = KeyCodesSent(CallLog());
    ASSERT_EQ(sent.size(), before + text.size());
    const std::vector<int> letters(sent.begin() + static_cast<long>(before), sent.end());
    for (size_t i = 26; i < letters.size(); ++i)
        ASSERT_EQ(letters[i], letters[i - 26]) << "letter " << i;
    EXPECT_EQ(std::set<int>(letters.begin(), letters.begin() + 26).size(), 26u) << "a code for each letter";
}

TEST_F(MacroProcess, ARecordedCursorMovePlaysBackToTheSameCursor)
{
    // The moves a click makes (the key path's cursor move, here asked for
    // through SetCursor) are recorded as named cursor keys.
    const std::string name = m_work + "Move";
    ASSERT_TRUE(OpenWithButton(name + ".QZM"));
    Command(ID_MACRO_RECORD);
    EXPECT_EQ(RecordingPaneLength(3), 3);
    EXPECT_EQ(Direct(names.setCursor, 0, RowColumn(10, 30)), 0);
    EXPECT_EQ(WaitForResult(names.getCursor, 0, 0, RowColumn(10, 30)), RowColumn(10, 30));
    Command(ID_MACRO_STOP_RECORD);
    ASSERT_TRUE(ChooseInFileDialog(*m_program, name));
    const DWORD start = GetTickCount();
    while (ReadAll(name + ".QZM").empty() && GetTickCount() - start < kWaitMs)
        PumpMessagesFor(30);
    const std::string recorded = ReadAll(name + ".QZM");
    EXPECT_NE(recorded.find("HOSTKEY ("), std::string::npos) << recorded;
    EXPECT_EQ(recorded.find("<UNKNOWN>"), std::string::npos) << recorded;

    EXPECT_EQ(Direct(names.setCursor, 0, RowColumn(6, 53)), 0);
    EXPECT_EQ(WaitForResult(names.getCursor, 0, 0, RowColumn(6, 53)), RowColumn(6, 53));
    Command(ID_MACRO_BUTTON_FIRST);
    EXPECT_EQ(WaitForResult(names.getCursor, 0, 0, RowColumn(10, 30)), RowColumn(10, 30));
    EXPECT_EQ(ButtonState(ID_MACRO_PLAY, Enabled), Enabled) << "played to its end";
}

TEST_F(MacroProcess, AMacroTheForcedExtensionWouldReplaceIsAskedAbout)
{
    const std::string existing = MacroFile("Replace.QZM", "SEND old\r\n");
    ASSERT_TRUE(OpenWithButton(""));
    Command(ID_MACRO_RECORD);
    EXPECT_EQ(RecordingPaneLength(3), 3);
    PostMessageA(view, WM_CHAR, 'a', 1);
    // The file dialog gives the name back in its own case.
    const std::string question = LowerCase(existing + " already exists.\nDo you want to replace it?");

    for (const int answer : {IDNO, IDYES}) {
        Command(ID_MACRO_STOP_RECORD);
        HWND dialog = WaitForBox(*m_program);
        ASSERT_TRUE(ChooseInFileDialog(*m_program, m_work + "Replace.txt"));
        for (const DWORD chosen = GetTickCount(); IsWindow(dialog) && GetTickCount() - chosen < kWaitMs;)
            PumpMessagesFor(20);
        HWND box = WaitForBox(*m_program);
        ASSERT_NE(box, nullptr) << "no replace question";
        EXPECT_EQ(LowerCase(MessageBoxText(box)), question);
        Press(box, answer);
        for (const DWORD pressed = GetTickCount(); IsWindow(box) && GetTickCount() - pressed < kWaitMs;)
            PumpMessagesFor(20);
        if (answer == IDNO) {
            EXPECT_EQ(ButtonState(ID_MACRO_STOP_RECORD, Enabled), Enabled) << "still to be saved";
            EXPECT_EQ(ReadAll(existing), "SEND old\r\n");
        }
    }
    EXPECT_EQ(ButtonState(ID_MACRO_STOP_RECORD, 0), 0);
    EXPECT_EQ(ReadAll(existing), "SEND a\r\n");
    EXPECT_EQ(GetFileAttributesA((m_work + "Replace.txt").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(MacroProcess, ALoopWithoutKeysLeavesTheWindowAnsweringUntilStopOrDisconnect)
{
    const std::string macro = MacroFile("Loop.QZM", "LABEL A\nGOTO A\n");
    ASSERT_TRUE(OpenWithButton(macro));
    EXPECT_EQ(ButtonState(ID_MACRO_PLAY, Enabled), Enabled);
    Command(ID_MACRO_BUTTON_FIRST);
    EXPECT_EQ(ButtonState(ID_MACRO_PLAY, Checked), Checked) << "ticked and disabled while playing";
    EXPECT_EQ(ButtonState(ID_MACRO_PAUSE_PLAY, Enabled), Enabled);
    EXPECT_EQ(Direct(names.getDim, 0, 0), 2) << "the window answers";

    Command(ID_MACRO_PAUSE_PLAY);
    EXPECT_EQ(ButtonState(ID_MACRO_PAUSE_PLAY, Checked), Checked);
    EXPECT_EQ(ButtonState(ID_MACRO_PLAY, Enabled), Enabled);
    Command(ID_MACRO_PLAY);
    EXPECT_EQ(ButtonState(ID_MACRO_PLAY, Checked), Checked);
    Command(ID_MACRO_STOP_PLAY);
    EXPECT_EQ(ButtonState(ID_MACRO_PLAY, Enabled), Enabled);
    EXPECT_EQ(ButtonState(ID_MACRO_STOP_PLAY, 0), 0);

    // The session's end stops playing and closes the file.
    Command(ID_MACRO_BUTTON_FIRST);
    EXPECT_EQ(ButtonState(ID_MACRO_PLAY, Checked), Checked);
    Command(ID_SESSION_DISCONNECT);
    if (HWND box = WaitForBox(*m_program))
        Press(box, GetDlgItem(box, IDOK) ? IDOK : IDYES);
    EXPECT_EQ(WaitForResult(names.getDim, 0, 0, -1), -1) << "disconnected";
    EXPECT_EQ(ButtonState(ID_MACRO_STOP_PLAY, 0), 0);
    EXPECT_TRUE(DeleteFileA(macro.c_str())) << "the file is closed";
}

}  // namespace
}  // namespace kolvarintest
