// Macros in the real program on the demo host: a recording saved through
// the Save As dialog, a sign-on macro played from a macro button, the
// player's messages with their line numbers, a loop without keys that Stop
// ends, and the commands' states on the main toolbar.
#include "tests/api/ApiFixture.h"

#include "resources/kolvarin/KolvarinIds.h"

namespace kolvarintest {
namespace {

// Drives the macro commands of the running program from outside, through posted commands, and
// judges them by what the program then shows. Each test opens a session whose button entry names a
// macro file, and goes on only once the host's cursor stands at its starting place. Commands are
// posted and return at once, so every check of a toolbar button or the REC pane polls until the
// expected state appears or the deadline passes. The macro files live in the test's work folder,
// and a button's file may be written after the session has opened.
class MacroProcess : public ApiProgramTest {
protected:
    // A session whose macro button 1 plays `file`.
    bool OpenWithButton(const std::string& file)
    {
        if (!Open(nullptr, true, "[MacroButtons]\r\nMacro0=Test," + file + "\r\n"))
            return false;
        // Success means the cursor was seen at row 6, column 53; without this wait the first keys
        // could come before the host's screen.
        return WaitForResult(names.getCursor, 0, 0, RowColumn(6, 53)) == RowColumn(6, 53);
    }

    std::string MacroFile(const std::string& name, const std::string& text) const
    {
        const std::string path = m_work + name;
        WriteAll(path, text);
        return path;
    }

    // Posted rather than sent, because some commands open a dialog or message box: a send would
    // not return until that box closed, and this same thread has to answer it.
    void Command(UINT id) const { PostMessageA(main, WM_COMMAND, id, 0); }

    // The main toolbar's state of a command, once the program's idle time
    // has brought it to `expected`.
    LRESULT ButtonState(UINT id, LRESULT expected) const
    {
        // The other state bits, such as hidden or wrap, are masked out so that results compare
        // equal to Enabled, Checked or 0.
        const LRESULT mask = TBSTATE_ENABLED | TBSTATE_CHECKED;
        // Stays -1 when no toolbar has the button, which keeps a missing button apart from a
        // disabled one, 0.
        LRESULT state = -1;
        const DWORD start = GetTickCount();
        do {
            // The window can have several toolbars, so each direct child of the class is asked;
            // one without the command answers TB_GETSTATE with -1 and is passed over.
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
        // On a timeout this is the last state seen, so a failed expectation prints the real value.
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
            // The low word of the answer is the length; the high word holds the pane's drawing
            // style and would spoil the comparison.
            length = LOWORD(SendWithTimeout(bar, SB_GETTEXTLENGTHA, kRecordingPane, 0));
            if (length == expected)
                break;
            PumpMessagesFor(30);
        } while (GetTickCount() - start < kWaitMs);
        return length;
    }

    // Each stands for the whole masked state: Enabled means enabled and not ticked, Checked means
    // ticked and not enabled.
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
    // Waiting for the pane also makes sure that recording has begun before the first key is
    // posted.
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
    // The dialog can be gone before the file is written, so the test polls until it has content.
    // The name was typed without an extension, and the file is looked for with .QZM.
    const DWORD start = GetTickCount();
    while (ReadAll(name + ".QZM").empty() && GetTickCount() - start < kWaitMs)
        PumpMessagesFor(30);
    // Each typed character gets a SEND line of its own, and the host key is written by name in
    // brackets. The cancelled dialog has neither lost nor doubled a line.
    EXPECT_EQ(ReadAll(name + ".QZM"), "SEND a\r\nSEND b\r\nHOSTKEY (Enter)\r\n");
}

TEST_F(MacroProcess, ASignOnMacroReachesTheMainMenu)
{
    const std::string macro = MacroFile("SignOn.QZM", "SEND qsecofr\nHOSTKEY (Enter)\n");
    ASSERT_TRUE(OpenWithButton(macro));
    Command(ID_MACRO_BUTTON_FIRST);
    // The macro starts at row 6, column 53; the cursor gets to row 20, column 7 only after the
    // name was typed and Enter was answered with the next screen.
    EXPECT_EQ(WaitForResult(names.getCursor, 0, 0, RowColumn(20, 7)), RowColumn(20, 7));
    const ApiAnswer text = Through(names.getScreen, MAKEWPARAM(80, 0), 0, 0, 0, 80, 0);
    ASSERT_EQ(text.bytes.size(), 80u);
    // The comparison starts at the second of the 80 bytes, so the first one does not matter.
    EXPECT_EQ(text.bytes.substr(1, 4), "MAIN");
    EXPECT_EQ(ButtonState(ID_MACRO_PLAY, Enabled), Enabled) << "played to its end";
}

TEST_F(MacroProcess, TheMessagesOfABadMacroGiveItsLine)
{
    // Only the path is fixed here; the file is first written in the loop, after the session has
    // opened.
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
        // Rewritten under the same name while the program runs, so each press of the button must
        // read the file anew.
        WriteAll(macro, c.text);
        Command(ID_MACRO_BUTTON_FIRST);
        EXPECT_TRUE(AnswerBox(*m_program, c.message, IDOK)) << c.text;
        // Stop has to be disabled again before the next round, or the next button press would meet
        // a macro still playing.
        EXPECT_EQ(ButtonState(ID_MACRO_STOP_PLAY, 0), 0) << c.text;
    }
}

TEST_F(MacroProcess, ALoopWithoutKeysLeavesTheWindowAnsweringUntilStopOrDisconnect)
{
    const std::string macro = MacroFile("Loop.QZM", "LABEL A\nGOTO A\n");
    ASSERT_TRUE(OpenWithButton(macro));
    EXPECT_EQ(ButtonState(ID_MACRO_PLAY, Enabled), Enabled);
    Command(ID_MACRO_BUTTON_FIRST);
    EXPECT_EQ(ButtonState(ID_MACRO_PLAY, Checked), Checked) << "ticked and disabled while playing";
    EXPECT_EQ(ButtonState(ID_MACRO_PAUSE_PLAY, Enabled), Enabled);
    // This call needs an answer from the program while the macro loops, and the loop itself never
    // waits for the host.
    EXPECT_EQ(Direct(names.getDim, 0, 0), 2) << "the window answers";

    Command(ID_MACRO_PAUSE_PLAY);
    EXPECT_EQ(ButtonState(ID_MACRO_PAUSE_PLAY, Checked), Checked);
    EXPECT_EQ(ButtonState(ID_MACRO_PLAY, Enabled), Enabled);
    // Play on a paused macro resumes it, so the button goes back to ticked and disabled.
    Command(ID_MACRO_PLAY);
    EXPECT_EQ(ButtonState(ID_MACRO_PLAY, Checked), Checked);
    Command(ID_MACRO_STOP_PLAY);
    EXPECT_EQ(ButtonState(ID_MACRO_PLAY, Enabled), Enabled);
    EXPECT_EQ(ButtonState(ID_MACRO_STOP_PLAY, 0), 0);

    // The session's end stops playing and closes the file.
    Command(ID_MACRO_BUTTON_FIRST);
    EXPECT_EQ(ButtonState(ID_MACRO_PLAY, Checked), Checked);
    Command(ID_SESSION_DISCONNECT);
    // A question may or may not appear on disconnecting; if it does, it is accepted with OK where
    // it has that button, else with Yes.
    if (HWND box = WaitForBox(*m_program))
        Press(box, GetDlgItem(box, IDOK) ? IDOK : IDYES);
    EXPECT_EQ(WaitForResult(names.getDim, 0, 0, -1), -1) << "disconnected";
    EXPECT_EQ(ButtonState(ID_MACRO_STOP_PLAY, 0), 0);
    // Windows refuses to delete a file that is held open without delete sharing, so success shows
    // that the player let go of it.
    EXPECT_TRUE(DeleteFileA(macro.c_str())) << "the file is closed";
}

}  // namespace
}  // namespace kolvarintest
