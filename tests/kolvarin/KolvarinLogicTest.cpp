// The display emulator's rules that need no running program: the size of
// a new window, the language library's version, command lines and
// launches, the SyncPulse and the custom toolbar's available buttons.
#include <gtest/gtest.h>

#include "display/view/AvailableButtons.h"
#include "config/sheet/FontSizeList.h"
#include "display/app/FrameGeometry.h"
#include "common/LanguageVersion.h"
#include "display/app/ProgramLaunch.h"
#include "display/app/SyncPulse.h"

namespace {

// Builds the metrics the frame tests share, so that just the screen size and the Windows 95 flag
// vary from call to call. The two 19s come back in the expected results, as the part of the screen
// left free.
FrameMetrics Metrics(int screenWidth, int screenHeight, BOOL windows95 = FALSE)
{
    return FrameMetrics{1, 2, 1, 2, 19, 19, screenWidth, screenHeight, windows95};
}

TEST(KolvarinFrameSize, DefaultCellOnAnXgaScreen)
{
    // The cell goes in as height 13, then width 8, the same pair the font test below expects as
    // the default. The expected corner fits centring on the screen less 19: (1024 - 19 - 704) / 2
    // gives 150, and (768 - 19 - 420) / 2 gives 164, both rounded down.
    const RECT rect = InitialFrameRect(13, 8, Metrics(1024, 768));
    EXPECT_EQ(rect.left, 150);
    EXPECT_EQ(rect.top, 164);
    EXPECT_EQ(rect.right - rect.left, 704);
    EXPECT_EQ(rect.bottom - rect.top, 420);
}

TEST(KolvarinFrameSize, Windows95AddsAnEdgeAndSmallScreensLimitTheWindow)
{
    const RECT nt = InitialFrameRect(13, 8, Metrics(1024, 768));
    const RECT w95 = InitialFrameRect(13, 8, Metrics(1024, 768, TRUE));
    // Comparing sizes rather than corners keeps this check independent of where the larger window
    // is placed.
    EXPECT_EQ((w95.right - w95.left) - (nt.right - nt.left), 2);
    EXPECT_EQ((w95.bottom - w95.top) - (nt.bottom - nt.top), 2);

    // With a cell of 20 by 12 the window no longer fits, so it starts at the origin and ends at
    // 621 by 461.
    const RECT small = InitialFrameRect(20, 12, Metrics(640, 480));
    EXPECT_EQ(small.left, 0);
    EXPECT_EQ(small.top, 0);
    EXPECT_EQ(small.right, 640 - 19);
    EXPECT_EQ(small.bottom, 480 - 19);
}

TEST(KolvarinFontSize, UnknownFaceGivesTheDefaultCell)
{
    // Zero at the start proves that 13 and 8 are written by the call and not left over.
    int height = 0;
    int width = 0;
    GetDefaultFontSize("No Such Face At All", &height, &width);
    EXPECT_EQ(height, 13);
    EXPECT_EQ(width, 8);
}

TEST(KolvarinLanguageVersion, AgreesUpToTheLastDot)
{
    struct Case {
        const char* library;
        bool fits;
    } cases[] = {{"4.0.4.1", true}, {"4.0.4.9", true}, {"4.1.0.1", false}, {"4.0.4", false},
                 {"4.0.4.", true},  {"", false},        {"4.0.4.1.1", false}};
    for (const Case& c : cases)
        EXPECT_EQ(LanguageVersionMatches(c.library, "4.0.4.1"), c.fits) << c.library;
    // A dot in first place does not cut, and text without a dot comes back unchanged.
    EXPECT_EQ(CutAtLastDot(".4"), ".4");
    EXPECT_EQ(CutAtLastDot("4"), "4");
}

TEST(KolvarinCommandLine, QuotedLineOpensTheFileInsideTheQuotes)
{
    // Blanks outside the quotes are dropped and those inside kept. A missing closing quote takes
    // the rest of the line, and a blank or null line means no file.
    struct Case {
        const char* line;
        const char* file;
    } cases[] = {
        {"\"c:\\my sessions\\a.qzd\"", "c:\\my sessions\\a.qzd"},
        {"  c:\\sessions\\b.qzd  ", "c:\\sessions\\b.qzd"},
        {"\"c:\\unclosed.qzd", "c:\\unclosed.qzd"},
        {"   ", ""},
        {nullptr, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandLineFile(c.line), c.file) << (c.line ? c.line : "(null)");
}

TEST(KolvarinLaunch, ProgramAndFileAreQuoted)
{
    EXPECT_EQ(QuotedCommand("c:\\program files\\q\\brimoran.exe", "c:\\my files\\p.qzp"),
              "\"c:\\program files\\q\\brimoran.exe\" \"c:\\my files\\p.qzp\"");
    // Without a file there is neither a trailing blank nor an empty pair of quotes.
    EXPECT_EQ(QuotedCommand("c:\\q\\kolvarin.exe", ""), "\"c:\\q\\kolvarin.exe\"");
}

TEST(KolvarinSyncPulse, OnlyAFullPulseOfItsKindCounts)
{
    // A pulse is two 32-bit words, 8 bytes in all. The size is a minimum: 12 passes and 4 fails.
    // The kind must be 2 and the data not null.
    const std::int32_t words[2] = {2, 2};
    struct Case {
        ULONG_PTR kind;
        DWORD size;
        const void* data;
        bool pulse;
    } cases[] = {{2, 8, words, true}, {2, 4, words, false}, {1, 8, words, false}, {2, 8, nullptr, false},
                 {2, 12, words, true}};
    for (const Case& c : cases) {
        COPYDATASTRUCT data = {c.kind, c.size, const_cast<void*>(c.data)};
        SyncPulse pulse = {};
        EXPECT_EQ(ReadSyncPulse(&data, &pulse), c.pulse) << c.kind << " " << c.size;
        if (c.pulse) {
            EXPECT_EQ(pulse.Needed, 2);
            EXPECT_EQ(pulse.Action, 2);
        }
    }
    // A null structure has to be turned down before either pointer is used.
    EXPECT_FALSE(ReadSyncPulse(nullptr, nullptr));
    EXPECT_TRUE(IsEmulatorWindowClass("QuorvinClient:WClass"));
    EXPECT_TRUE(IsEmulatorWindowClass("QuorvinPrinter:WClass"));
    // Class names are compared with regard to case.
    EXPECT_FALSE(IsEmulatorWindowClass("quorvinclient:wclass"));
}

TEST(KolvarinCustomToolbar, AvailableButtonsInTheirOrder)
{
    const ToolbarButton* rows = GetAvailableButtons();
    // The samples stand on both sides of the places where Kind changes: rows 26 and 27, then 52
    // and 53. Image is often the index less one, but rows 24, 26, 27 and 52 break that pattern, so
    // it cannot be computed from the index.
    struct Row {
        int index;
        ToolbarButton row;
    } expected[] = {
        {0, {-1, 0, 3}},        {1, {57600, 1, 0}},      {24, {32845, 51, 0}},    {26, {57669, 117, 0}},
        {27, {32848, 23, 1}},   {52, {32873, 48, 1}},    {53, {32810, 52, 2}},    {76, {32833, 75, 2}},
        {77, {32780, 76, 2}},   {106, {32809, 105, 2}},  {107, {32876, 106, 2}},  {117, {32886, 116, 2}},
    };
    for (const Row& e : expected) {
        EXPECT_EQ(rows[e.index].Command, e.row.Command) << e.index;
        EXPECT_EQ(rows[e.index].Image, e.row.Image) << e.index;
        EXPECT_EQ(rows[e.index].Kind, e.row.Kind) << e.index;
    }
    // The table holds one row more than the count, with Command 0 as its end mark.
    EXPECT_EQ(rows[AvailableButtonCount].Command, 0);
}

}  // namespace
