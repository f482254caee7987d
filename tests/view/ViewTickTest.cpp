// The view tick against a scripted host: alarm and caption flashing, the
// indicators and their panes, the cursor pane, a lost host, the VRX hook.
#include <gtest/gtest.h>

#include <windows.h>
#include <mmsystem.h>

#include <string>

#include "ViewDoubles.h"
#include "display/view/ViewIndicators.h"
#include "display/view/ViewTick.h"

namespace {

// Drives the periodic view tick and the parts it coordinates against a scripted host. The Tick
// fixture joins a real refresh, alarm, VRX hook and set of planes to a ScriptedLink and to
// recorders for sound and host callbacks. A test changes the link's fields, runs ticks and checks
// which callbacks were made. Since the parts remember earlier values, most checks concern what
// happens on a change and what stays quiet afterwards. The indicator, cursor pane, pointer and
// connection text rules are also called directly.
constexpr GantrellDevice kDevice = 3;

class RecordingAlarm : public AlarmOutput {
public:
    bool PlayWave(const char* path) override
    {
        // The path is recorded before the result is given, so a wave that cannot be played still
        // counts as an attempt.
        waves.push_back(path);
        return playable;
    }
    void Beep() override { ++beeps; }
    void FlashCaption() override { ++flashes; }

    std::vector<std::string> waves;
    bool playable = true;
    int beeps = 0;
    int flashes = 0;
};

class RecordingHost : public TickHost {
public:
    explicit RecordingHost(ScriptedLink& link) : link(link) {}
    void ScrollToCursor() override { ++scrolls; }
    void UpdateIndicators() override
    {
        ++indicatorUpdates;
        // Runs the real indicator logic on the scripted link, so tests can read the resulting
        // state after a tick. Shift and dead key are passed as off.
        indicators.Update(link, kDevice, false, false);
    }
    void BlinkCells() override { ++blinks; }
    // Keeps each reported value in order, which shows both how often the tick reports and what it
    // says.
    void InputInhibitedChanged(bool on) override { inhibitChanges.push_back(on); }
    void StepAidWait() override { ++steps; }
    void StepMacro() override {}
    void PumpKeys() override { ++pumps; }

    ScriptedLink& link;
    ViewIndicators indicators;
    int scrolls = 0;
    int indicatorUpdates = 0;
    int blinks = 0;
    int steps = 0;
    int pumps = 0;
    std::vector<bool> inhibitChanges;
};

class Tick : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Allocation comes first because the refresh writes the host screen into these planes.
        ASSERT_TRUE(planes.Allocate());
        refresh.SetDevice(kDevice);
        // The status starts zeroed, so the host has to be marked available before the first
        // refresh or it would begin as lost.
        link.status.SystemAvailable = 1;
        refresh.Begin(0x50);
        // A full refresh here gives the tests a screen that has already been read and translated,
        // so later ticks show only what a test changes.
        refresh.RefreshScreen(true);
        config.AudiableBEEP = 1;
        config.FlashingCaption = 1;
    }
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            tick.OnTick(false, config);
    }

    ScriptedLink link;
    ScreenPlanes planes;
    RecordingOutput output;
    // Members are constructed in the order declared. The refresh holds references to the link,
    // planes and output above it, and the tick to the parts above it, so they must keep this
    // order.
    HostRefresh refresh{link, planes, output};
    RecordingAlarm sound;
    HostAlarm alarm{sound};
    VrxHook vrx{link};
    RecordingHost host{link};
    ViewTick tick{refresh, alarm, vrx, planes, host};
    SessionConfig config = {};
};

}  // namespace

TEST_F(Tick, AOneTickAlarmGivesOneSoundAndTwentyFlashesOnePerTick)
{
    link.status.Alarm = 1;
    Ticks(1);
    // The alarm lasts one tick; the remaining flashes come from the count it started, not from the
    // status.
    link.status.Alarm = 0;
    EXPECT_EQ(sound.beeps, 1);
    EXPECT_EQ(sound.flashes, 1);
    for (int i = 2; i <= 25; ++i) {
        Ticks(1);
        // The first tick has flashed once already, so tick i brings the total to i until it stops
        // at 20; ticks 21 to 25 add none.
        EXPECT_EQ(sound.flashes, std::min(i, 20)) << "tick " << i;
    }
    EXPECT_EQ(sound.beeps, 1);
    EXPECT_EQ(alarm.FlashCount(), 0);
    EXPECT_EQ(host.pumps, 25) << "the key queue is pumped on every tick";
}

TEST_F(Tick, TheAlarmPlaysTheSessionsWaveAndBeepsWhenItCannot)
{
    std::strcpy(config.BeepWav, "C:\\alarm.wav");
    // The alarm stays set for the whole test, so each tick is a fresh request for sound.
    link.status.Alarm = 1;
    Ticks(1);
    EXPECT_EQ(sound.waves, (std::vector<std::string>{"C:\\alarm.wav"}));
    EXPECT_EQ(sound.beeps, 0);

    sound.playable = false;
    // The wave is tried again and fails, which brings the attempts to two and the beeps to one.
    Ticks(1);
    EXPECT_EQ(sound.beeps, 1);

    config.AudiableBEEP = 0;
    Ticks(1);
    EXPECT_EQ(sound.waves.size(), 2u) << "no sound without AudiableBEEP";
    EXPECT_EQ(sound.beeps, 1);
}

TEST_F(Tick, FocusWhileFlashingFlashesOnceMoreBeepsAndEndsIt)
{
    config.FlashingCaption = 0;  // the count then waits for the focus
    link.status.Alarm = 1;
    Ticks(1);
    EXPECT_EQ(sound.flashes, 0);
    // With caption flashing off the count is loaded but not run down, so the full 20 remain for
    // the focus to end.
    EXPECT_EQ(alarm.FlashCount(), 20);
    config.FlashingCaption = 1;
    alarm.OnFocus(config);
    EXPECT_EQ(sound.flashes, 2) << "off and on";
    // One beep came from the tick and one from the focus.
    EXPECT_EQ(sound.beeps, 2);
    EXPECT_EQ(alarm.FlashCount(), 0);
}

TEST(SystemAlarmOutput, PlaysAnExistingWaveWithoutWaitingAndRefusesAMissingOne)
{
    // Static variables can be reached by a lambda without captures, which leaves it convertible to
    // a plain function pointer.
    static DWORD s_flags;
    static int s_calls;
    // Statics outlive a run of the test, so they are cleared here in case the test is repeated in
    // one process.
    s_flags = 0;
    s_calls = 0;
    auto recorder = [](LPCSTR, HMODULE, DWORD flags) -> BOOL {
        s_flags = flags;
        ++s_calls;
        return TRUE;
    };
    SystemAlarmOutput output(nullptr, recorder);

    char wave[MAX_PATH];
    // The program's own path serves as the file. The recorder only notes the flags, so nothing
    // tries to play it.
    GetModuleFileNameA(nullptr, wave, MAX_PATH);  // any file that exists
    EXPECT_TRUE(output.PlayWave(wave));
    EXPECT_EQ(s_calls, 1);
    EXPECT_TRUE(s_flags & SND_ASYNC) << "a long file must not hold the tick";
    EXPECT_TRUE(s_flags & SND_FILENAME);
    EXPECT_TRUE(s_flags & SND_NODEFAULT) << "the beep is the fallback, not the default sound";

    EXPECT_FALSE(output.PlayWave("C:\\no such folder\\alarm.wav"));
    EXPECT_EQ(s_calls, 1) << "a missing file is not handed to PlaySound";
}

TEST_F(Tick, IndicatorsFollowTheirBits)
{
    // SA follows the availability byte and not the bits, as the 0x04 row shows with availability
    // 0. Of the bits, 0x02 sets II and 0x08 sets IM; the last row combines them to show that they
    // do not disturb each other.
    const struct {
        uint8_t bits;
        uint8_t available;
        IndicatorState expected;
    } cases[] = {
        {0x00, 1, {true, false, false, false, false, false}},
        {0x02, 1, {true, true, false, false, false, false}},
        {0x08, 1, {true, false, true, false, false, false}},
        {0x80, 1, {true, false, false, false, true, false}},
        {0x04, 0, {false, false, false, false, false, true}},
        {0x8E, 1, {true, true, true, false, true, true}},
    };
    for (const auto& c : cases) {
        link.indicators = c.bits;
        link.systemAvailable = c.available;
        // A new object for each row keeps state from the previous row out of the result.
        ViewIndicators indicators;
        indicators.Update(link, kDevice, false, false);
        const IndicatorState& s = indicators.State();
        EXPECT_EQ(s.SA, c.expected.SA) << int(c.bits);
        EXPECT_EQ(s.II, c.expected.II) << int(c.bits);
        EXPECT_EQ(s.IM, c.expected.IM) << int(c.bits);
        EXPECT_EQ(s.MW, c.expected.MW) << int(c.bits);
        EXPECT_EQ(s.DI, c.expected.DI) << int(c.bits);
        EXPECT_EQ(indicators.PaneOn(ViewPane::SystemAvailable), c.expected.SA);
        EXPECT_EQ(indicators.PaneOn(ViewPane::InputInhibited), c.expected.II);
        EXPECT_EQ(indicators.PaneOn(ViewPane::InsertMode), c.expected.IM);
        EXPECT_EQ(indicators.PaneOn(ViewPane::MessageWaiting), c.expected.MW);
        EXPECT_EQ(indicators.PaneOn(ViewPane::DeadKey), c.expected.DI);
    }
    // Shift and a pending dead key are the keyboard's own; without a device
    // they are all that can show.
    ViewIndicators indicators;
    link.indicators = 0xFF;
    // Device 0 means no device. All bits are set on the link, so a pane that wrongly read them
    // would light up.
    indicators.Update(link, 0, true, true);
    EXPECT_TRUE(indicators.PaneOn(ViewPane::ShiftState));
    EXPECT_TRUE(indicators.PaneOn(ViewPane::DeadKey));
    EXPECT_FALSE(indicators.PaneOn(ViewPane::SystemAvailable));
    EXPECT_FALSE(indicators.PaneOn(ViewPane::InputInhibited));
    EXPECT_FALSE(indicators.PaneOn(ViewPane::InsertMode));
    EXPECT_FALSE(indicators.PaneOn(ViewPane::MessageWaiting));
}

TEST_F(Tick, InsertModeChangeIsReported)
{
    ViewIndicators indicators;
    link.indicators = 0x08;
    EXPECT_TRUE(indicators.Update(link, kDevice, false, false));
    // The same bits a second time are no change, so the result is false; clearing the bit below
    // counts as a change again.
    EXPECT_FALSE(indicators.Update(link, kDevice, false, false));
    link.indicators = 0x00;
    EXPECT_TRUE(indicators.Update(link, kDevice, false, false));
}

TEST(CursorPane, ShowsRowAndColumn)
{
    // Rows and columns are shown from 1: 452 is 5 * 80 + 52, giving row 6, column 53. Zero columns
    // yield 01-001, so the width must be tested before it is used as a divisor.
    const struct {
        int offset, columns;
        const char* text;
    } cases[] = {{0, 80, "01-001"},    {1919, 80, "24-080"}, {452, 80, "06-053"},
                 {3695, 132, "28-132"}, {5, 0, "01-001"}};
    for (const auto& c : cases)
        EXPECT_EQ(CursorPaneText(c.offset, c.columns), c.text) << c.offset;
}

TEST_F(Tick, TheCursorMovingScrollsAndUpdatesUnlessATransferRuns)
{
    link.status.CursorOffset = 81;
    Ticks(1);
    EXPECT_EQ(host.scrolls, 1);
    // The offset just handled is stored, and the next tick compares against it; that is why the
    // unchanged 81 causes no second scroll.
    EXPECT_EQ(refresh.SavedCursorOffset, 81);
    Ticks(1);
    EXPECT_EQ(host.scrolls, 1) << "only when it moved";

    // The hook does not turn on without a table. The link ignores its contents, so the raw plane
    // serves as a non-null pointer.
    vrx.OnConnected(kDevice, true, planes.Raw());
    link.vrxBusy = true;
    link.status.CursorOffset = 82;
    Ticks(1);
    // The cursor has moved to 82, yet the busy transfer holds back the scroll.
    EXPECT_EQ(host.scrolls, 1);
    EXPECT_EQ(host.indicators.State().SA, true);
}

TEST_F(Tick, InputInhibitedChangesReachTheKeyPath)
{
    link.status.Indicators = 0x02;
    // Two ticks with the bit set must report once, so the list holds one true before the false.
    Ticks(2);
    link.status.Indicators = 0x00;
    Ticks(1);
    EXPECT_EQ(host.inhibitChanges, (std::vector<bool>{true, false}));
}

TEST_F(Tick, ALostHostBlanksTheScreenAndTheCaretGoesToTheLastColumnOfRowOne)
{
    link.Put(0, {0x20, 0xC1});
    // A non-zero update kind makes the tick fetch the new cells; it is set back to 0 afterwards so
    // that later reads have another cause.
    link.status.UpdateKind = 1;
    Ticks(1);
    link.status.UpdateKind = 0;
    link.status.CursorOffset = 500;
    Ticks(1);

    // The refresh looks at the status field and the indicators at the separate byte, so both have
    // to go down together.
    link.status.SystemAvailable = 0;
    link.systemAvailable = 0;
    const int reads = link.reads;
    Ticks(1);
    EXPECT_EQ(refresh.SavedSystemAvailable, 0);
    EXPECT_EQ(planes.Raw()[1], 0x40);
    EXPECT_FALSE(host.indicators.State().SA);
    // Without the host the cursor offset of 500 is ignored and the caret is placed at row 1 in the
    // last column.
    const CaretCell cell = CaretCellOf(host.indicators.State().SA, link.status.CursorOffset, planes.Columns());
    EXPECT_EQ(cell.row, 1);
    EXPECT_EQ(cell.column, 80);

    // The update kind is still 0, so the read that follows is caused by the host's return alone.
    link.status.SystemAvailable = 1;
    link.systemAvailable = 1;
    Ticks(1);
    EXPECT_GT(link.reads, reads);
    EXPECT_EQ(planes.Raw()[1], 0xC1) << "the whole screen was read again";
    EXPECT_EQ(link.lastReadCount, 1920u);
    EXPECT_TRUE(host.indicators.State().SA);
    // Offset 500 is 6 * 80 + 20, which is row 7, column 21 counted from 1.
    const CaretCell back = CaretCellOf(true, 500, 80);
    EXPECT_EQ(back.row, 7);
    EXPECT_EQ(back.column, 21);
}

TEST_F(Tick, BlinkingRunsOnlyWhenDueAndBlinkingCellsExist)
{
    tick.OnTick(true, config);
    EXPECT_EQ(host.blinks, 1) << "the set-up translation saw the screen";
    // With the flag cleared, a tick on which blinking is due must still leave the cells alone.
    planes.SetBlinkCellsPresent(false);
    tick.OnTick(true, config);
    tick.OnTick(false, config);
    EXPECT_EQ(host.blinks, 1);
}

TEST(VrxHook, FollowsTheFlagOnlyOnItsChanges)
{
    ScriptedLink link;
    VrxHook hook(link);
    // The contents do not matter to the scripted link; the hook only needs a table that is not
    // null.
    const uint8_t table[256] = {};
    hook.OnConnected(kDevice, true, table);
    EXPECT_EQ(link.enableVrx, 1);
    hook.OnSettingsChanged(kDevice, true, table);
    EXPECT_EQ(link.enableVrx, 1) << "already on";
    hook.OnSettingsChanged(kDevice, false, table);
    hook.OnSettingsChanged(kDevice, false, table);
    EXPECT_EQ(link.disableVrx, 1) << "cleared by the settings: disabled once";
    EXPECT_FALSE(hook.Enabled());
    // The settings have already turned the hook off, so disconnecting must not disable it a second
    // time.
    hook.OnDisconnected(kDevice);
    EXPECT_EQ(link.disableVrx, 1);

    hook.OnConnected(kDevice, false, table);
    EXPECT_EQ(link.enableVrx, 1) << "the flag is clear";
    hook.OnSettingsChanged(kDevice, true, table);
    // This time the hook is still on, so the disconnect itself has to disable it.
    hook.OnDisconnected(kDevice);
    EXPECT_EQ(link.enableVrx, 2);
    EXPECT_EQ(link.disableVrx, 2) << "off before the teardown";
    hook.OnConnected(kDevice, true, nullptr);
    EXPECT_FALSE(hook.Enabled()) << "no display table, no hook";
}

TEST(ViewPointerChoice, BusyThenHotSpotThenRecordingThenArrow)
{
    // Each later line drops the strongest condition, which shows the order of precedence: busy
    // hides a hot spot, and a hot spot hides recording.
    EXPECT_EQ(ChooseViewPointer(true, true, true), ViewPointer::Busy);
    EXPECT_EQ(ChooseViewPointer(false, true, true), ViewPointer::HotSpot);
    EXPECT_EQ(ChooseViewPointer(false, false, true), ViewPointer::Recording);
    EXPECT_EQ(ChooseViewPointer(false, false, false), ViewPointer::Arrow);
}

TEST(ConnectionText, FormatsTheDescriptionOnlyWithADevice)
{
    EXPECT_EQ(FormatConnectionText("Method: %s, Device: %s, IP Address: %s", "TN5250", "DSP01", "10.0.0.1"),
              "Method: TN5250, Device: DSP01, IP Address: 10.0.0.1");
    // An empty device name gives empty text even though the method and address are known.
    EXPECT_EQ(FormatConnectionText("Method: %s, Device: %s, IP Address: %s", "TN5250", "", "10.0.0.1"), "");
    EXPECT_EQ(FormatConnectionText("", "TN5250", "DSP01", "10.0.0.1"), "");
    // The full text would be 604 characters. It is cut to 511, which leaves room for a terminator
    // in 512 bytes.
    const std::string longHost(600, 'h');
    EXPECT_EQ(FormatConnectionText("%s %s %s", "m", "d", longHost.c_str()).size(), 511u);
}
