// The recorder through the key path's recording hook, its Stop with Save As,
// and recordings that play back to the same scan codes.
#include <gtest/gtest.h>
#include <string>
#include "KeyPathDoubles.h"
#include "TestFolder.h"
#include "common/HostKeyCode.h"
#include "display/macro/MacroPlayer.h"
#include "display/macro/MacroRecorder.h"

namespace {

class SaveDialogs : public MacroSaveDialogs {
public:
    bool ChooseSaveName(std::string& path) override
    {
        ++asked;
        if (name.empty())
            return false;
        path = name;
        return true;
    }
    bool ConfirmReplace(const std::string& path) override
    {
        replaceAsked.push_back(path);
        return replace;
    }
    void ReportSaveFailure(const std::string& path, DWORD) override { failures.push_back(path); }

    std::string name;
    bool replace = false;
    int asked = 0;
    std::vector<std::string> replaceAsked;
    std::vector<std::string> failures;
};

// The view's side: the key path records into the recorder and plays for the
// player, on a session server that takes every scan code.
class KeyPathSide : public KeyPathMacro, public MacroKeyHost {
public:
    explicit KeyPathSide(const std::string& tempDirectory) : recorder(tempDirectory)
    {
        path.SetTable(&UsaTable());
    }
    bool Playing() const override { return player.PlayState() == MacroPlayer::Playing; }
    bool Recording() const override { return recorder.RecordState() == MacroRecorder::Recording; }
    void RecordHostKey(UINT code) override { recorder.RecordKey(code); }
    void ClearDelayAfterEnter() override { player.ClearDelayAfterEnter(); }
    void ResetStepCountdown() override {}

    bool HasSession() const override { return true; }
    std::uint8_t Indicators() override { return 0; }
    int AidWait() const override { return 0; }
    bool TransferBusy() override { return false; }
    int SendHostKey(UINT code) override { return path.SendHostKey(code); }
    void PumpKeys() override { path.PumpKeys(); }
    void ShowMacroMessage(UINT id, int line) override { messages.push_back({id, line}); }
    void ReportOpenFailure(const std::string&) override {}
    bool ChooseMacroToPlay(std::string&) override { return false; }

    // Plays the file as the view tick would, then drains the key path.
    void PlayToEnd(const std::string& file)
    {
        player.PlayMacro(file.c_str());
        for (int tick = 0; tick < 2000 && player.PlayState() == MacroPlayer::Playing; ++tick) {
            player.PlayKeys();
            path.PumpKeys();
        }
        for (int tick = 0; tick < 50; ++tick)
            path.PumpKeys();
    }

    RecordingServer server;
    MacroRecorder recorder;
    MacroProgress progress;
    MacroPlayer player{*this, progress};
    HostKeyPath path{server, this};
    std::vector<std::pair<UINT, int>> messages;
};

class MacroRecorderTest : public ::testing::Test {
protected:
    TestFolder folder_;
    KeyPathSide side_{folder_.Path()};
    SaveDialogs dialogs_;
};

TEST_F(MacroRecorderTest, TypedKeysAndEnterSaveAsTheirLines)
{
    ASSERT_TRUE(side_.recorder.Record());
    const std::string temp = side_.recorder.RecordTempPath();
    EXPECT_EQ(temp.rfind(folder_.Path(), 0), 0u);
    side_.path.SendHostKey('a');
    side_.path.SendHostKey('b');
    side_.path.SendHostKey(HostKey::Enter);
    side_.path.SendHostKey(0);  // refused by the key path: not recorded
    dialogs_.name = folder_.File("signon");
    ASSERT_TRUE(side_.recorder.Stop(dialogs_));
    EXPECT_EQ(side_.recorder.RecordState(), MacroRecorder::Off);
    EXPECT_EQ(ReadTextFile(folder_.File("signon.QZM")), "SEND a\r\nSEND b\r\nHOSTKEY (Enter)\r\n");
    EXPECT_EQ(GetFileAttributesA(temp.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(MacroRecorderTest, PauseWritesAPauseLineAndRecordsNothingMeanwhile)
{
    side_.recorder.Record();
    side_.path.SendHostKey('a');
    side_.recorder.Pause();
    EXPECT_EQ(side_.recorder.RecordState(), MacroRecorder::Paused);
    side_.path.SendHostKey('b');
    side_.recorder.Record();
    side_.path.SendHostKey(HostKey::Cmd(5));
    EXPECT_EQ(ReadTextFile(side_.recorder.RecordTempPath()), "SEND a\r\nPAUSE\r\nHOSTKEY (Cmd  5)\r\n");
}

TEST_F(MacroRecorderTest, CancelledSaveKeepsTheRecordingForAnotherStop)
{
    side_.recorder.Record();
    side_.path.SendHostKey('q');
    EXPECT_FALSE(side_.recorder.Stop(dialogs_));
    EXPECT_EQ(side_.recorder.RecordState(), MacroRecorder::Paused);
    dialogs_.name = folder_.File("kept.qzm");
    EXPECT_TRUE(side_.recorder.Stop(dialogs_));
    EXPECT_EQ(ReadTextFile(folder_.File("kept.QZM")), "SEND q\r\n");
    EXPECT_FALSE(side_.recorder.Stop(dialogs_));
    EXPECT_EQ(dialogs_.asked, 2);
}

TEST_F(MacroRecorderTest, TheForcedExtensionReplacesAFileOnlyAfterAsking)
{
    const std::string existing = folder_.File("old.QZM");
    WriteTextFile(existing, "SEND old\r\n");
    side_.recorder.Record();
    side_.path.SendHostKey('n');
    dialogs_.name = folder_.File("old.txt");
    EXPECT_FALSE(side_.recorder.Stop(dialogs_));
    EXPECT_EQ(dialogs_.replaceAsked, (std::vector<std::string>{existing}));
    EXPECT_EQ(ReadTextFile(existing), "SEND old\r\n");
    EXPECT_EQ(side_.recorder.RecordState(), MacroRecorder::Paused);
    dialogs_.replace = true;
    EXPECT_TRUE(side_.recorder.Stop(dialogs_));
    EXPECT_EQ(ReadTextFile(existing), "SEND n\r\n");
}

// Recorded keys play back as the same scan codes, including those without
// names: CONTROL+TAB, CONTROL+Z, a carriage return and a click's cursor move.
TEST_F(MacroRecorderTest, RecordingsPlayBackToTheSameScanCodes)
{
    SessionStatus status{};
    status.SystemAvailable = 1;
    status.CursorOffset = 9;  // row 1, column 10
    side_.recorder.Record();
    // Error Reset opens a click and empties the queue, so the click comes
    // first, as it would after the keys before it had gone out.
    side_.path.MoveHostCursor(3, 17, status, 24, 80);
    side_.path.SendHostKey('x');
    side_.path.SendHostKey(HostKey::ControlTab);
    side_.path.SendHostKey(0x1A);
    side_.path.SendHostKey('\r');
    const Codes typed = side_.server.sent;
    dialogs_.name = folder_.File("click");
    ASSERT_TRUE(side_.recorder.Stop(dialogs_));
    const std::string text = ReadTextFile(folder_.File("click.QZM"));
    EXPECT_EQ(text.find("UNKNOWN"), std::string::npos);
    EXPECT_NE(text.find("HOSTKEY (Fast Right)"), std::string::npos) << text;

    side_.server.sent.clear();
    side_.path.Clear();
    side_.path.SetTable(&UsaTable());
    side_.PlayToEnd(folder_.File("click.QZM"));
    EXPECT_TRUE(side_.messages.empty());
    EXPECT_EQ(side_.server.sent, typed);
}

}  // namespace
