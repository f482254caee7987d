// The host key path against a recording session server, with the US
// scan-code table the program carries.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>
#include "KeyPathDoubles.h"
#include "TraceSink.h"
#include "display/keyboard/HostKeyPath.h"

namespace {

// Checks how HostKeyPath turns host key codes into scan codes, when it holds them back and when it
// drops them. SendHostKey queues a key and pumps at once; later pumps come from Tick() or
// PumpKeys(). Codes the server accepts collect in server.sent, which the tests compare with rows
// of the US table. The server's flags play a missing device, a refusing server or inhibited input,
// and this macro double switches playing and recording on. The path needs its table and a reset
// before the first key.
class RecordingMacro : public KeyPathMacro {
public:
    bool Playing() const override { return playing; }
    bool Recording() const override { return recording; }
    void RecordHostKey(UINT code) override { recorded.push_back(code); }
    void ClearDelayAfterEnter() override { ++delayCleared; }
    void ResetStepCountdown() override { ++countdownResets; }

    bool playing = false;
    bool recording = false;
    std::vector<UINT> recorded;
    int delayCleared = 0;
    int countdownResets = 0;
};

class HostKeyPathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // UsaTable() stays all zero when the resource cannot be loaded, so one known byte is
        // tested first: row 97 ('a') starts at 6 * 97 = 582, and its first code is at 583.
        ASSERT_EQ(UsaTable()[6 * 'a' + 1], 0xD7) << "KSCN_USA resource missing";
        path.SetTable(&UsaTable());
        path.ResetKeyPath();
    }

    // The view tick's part in the key path: the inhibit indicator's changes,
    // the AID wait, then the pump.
    void Tick()
    {
        bool inhibited = (server.indicators & HostKeyPath::InputInhibited) != 0;
        // The path is told of changes, not of the state at each tick. The change goes in before
        // the AID wait advances, and the pump comes last so that a key released by either can go
        // out in the same tick.
        if (inhibited != lastInhibited)
            path.InhibitChanged(inhibited);
        lastInhibited = inhibited;
        path.AdvanceAidWait();
        path.PumpKeys();
    }

    // Changes the indicator byte alone; the path gets its InhibitChanged call at the next Tick().
    void SetInhibited(bool on)
    {
        server.indicators = on ? HostKeyPath::InputInhibited : 0;
    }

    // A row is 6 bytes: byte 0 is skipped here, and bytes 1 to 5 hold the scan codes, ended early
    // by a zero.
    Codes RowCodes(std::uint16_t row) const
    {
        Codes codes;
        for (int i = 1; i <= 5 && UsaTable()[row * 6 + i]; ++i)
            codes.push_back(UsaTable()[row * 6 + i]);
        return codes;
    }

    // The path keeps using the server and macro it is given, so both are declared before it and
    // outlive it.
    RecordingServer server;
    RecordingMacro macro;
    HostKeyPath path{server, &macro};
    bool lastInhibited = false;
};

// The rows for 'A' and 'B' both begin with shift code 0x57. With stripping on, the second 0x57 is
// left out because that shift state already stands.
TEST_F(HostKeyPathTest, StripShiftSkipsARepeatedShiftCode)
{
    struct Case { bool strip; Codes expected; };
    const Case cases[] = {
        {true, {0x57, 0x11, 0x05}},          // twinax
        {false, {0x57, 0x11, 0x57, 0x05}},   // "TN5250 (TCP/IP) Driver"
    };
    for (const Case& c : cases) {
        RecordingServer s;
        HostKeyPath p(s);
        p.SetTable(&UsaTable());
        p.SetStripShift(c.strip);
        p.ResetKeyPath();
        EXPECT_EQ(p.SendHostKey('A'), HostKeyPath::Queued);
        EXPECT_EQ(p.SendHostKey('B'), HostKeyPath::Queued);
        EXPECT_EQ(s.sent, c.expected) << "strip " << c.strip;
    }
}

// From column 10 to 17 is 7 columns. The expected codes fit 7 / 3 = 2 shifted moves and 7 % 3 = 1
// plain move, after an Error Reset. Stripping is off so that each shift code stays visible.
TEST_F(HostKeyPathTest, MoveHostCursorSendsErrorResetAndCursorKeys)
{
    TraceSink trace(TraceSourceDisplay);
    path.SetStripShift(false);
    SessionStatus status{};
    status.SystemAvailable = 1;
    status.CursorOffset = 5 * 80 + 9;   // row 6, column 10
    path.MoveHostCursor(6, 17, status, 24, 80);
    EXPECT_EQ(server.sent, (Codes{0xD7, 0x7E, 0x57, 0x73, 0x73, 0xD7, 0x73}));

    // Six keys are traced for seven codes, since Error Reset alone sends two (D7 7E). The trace
    // gives row numbers, without the 0x1000 offset.
    std::vector<std::string> keys;
    for (const std::string& line : TraceSink::Lines())
        if (line.rfind("Send key value", 0) == 0)
            keys.push_back(line);
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "Send key value 297, 0x129\n", "Send key value 324, 0x144\n",
                        "Send key value 328, 0x148\n", "Send key value 328, 0x148\n",
                        "Send key value 323, 0x143\n", "Send key value 328, 0x148\n"}));
}

// Columns are sent before rows. Two columns give 2 / 3 = 0 shifted moves, yet the shift pair 57 D7
// still goes out ahead of the two plain moves.
TEST_F(HostKeyPathTest, MoveHostCursorLeftAndAcrossRows)
{
    path.SetStripShift(false);
    SessionStatus status{};
    status.SystemAvailable = 1;
    status.CursorOffset = 9 * 80 + 19;   // row 10, column 20
    // Two columns left: no shifted moves; three rows up. The target is clamped.
    path.MoveHostCursor(7, 18, status, 24, 80);
    EXPECT_EQ(server.sent, (Codes{0xD7, 0x7E, 0x57, 0xD7, 0x72, 0x72, 0x71, 0x71, 0x71}));

    server.sent.clear();
    // The status still says row 10, so the distance is 24 - 10 = 14 rows after clamping. With no
    // column to cross, no shift pair is sent.
    path.MoveHostCursor(99, 20, status, 24, 80);   // to row 24, same column
    Codes expected{0xD7, 0x7E};
    expected.insert(expected.end(), 14, 0x70);
    EXPECT_EQ(server.sent, expected);
}

// Each of the three calls has one obstacle: input inhibited, system not available, no device. Not
// even the leading Error Reset may be sent.
TEST_F(HostKeyPathTest, MoveHostCursorWaitsForTheHost)
{
    SessionStatus status{};
    status.SystemAvailable = 1;
    status.Indicators = HostKeyPath::InputInhibited;
    path.MoveHostCursor(1, 40, status, 24, 80);
    status.Indicators = 0;
    status.SystemAvailable = 0;
    path.MoveHostCursor(1, 40, status, 24, 80);
    status.SystemAvailable = 1;
    server.device = false;
    path.MoveHostCursor(1, 40, status, 24, 80);
    EXPECT_TRUE(server.sent.empty());
}

TEST_F(HostKeyPathTest, FullQueueRefusesTheKeyAndKeepsTheOthersInOrder)
{
    path.SetStripShift(false);
    server.refuseAll = true;
    const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::vector<std::uint16_t> rows;
    // One key more than QueueSize fits, because the first leaves the queue as the current key
    // while its code is refused. The key after these gets QueueFull.
    for (int i = 0; i < HostKeyPath::QueueSize + 1; ++i) {
        std::uint16_t row = static_cast<std::uint8_t>(letters[i % letters.size()]);
        ASSERT_EQ(path.SendHostKey(row), HostKeyPath::Queued) << "key " << i;
        rows.push_back(row);
        if (i == 0) {
            EXPECT_EQ(path.CurrentKey(), row);   // taken at its pump, its first code refused
        }
    }
    EXPECT_EQ(path.SendHostKey('z'), HostKeyPath::QueueFull);

    server.refuseAll = false;
    for (int tick = 0; tick < 40; ++tick)
        Tick();
    // Stripping is off, so the expected output is simply the rows' codes joined in typing order.
    // The refused 'z' must not appear.
    Codes expected;
    for (std::uint16_t row : rows) {
        Codes codes = RowCodes(row);
        expected.insert(expected.end(), codes.begin(), codes.end());
    }
    EXPECT_EQ(server.sent, expected);
}

TEST_F(HostKeyPathTest, BufferingHoldsTheKeyAfterAnAidKey)
{
    // Enter, then 'x' while the host never inhibits input: five ticks.
    path.SendHostKey(HostKey::Enter);
    path.SendHostKey('x');
    EXPECT_EQ(server.sent, (Codes{0xD7, 0x68}));
    for (int tick = 1; tick <= 4; ++tick) {
        Tick();
        EXPECT_EQ(server.sent.size(), 2u) << "tick " << tick;
    }
    Tick();
    EXPECT_EQ(server.sent, (Codes{0xD7, 0x68, 0x02}));   // strip shift: D7 stands
}

// The inhibit change ends the counted wait, and from then on the indicator itself holds the key.
// Ten ticks, twice the five that would otherwise release it, must send nothing.
TEST_F(HostKeyPathTest, BufferingWaitsForTheUnlockWhenTheHostInhibits)
{
    path.SendHostKey(HostKey::Enter);
    path.SendHostKey('x');
    SetInhibited(true);
    Tick();
    EXPECT_EQ(path.AidWait(), 0);   // the host answered
    for (int tick = 0; tick < 10; ++tick)
        Tick();
    EXPECT_EQ(server.sent.size(), 2u);
    SetInhibited(false);
    Tick();
    EXPECT_EQ(server.sent, (Codes{0xD7, 0x68, 0x02}));
}

TEST_F(HostKeyPathTest, WithoutBufferingKeysGoAtOnce)
{
    path.SetBuffering(false);
    path.SendHostKey(HostKey::Enter);
    SetInhibited(true);
    path.SendHostKey('x');
    EXPECT_EQ(server.sent, (Codes{0xD7, 0x68, 0x02}));
}

// During play a pump sends one code, so Enter (D7 68) needs two. The AID wait holds 'x' even
// though buffering is off.
TEST_F(HostKeyPathTest, MacroPlayPacesLikeBufferingAndSendsOneCodePerPump)
{
    path.SetBuffering(false);
    macro.playing = true;
    path.SendHostKey(HostKey::Enter);
    EXPECT_EQ(server.sent, (Codes{0xD7}));
    path.PumpKeys();
    EXPECT_EQ(server.sent, (Codes{0xD7, 0x68}));
    path.SendHostKey('x');   // held by the AID wait
    path.PumpKeys();
    EXPECT_EQ(server.sent.size(), 2u);
    EXPECT_GE(macro.delayCleared, 1);
}

// After System Request the path ignores the inhibit, so 'a' goes through. That state ends with
// Error Reset or with an unlock; in the unlock case input is inhibited again at once, so that 'b'
// has something to wait for.
TEST_F(HostKeyPathTest, SystemRequestKeysPassWhileInhibited)
{
    struct Case { const char* name; bool unlock; };
    for (const Case& c : {Case{"Error Reset", false}, Case{"unlock", true}}) {
        RecordingServer s;
        HostKeyPath p(s);
        p.SetTable(&UsaTable());
        p.ResetKeyPath();
        s.indicators = HostKeyPath::InputInhibited;
        p.SendHostKey(HostKey::SystemRequest);
        p.SendHostKey('a');
        EXPECT_EQ(s.sent, (Codes{0x57, 0x7C, 0xD7, 0x11})) << c.name;
        EXPECT_TRUE(p.IgnoreInhibit());

        if (c.unlock) {
            p.InhibitChanged(false);
            p.InhibitChanged(true);
        } else {
            p.SendHostKey(HostKey::ErrorReset);   // goes: it clears the queue first
        }
        EXPECT_FALSE(p.IgnoreInhibit()) << c.name;
        // Measured after the state was ended, since Error Reset sends codes of its own.
        size_t before = s.sent.size();
        p.SendHostKey('b');
        EXPECT_EQ(s.sent.size(), before) << c.name << ": 'b' must wait for the unlock";
    }
}

// 'a' is already the current key with its first code refused, and must be dropped along with the
// queued 'b' and 'c'.
TEST_F(HostKeyPathTest, ErrorResetDiscardsTheQueue)
{
    server.refuseAll = true;
    path.SendHostKey('a');
    path.SendHostKey('b');
    path.SendHostKey('c');
    path.SendHostKey(HostKey::ErrorReset);
    server.refuseAll = false;
    Tick();
    EXPECT_EQ(server.sent, (Codes{0xD7, 0x7E}));
}

// Valid rows are 1 to 328 (0x148), with or without the 0x1000 offset. 0x1149 and 329 are one past
// the end, and 0x1000 comes down to row 0.
TEST_F(HostKeyPathTest, CodesOutsideTheTableAreInvalid)
{
    for (UINT code : {0u, 0x1149u, 329u, 0x1000u, 0xFFFFu})
        EXPECT_EQ(path.SendHostKey(code), HostKeyPath::InvalidCode) << std::hex << code;
    EXPECT_EQ(path.SendHostKey(0x1148), HostKeyPath::Queued);
    EXPECT_EQ(path.SendHostKey(328), HostKeyPath::Queued);   // the same row without the offset
    EXPECT_EQ(path.SendHostKey(1), HostKeyPath::Queued);
}

TEST_F(HostKeyPathTest, EachKeyIsTracedAndRecorded)
{
    TraceSink trace(TraceSourceDisplay);
    macro.recording = true;
    path.SendHostKey('a');
    path.SendHostKey(HostKey::Cmd(1));
    path.SendHostKey(0);
    EXPECT_TRUE(trace.Has("Send key value 97, 0x61\n"));
    EXPECT_TRUE(trace.Has("Send key value 267, 0x10b\n"));
    // The macro gets the code as passed to SendHostKey, not the traced row number, and the invalid
    // code 0 is not recorded.
    EXPECT_EQ(macro.recorded, (std::vector<UINT>{'a', HostKey::Cmd(1)}));
}

// A key typed without a device is still accepted and waits. Once device and table are both back,
// the next pump sends it whole.
TEST_F(HostKeyPathTest, NothingIsSentWithoutDeviceOrTable)
{
    server.device = false;
    EXPECT_EQ(path.SendHostKey('a'), HostKeyPath::Queued);
    EXPECT_FALSE(path.SendNextScanCode());
    server.device = true;
    path.SetTable(nullptr);
    EXPECT_FALSE(path.SendNextScanCode());
    EXPECT_EQ(path.KeyFlags(HostKey::Enter - 0x1000, 0xFF), 0);
    path.SetTable(&UsaTable());
    path.PumpKeys();
    EXPECT_EQ(server.sent, (Codes{0xD7, 0x11}));
}

TEST_F(HostKeyPathTest, KeyFlagsReadTheRowFlags)
{
    EXPECT_NE(path.KeyFlags(0x127, KscnFlag::Aid), 0);
    EXPECT_EQ(path.KeyFlags(0x127, KscnFlag::ClearQueue), 0);
    EXPECT_NE(path.KeyFlags(0x129, KscnFlag::ClearQueue), 0);
    EXPECT_EQ(path.KeyFlags('a', 0xFF), 0);
    // KscnRowCount is the first index past the table, so it must give 0 instead of reading beyond
    // the end.
    EXPECT_EQ(path.KeyFlags(KscnRowCount, 0xFF), 0);
}

}  // namespace
