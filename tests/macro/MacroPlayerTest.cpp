// The macro player against a recording key path: the file's commands, the
// messages with their line numbers, pacing and the unfinished-line state.
#include <gtest/gtest.h>
#include <string>
#include "MacroDoubles.h"
#include "TestFolder.h"
#include "common/HostKeyCode.h"
#include "display/macro/MacroPlayer.h"

namespace {

// Writes short macro files, plays them through a RecordingKeyHost and checks the keys, messages
// and state that result. PlayMacro already runs the first step, so much can be checked straight
// after Play; later steps are made by calling PlayKeys. The host's room is the number of keys it
// still accepts, and since its pump does not refill it, tests raise it by hand between steps.
// MacroProgress holds what a step left unfinished, which the next step takes up.
class MacroPlayerTest : public ::testing::Test {
protected:
    // Plays `text` as a macro file and returns the player.
    MacroPlayer& Play(const std::string& text)
    {
        path_ = folder_.File("test.qzm");
        WriteTextFile(path_, text);
        player_.PlayMacro(path_.c_str());
        return player_;
    }

    TestFolder folder_;
    std::string path_;
    RecordingKeyHost host_;
    MacroProgress progress_;
    // Declared after host_ and progress_ because it is built from both, and so it is also
    // destroyed before them.
    MacroPlayer player_{host_, progress_};
};

struct BadLine {
    const char* file;
    UINT message;
    int line;
};

TEST_F(MacroPlayerTest, BadLinesStopWithTheirMessageAndLine)
{
    const BadLine cases[] = {
        {"SEND a\nHOSTKEY (Cmd 1)\nSEND b\n", MacroMessage::UnknownHostKey, 2},
        {"SEND a\n\nHOSTKEY (Nothing)\n", MacroMessage::UnknownHostKey, 3},
        {"SEND a\nSEND\nSEND b\n", MacroMessage::InvalidSend, 2},
        {"SEND a\nSEND \n", MacroMessage::InvalidSend, 2},
        {"SEND a\nGOTO\n", MacroMessage::InvalidLabel, 2},
        {"LABEL A\nSEND a\nSEND b\nGOTO B\n", MacroMessage::InvalidLabel, 4},
    };
    for (const BadLine& c : cases) {
        // One player and host serve all the cases, so what the previous one left must go first.
        host_.messages.clear();
        host_.keys.clear();
        Play(c.file);
        ASSERT_EQ(host_.messages.size(), 1u) << c.file;
        EXPECT_EQ(host_.messages[0].first, c.message) << c.file;
        EXPECT_EQ(host_.messages[0].second, c.line) << c.file;
        EXPECT_EQ(player_.PlayState(), MacroPlayer::Off) << c.file;
        EXPECT_FALSE(player_.FileOpen()) << c.file;
        // The keys ahead of the bad line have already gone out; an error does not take them back.
        EXPECT_EQ(host_.Typed().substr(0, 1), "a") << c.file;
    }
}

TEST_F(MacroPlayerTest, HostKeyNamesAreExactAndMayHoldBlanks)
{
    // Leading blanks and a name without parentheses are both accepted, but the two blanks inside
    // "Cmd  1" belong to the name.
    Play("HOSTKEY (Field Exit)\n  HOSTKEY (Cmd  1)\nHOSTKEY Enter\n");
    EXPECT_TRUE(host_.messages.empty());
    EXPECT_EQ(host_.keys, (std::vector<UINT>{HostKey::FieldExit, HostKey::Cmd(1), HostKey::Enter}));
    EXPECT_EQ(player_.PlayState(), MacroPlayer::Off);
    EXPECT_FALSE(player_.FileOpen());
}

struct SendCase {
    const char* file;
    const char* typed;
};

TEST_F(MacroPlayerTest, SendTypesEverythingAfterItsBlank)
{
    const SendCase cases[] = {
        {"send x\nSEND y\n", "y"},              // a lower-case word is no command
        {"SEND  x\n", " x"},                    // the second blank is text
        {"SEND \xE9\n", "\xE9"},                // above 0x7F
        {"SEND a\nSEND xy", "axy"},             // the last line has no line feed
        {"SEND ab\r\nSEND c\r\n", "abc"},       // written by a text-mode writer
        {"SEND \x1A\nSEND z\n", "\x1A" "z"},    // CONTROL+Z is no end of file
        {"NOISE\n\nLABEL A\nSEND q\n", "q"},
    };
    for (const SendCase& c : cases) {
        host_.keys.clear();
        Play(c.file);
        // Characters above 0x7F must reach the host as codes below 0x100: a sign-extended 0xE9
        // would exceed the highest code the host takes and be refused.
        EXPECT_EQ(host_.Typed(), c.typed) << c.file;
        EXPECT_TRUE(host_.messages.empty()) << c.file;
    }
}

TEST_F(MacroPlayerTest, ALongSendFinishesOverLaterSteps)
{
    const std::string text(300, 'k');
    host_.room = 100;
    Play("SEND " + text + "\nSEND z\n");
    EXPECT_EQ(host_.keys.size(), 100u);
    // The index is that of the next character to send. With 100 places a step, the text is
    // complete after two more steps, and z goes in the third.
    EXPECT_EQ(progress_.PendingIndex, 100);
    EXPECT_GE(host_.pumps, 1);
    for (int step = 0; step < 3; ++step) {
        host_.room = 100;
        player_.PlayKeys();
    }
    host_.room = 100;
    player_.PlayKeys();
    EXPECT_EQ(host_.Typed(), text + "z");
    EXPECT_EQ(player_.PlayState(), MacroPlayer::Off);
}

TEST_F(MacroPlayerTest, AHostKeyTheQueueRefusesGoesOutNextStep)
{
    host_.room = 1;
    Play("SEND a\nHOSTKEY (Enter)\nSEND b\n");
    // The a takes the only place, so Enter is refused and kept in PendingKey. The next step has to
    // send it before reading on, or the order of keys would change.
    EXPECT_EQ(host_.keys, (std::vector<UINT>{'a'}));
    EXPECT_EQ(progress_.PendingKey, HostKey::Enter);
    host_.room = 10;
    player_.PlayKeys();
    EXPECT_EQ(host_.keys, (std::vector<UINT>{'a', HostKey::Enter, 'b'}));
    EXPECT_EQ(progress_.PendingKey, MacroProgress::NoKey);
}

TEST_F(MacroPlayerTest, EnterWaitsForTheHost)
{
    // One step queues every line the queue takes; the next step waits.
    Play("HOSTKEY (Enter)\nSEND x\nPAUSE\nSEND y\n");
    EXPECT_TRUE(player_.DelayAfterEnter());
    EXPECT_EQ(host_.keys, (std::vector<UINT>{HostKey::Enter, 'x'}));
    // Play ends the pause but not the delay that Enter set, so y still stays back.
    player_.Play();
    EXPECT_EQ(host_.keys.size(), 2u);

    // Input inhibited clears the delay without playing; an AID wait and a
    // running transfer hold the step too.
    host_.indicators = MacroPlayer::InputInhibited;
    player_.PlayKeys();
    EXPECT_FALSE(player_.DelayAfterEnter());
    host_.indicators = 0;
    host_.aidWait = 2;
    player_.PlayKeys();
    host_.aidWait = 0;
    host_.transferBusy = true;
    player_.PlayKeys();
    EXPECT_EQ(host_.keys.size(), 2u);
    host_.transferBusy = false;
    player_.PlayKeys();
    EXPECT_EQ(host_.keys, (std::vector<UINT>{HostKey::Enter, 'x', 'y'}));
}

TEST_F(MacroPlayerTest, PauseLineWaitsForPlay)
{
    Play("SEND a\nPAUSE\nSEND b\n");
    EXPECT_EQ(player_.PlayState(), MacroPlayer::Paused);
    EXPECT_EQ(host_.Typed(), "a");
    // Only Play leaves the paused state, and it goes on after the PAUSE line instead of asking for
    // a file.
    player_.PlayKeys();  // a step while paused plays nothing
    EXPECT_EQ(host_.Typed(), "a");
    player_.Play();
    EXPECT_EQ(host_.Typed(), "ab");
    EXPECT_EQ(player_.PlayState(), MacroPlayer::Off);
}

TEST_F(MacroPlayerTest, ALoopWithoutKeysEndsEachStepAndStopEndsIt)
{
    Play("LABEL A\nGOTO A\n");
    EXPECT_EQ(player_.PlayState(), MacroPlayer::Playing);
    // No key ever fills the queue here, so a step needs another way to end; otherwise PlayKeys
    // would not return from this loop.
    for (int step = 0; step < 5; ++step)
        player_.PlayKeys();
    EXPECT_EQ(player_.PlayState(), MacroPlayer::Playing);
    EXPECT_TRUE(host_.messages.empty());
    player_.Stop();
    EXPECT_EQ(player_.PlayState(), MacroPlayer::Off);
    EXPECT_FALSE(player_.FileOpen());
}

TEST_F(MacroPlayerTest, ALoopWithKeysRunsUntilTheQueueIsFull)
{
    host_.room = 7;
    Play("LABEL (Top Of Loop)\nSEND x\nGOTO (Top Of Loop)\n");
    EXPECT_EQ(host_.Typed(), "xxxxxxx");
    // Seven places take seven x. The eighth SEND is then pending at its first character, so index
    // 0 here does not mean that nothing is left.
    EXPECT_EQ(progress_.PendingIndex, 0);
    EXPECT_EQ(player_.PlayState(), MacroPlayer::Playing);
    host_.room = 3;
    player_.PlayKeys();
    EXPECT_EQ(host_.keys.size(), 10u);
    EXPECT_GT(progress_.MacroLineNumber, 0);
}

TEST_F(MacroPlayerTest, DisconnectStopsAndClosesTheFile)
{
    // One place lets a out and leaves "bc" pending with the file open, which is the state
    // Disconnect has to clear.
    host_.room = 1;
    Play("SEND abc\n");
    ASSERT_TRUE(player_.FileOpen());
    player_.Disconnect();
    EXPECT_EQ(player_.PlayState(), MacroPlayer::Off);
    EXPECT_FALSE(player_.FileOpen());
    // The next macro does not inherit the rest of that line.
    host_.keys.clear();
    host_.room = 10;
    Play("SEND z\n");
    EXPECT_EQ(host_.Typed(), "z");
}

TEST_F(MacroPlayerTest, WithoutASessionNothingPlays)
{
    host_.session = false;
    Play("SEND a\n");
    // The double counts refused keys as calls too, so 0 means that no key was even tried, although
    // the state is Playing.
    EXPECT_EQ(host_.calls, 0);
    EXPECT_EQ(player_.PlayState(), MacroPlayer::Playing);
}

TEST_F(MacroPlayerTest, AMissingFileIsReportedAndNothingPlays)
{
    const std::string missing = folder_.File("missing.qzm");
    player_.PlayMacro(missing.c_str());
    EXPECT_EQ(host_.openFailures, (std::vector<std::string>{missing}));
    EXPECT_EQ(player_.PlayState(), MacroPlayer::Off);
}

TEST_F(MacroPlayerTest, PlayAsksForTheFileAndCancelDoesNothing)
{
    // With nothing playing, Play asks the host for a file. The empty name in the double acts as a
    // cancel, which must not be reported as a failure to open.
    player_.Play();
    EXPECT_EQ(player_.PlayState(), MacroPlayer::Off);
    EXPECT_TRUE(host_.openFailures.empty());
    host_.chosen = folder_.File("chosen.qzm");
    WriteTextFile(host_.chosen, "SEND c\n");
    player_.Play();
    EXPECT_EQ(host_.Typed(), "c");
}

}  // namespace
