// The refresh against a scripted host: geometry switches, differencing,
// partial updates, lost and returning hosts, failed reads.
#include <gtest/gtest.h>

#include <string>

#include "ViewDoubles.h"
#include "display/view/HostRefresh.h"

namespace {

// Any value but 0 will do: 0 counts as having no device, as the last test shows.
constexpr GantrellDevice kDevice = 7;

// Each test starts behind a finished first read with an empty event list, so the events it sees
// come from its own refreshes.
class Refresh : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(planes.Allocate());
        planes.SetDisplayTable(TestDisplayTable());
        refresh.SetDevice(kDevice);
        // The host has to be there before Begin, because the assertion below expects the status to
        // ask for a whole read straight away.
        link.status.SystemAvailable = 1;
        refresh.Begin(0x50);
        ASSERT_EQ(refresh.Status().UpdateKind, 1) << "a host that is there is read whole at once";
        ASSERT_EQ(refresh.RefreshScreen(true), 1);
        // Drops the events of the first paint, which would otherwise mix with those the tests
        // compare.
        output.events.clear();
    }
    // The next status block the host reports, read as the tick reads it.
    void Report(uint8_t kind, uint16_t offset = 0, std::vector<uint8_t> data = {})
    {
        link.status.UpdateKind = kind;
        link.status.UpdateOffset = offset;
        link.status.UpdateLength = static_cast<uint16_t>(data.size());
        // The block carries 17 data bytes at most. The length set above is not capped, so it can
        // be larger than what is copied.
        std::memcpy(link.status.UpdateData, data.data(), std::min<size_t>(data.size(), 17));
        // Changing link.status alone is not enough; the refresh works on the block it has read.
        refresh.ReadStatus();
    }
    // Reads the translated characters, not the host bytes. The caller keeps cell + n within the
    // plane.
    std::string Text(int cell, int n) const
    {
        return std::string(reinterpret_cast<const char*>(planes.Text()) + cell, n);
    }
    int Attr(int cell) const { return planes.Attributes()[cell]; }

    ScriptedLink link;
    ScreenPlanes planes;
    RecordingOutput output;
    // Declared last because it is bound to the three members above, which must be constructed
    // before it and outlive it.
    HostRefresh refresh{link, planes, output};
};

}  // namespace

TEST_F(Refresh, WideScreenWithTheExtraRowThenBackTo24x80ClearsAndRepaintsAll)
{
    // This format gives 28 rows of 132 columns, 3696 cells, so 3695 is the very last one.
    link.status.ScreenFormat = 0x09;
    link.Put(3695, {0xC1});
    Report(1);
    EXPECT_EQ(refresh.RefreshScreen(false), 1);
    EXPECT_EQ(planes.Rows(), 28);
    EXPECT_EQ(planes.Columns(), 132);
    EXPECT_EQ(planes.Cells(), 3696);
    EXPECT_EQ(link.lastReadCount, 3696u);
    EXPECT_EQ(Text(3695, 1), "A");
    EXPECT_TRUE(output.Has(OutputEvent::All));
    EXPECT_TRUE(output.Has(OutputEvent::Geometry));
    EXPECT_FALSE(output.Has(OutputEvent::Below)) << "the extra row fills the client area";

    output.events.clear();
    link.status.ScreenFormat = 0x00;
    // The block reports no change, yet the new geometry alone has to bring a whole read of 24 x 80
    // = 1920 cells.
    Report(0);
    refresh.RefreshScreen(false);
    EXPECT_EQ(planes.Cells(), 1920);
    EXPECT_EQ(link.lastReadCount, 1920u);
    // Cell 3695 lies beyond the small screen, so just a clear of the larger area can have blanked
    // the "A" there.
    EXPECT_EQ(Text(3695, 1), " ") << "the planes were cleared";
    EXPECT_TRUE(output.Has(OutputEvent::All));
    EXPECT_TRUE(output.Has(OutputEvent::Below));
    ASSERT_TRUE(output.Has(OutputEvent::Cells));
    EXPECT_EQ(output.events.back(), (OutputEvent{OutputEvent::Cells, 0, 1920})) << "a whole read repaints all";
}

TEST_F(Refresh, AnIdenticalScreenInvalidatesNothingAndOnlyPlacesTheCaret)
{
    const int reads = link.reads;
    Report(1);
    refresh.RefreshScreen(false);
    // The read does take place; it is the comparison with the planes that finds nothing to
    // repaint.
    EXPECT_EQ(link.reads, reads + 1);
    EXPECT_EQ(output.events, (std::vector<OutputEvent>{{OutputEvent::Caret, 0, 0}}));

    output.events.clear();
    Report(0);
    refresh.RefreshScreen(false);
    EXPECT_EQ(output.events, (std::vector<OutputEvent>{{OutputEvent::Caret, 0, 0}}));
}

TEST_F(Refresh, DifferencingRepaintsOnlyWhatChanged)
{
    link.Put(100, {0xC1, 0xC2});
    Report(1);
    refresh.RefreshScreen(false);
    // Two changed bytes at 100 give one run of two cells, not the whole row or screen.
    EXPECT_EQ(output.events.back(), (OutputEvent{OutputEvent::Cells, 100, 2}));
    EXPECT_EQ(Text(100, 2), "AB");
}

TEST_F(Refresh, ACharacterOverAnAttributeByteRecoloursTheOldFieldUpToTheNextOne)
{
    // Green field at 10, red at 20 up to the white one at 30, green again
    // from 40.
    link.Put(10, {0x20, 0xC1});
    // The attribute plane holds the byte less 0x20, so 0x28 shows up as 0x08 in the cells behind
    // it.
    link.Put(20, {0x28, 0xC2});
    link.Put(30, {0x22, 0xC3});
    link.Put(40, {0x20});
    Report(1);
    refresh.RefreshScreen(false);
    ASSERT_EQ(Attr(21), 0x08);

    // Overwrites the red attribute byte and nothing else. The 0xC2 at 21 stays, which is why the
    // text ends up as "DB".
    link.Put(20, {0xC4});
    Report(1);
    refresh.RefreshScreen(false);
    // Up to the white attribute byte, and that one's field behind it.
    EXPECT_EQ(output.events.back(), (OutputEvent{OutputEvent::Cells, 20, 20}));
    // Cells 20 to 29 fall back to the green field that starts at 10. The repainted run of 20 goes
    // on to cell 39, through the white field.
    for (int cell = 20; cell < 30; ++cell)
        EXPECT_EQ(Attr(cell), 0x00) << cell;
    EXPECT_EQ(Text(20, 2), "DB");
}

TEST_F(Refresh, APartialUpdateWritingAnAttributeByteRecoloursUpToTheNextOne)
{
    link.Put(10, {0x20, 0xC1, 0xC2, 0xC3});
    link.Put(40, {0x22});
    link.Put(50, {0x20});
    Report(1);
    refresh.RefreshScreen(false);
    const int reads = link.reads;

    // Just the status block carries this byte; the scripted screen still has 0x20 at 10. The
    // planes can therefore change only by way of the block.
    Report(2, 10, {0x28});
    refresh.RefreshScreen(false);
    EXPECT_EQ(link.reads, reads) << "the block carried the change";
    // The 40 cells are 10 to 49. As with differencing, the run passes the attribute byte at 40 and
    // ends before the one at 50.
    EXPECT_EQ(output.events.back(), (OutputEvent{OutputEvent::Paint, 10, 40}));
    for (int cell = 11; cell < 40; ++cell)
        EXPECT_EQ(Attr(cell), 0x08) << cell;

    // And back: the character over the attribute byte takes the field in
    // front of it, up to the next attribute byte.
    Report(2, 10, {0xC9});
    refresh.RefreshScreen(false);
    EXPECT_EQ(output.events.back(), (OutputEvent{OutputEvent::Paint, 10, 40}));
    EXPECT_EQ(Attr(20), 0x00);
    EXPECT_EQ(Text(10, 1), "I");
}

TEST_F(Refresh, APartialUpdateTheBlockCannotHoldReadsTheWholeScreen)
{
    // In turn: more than the 17 bytes a block holds, a run ending one cell past 1920, a start just
    // behind the last cell, and an offset whose end, 65536, would wrap to 0 in 16 bits and look
    // valid.
    const struct {
        uint16_t offset;
        uint16_t length;
    } cases[] = {{0, 18}, {1919, 2}, {1920, 1}, {0xFFFF, 1}};
    for (const auto& c : cases) {
        // The count of reads grows with each pass, so cell 500 gets a new value each time and a
        // skipped read would leave a stale one behind.
        link.Put(500, {static_cast<uint8_t>(0xC1 + (link.reads % 9))});
        const int reads = link.reads;
        Report(2, c.offset, std::vector<uint8_t>(17, 0xC5));
        // Report sets the length from the vector, 17 here, so the length under test is put in
        // afterwards and the block is read again.
        link.status.UpdateLength = c.length;
        refresh.ReadStatus();
        refresh.RefreshScreen(false);
        EXPECT_EQ(link.reads, reads + 1) << c.offset << "+" << c.length;
        EXPECT_EQ(planes.Raw()[500], link.screen[500]) << "the planes hold the host's screen";
        EXPECT_NE(planes.Raw()[0], 0xC5) << "nothing of the block was copied";
    }
}

TEST_F(Refresh, LosingTheHostBlanksTheScreenAndItsReturnReadsItWhole)
{
    link.Put(0, {0x20, 0xC1});
    Report(1);
    refresh.RefreshScreen(false);
    ASSERT_EQ(Text(1, 1), "A");

    // The host's screen contents stay as they are, so the "A" can come back only through a new
    // read.
    link.status.SystemAvailable = 0;
    Report(0);
    output.events.clear();
    const int reads = link.reads;
    EXPECT_EQ(refresh.RefreshScreen(false), 1);
    EXPECT_EQ(link.reads, reads) << "nothing is read from a host that is gone";
    EXPECT_EQ(Text(0, 1920), std::string(1920, ' '));
    // The raw plane is blanked as well, with 0x40, the EBCDIC space.
    EXPECT_EQ(planes.Raw()[1], 0x40);
    EXPECT_TRUE(output.Has(OutputEvent::All));
    // The test sets the earlier availability itself, so that the next refresh sees the host go
    // from 0 to 1.
    refresh.SavedSystemAvailable = 0;

    link.status.SystemAvailable = 1;
    // Again a block without changes: the return alone has to cause the read.
    Report(0);
    output.events.clear();
    refresh.RefreshScreen(false);
    EXPECT_EQ(link.reads, reads + 1);
    EXPECT_EQ(Text(1, 1), "A");
    EXPECT_EQ(output.events.back(), (OutputEvent{OutputEvent::Cells, 0, 1920}));
}

TEST_F(Refresh, AFailedReadKeepsThePlanesAndTheNextRefreshReadsItWhole)
{
    link.Put(0, {0x20, 0xC1, 0xC2});
    Report(1);
    refresh.RefreshScreen(false);
    const std::string before = Text(0, 1920);

    link.Put(1, {0xC3});
    // One read fails and the one after it succeeds.
    link.failReads = 1;
    output.events.clear();
    Report(1);
    EXPECT_EQ(refresh.RefreshScreen(false), 1);
    EXPECT_EQ(Text(0, 1920), before);
    // Raw and translated planes must both stay old. Had the raw one taken 0xC3, a later comparison
    // would miss the change.
    EXPECT_EQ(planes.Raw()[1], 0xC1);
    EXPECT_FALSE(output.Has(OutputEvent::Cells));

    // Even a block that says nothing changed: the screen is read again.
    Report(0);
    refresh.RefreshScreen(false);
    EXPECT_EQ(Text(1, 1), "C");
    // Just cell 1 differs, but after a failed read the whole screen is repainted instead of the
    // difference.
    EXPECT_EQ(output.events.back(), (OutputEvent{OutputEvent::Cells, 0, 1920}));
}

// Each half takes away one precondition: first a device without planes, then planes without a
// device. Either must return 0 before the link is touched.
TEST(RefreshWithoutSession, ReturnsZero)
{
    ScriptedLink link;
    ScreenPlanes planes;
    RecordingOutput output;
    HostRefresh refresh(link, planes, output);
    refresh.SetDevice(kDevice);
    EXPECT_EQ(refresh.RefreshScreen(true), 0) << "no planes";
    ASSERT_TRUE(planes.Allocate());
    refresh.SetDevice(0);
    EXPECT_EQ(refresh.RefreshScreen(true), 0) << "no device";
    EXPECT_EQ(link.reads, 0);
}
