// Fixture streams through the interpreter, checked against what the
// recording GDI double was asked to draw.
#include <gtest/gtest.h>

#include <algorithm>

#include "PrintEngineFixture.h"
#include "TraceSink.h"

namespace {

using Lines = std::vector<std::string>;

// Declared as int so that they fit the std::vector<int> lists of the case tables below.
constexpr int NL = 0x15, CR = 0x0D, LF = 0x25, BS = 0x16, HT = 0x05, FF = 0x0C;

// A, B and C fill columns 130 to 132. D no longer fits, so the line is printed and the text goes
// on at column 1, 240 twips lower.
TEST(TextHandler, BreaksAfterTheLastPrintPosition) {
    PrintEngine e;
    e.Run(Stream()({0x34, 0xC0, 130})("ABCDE")({NL}));
    ASSERT_EQ(e.gdi.runs.size(), 2u);
    EXPECT_EQ(e.gdi.runs[0].Visible(), "ABC");
    EXPECT_EQ(e.gdi.runs[0].FirstColumn(), 130u);
    EXPECT_EQ(e.gdi.runs[0].y, 0);
    EXPECT_EQ(e.gdi.runs[1].Visible(), "DE");
    EXPECT_EQ(e.gdi.runs[1].FirstColumn(), 1u);
    EXPECT_EQ(e.gdi.runs[1].y, 240);
}

// 300 characters split into 132, 132 and 36, the third line standing at 2 * 240 = 480.
TEST(TextHandler, EveryLineBreaksAfterColumn132) {
    PrintEngine e;
    e.Run(Stream()(std::string(300, 'X')));
    // No new line ends the stream, so the last 36 characters stay in the line buffer until it is
    // flushed.
    e.p.FLUSH_LINE_BUFFER();
    ASSERT_EQ(e.gdi.runs.size(), 3u);
    EXPECT_EQ(e.gdi.runs[0].text.size(), 132u);
    EXPECT_EQ(e.gdi.runs[1].text.size(), 132u);
    EXPECT_EQ(e.gdi.runs[2].text.size(), 36u);
    EXPECT_EQ(e.gdi.runs[2].y, 480);
}

TEST(TextHandler, ColumnsPastTheLineBufferAreClipped) {
    PrintEngine e;
    // Letter page: no automatic new line.
    e.Run(Stream()({0x2B, 0xD2, 0x03, 0x45, 0x01})({0x34, 0xC0, 250})("ABCDEFGHIJ")({NL}));
    ASSERT_EQ(e.gdi.runs.size(), 1u);
    EXPECT_EQ(e.gdi.runs[0].text.size(), 256u);
    EXPECT_EQ(e.gdi.runs[0].Visible(), "ABCDEFG");
}

// The substitute byte prints as '-' and takes a column itself, so four bytes leave the position at
// column 5. The returned count shows that the text after it is consumed once.
TEST(TextHandler, SubstitutePrintsItsCharacterAndTheTextOnce) {
    PrintEngine e;
    EXPECT_EQ(e.Run(Stream()({0x3F})("ABC")), 4u);
    EXPECT_EQ(e.p.currentColumn, 5);
    e.p.FLUSH_LINE_BUFFER();
    EXPECT_EQ(e.Visible(), Lines{"-ABC"});
}

// The count of 3 makes the next three bytes data: 0x15 prints as '-' instead of ending the line,
// and so does 0x00. B is ordinary text again, which makes 2 + 3 + 1 = 6 bytes.
TEST(TextHandler, TransparentBytesPrintAsTextWhateverTheirValue) {
    PrintEngine e;
    // 0x15 would be a new line; 0x00 has no graphic.
    EXPECT_EQ(e.Run(Stream()({0x35, 0x03, 0xC1, 0x15, 0x00})("B")), 6u);
    e.p.FLUSH_LINE_BUFFER();
    EXPECT_EQ(e.Visible(), Lines{"A--B"});
}

// The three counted bytes reach the driver untranslated, even 0x15. The flag has to drop after the
// last of them, or the A would go to the driver too; A in the first column shows that the passed
// bytes took no print position.
TEST(TextHandler, AsciiTransparentGoesToTheDriverUnchanged) {
    PrintEngine e;
    e.Run(Stream()({0x03, 0x03, 'x', 0x15, 'z'})("A"));
    EXPECT_NE(std::find(e.gdi.log.begin(), e.gdi.log.end(), "Passthrough x\x15z"), e.gdi.log.end());
    EXPECT_FALSE(e.p.fAsciiTransparent);
    EXPECT_EQ(e.p.lineText[0], 'A');
}

// With a count of zero there is no data byte to end the mode. Were the flag left set, the C1 of
// the following Transparent command would go to the driver instead of printing as A.
TEST(TextHandler, EmptyAsciiTransparentLeavesLaterDataAsText) {
    PrintEngine e;
    e.Run(Stream()({0x03, 0x00, 0x35, 0x01, 0xC1}));
    EXPECT_FALSE(e.p.fAsciiTransparent);
    EXPECT_EQ(e.p.lineText[0], 'A');
}

// 80000 moves of 255 columns add up to more than 20 million, which at 120 twips a column exceeds a
// signed 32-bit integer. The column stops at 0x7FFF, and the twip position is derived from that
// capped column.
TEST(Positions, EndlessMovesRightStopGrowing) {
    PrintEngine e;
    Stream s;
    s({0x2B, 0xD2, 0x03, 0x45, 0x01});  // no automatic new line
    for (int i = 0; i < 80000; ++i) s({0x34, 0xC8, 0xFF});
    e.Run(s);
    EXPECT_EQ(e.p.currentColumn, 0x7FFF);
    EXPECT_EQ(e.p.twpPosX, (0x7FFF - 1) * 120);
}

// Striking the same characters again means bold: the line is drawn a second time, 10 units to the
// right at the same height.
TEST(Overlay, SameTextAgainStrikesTwiceShifted) {
    PrintEngine e;
    e.Run(Stream()("ABC")({CR})("ABC")({NL}));
    ASSERT_EQ(e.gdi.runs.size(), 2u);
    EXPECT_EQ(e.gdi.runs[0].text, "ABC");
    EXPECT_EQ(e.gdi.runs[0].x, 0);
    EXPECT_EQ(e.gdi.runs[1].text, "ABC");
    EXPECT_EQ(e.gdi.runs[1].x, 10);
    EXPECT_EQ(e.gdi.runs[1].y, e.gdi.runs[0].y);
}

// The underscores come as a run of their own at x 0. A shift of 10 here would mean they had been
// taken for a second strike.
TEST(Overlay, UnderscoresOverTextUnderlineWithoutSecondStrike) {
    PrintEngine e;
    e.Run(Stream()("ABC")({CR})("___")({NL}));
    ASSERT_EQ(e.gdi.runs.size(), 2u);
    EXPECT_EQ(e.gdi.runs[0].text, "ABC");
    EXPECT_EQ(e.gdi.runs[1].text, "___");
    EXPECT_EQ(e.gdi.runs[1].x, 0);
}

// The backspace returns to column 2, where X already stands. A column of the line holds one
// character, so B is drawn by a separate run on top of it.
TEST(Overlay, DifferentCharacterComesFromTheSecondStrikeLine) {
    PrintEngine e;
    e.Run(Stream()("AX")({BS})("B")({NL}));
    EXPECT_EQ(e.Visible(), (Lines{"AX", "B"}));
    EXPECT_EQ(e.gdi.runs[1].FirstColumn(), 2u);
}

// The four leading blanks stand for "ABC ", so the underscores fall under DEF alone.
TEST(Overlay, WordUnderscoreMarksTheLastWord) {
    PrintEngine e;
    e.Run(Stream()("ABC DEF")({0x23})({NL}));
    ASSERT_EQ(e.gdi.runs.size(), 2u);
    EXPECT_EQ(e.gdi.runs[1].text, "    ___");
}

TEST(Runs, SuperscriptIsDrawnHalfALineHigher) {
    PrintEngine e;
    e.Run(Stream()({LF})("AB")({0x09})("CD")({NL}));
    ASSERT_EQ(e.gdi.runs.size(), 2u);
    EXPECT_EQ(e.gdi.runs[0].text, "AB");
    EXPECT_EQ(e.gdi.runs[0].y, 240);
    EXPECT_EQ(e.gdi.runs[1].text, "  CD");
    EXPECT_EQ(e.gdi.runs[1].y, 120);
}

// 0x38 steps down and 0x09 steps up. Steps up first undo the subscript levels, 2 to 1 to none,
// before superscript begins, and a fourth step up leaves the level at 3. The attribute carries
// over from one Run to the next.
TEST(Runs, ScriptLevelsStepUpAndBackDown) {
    PrintEngine e;
    e.Run(Stream()({0x38, 0x38}));
    EXPECT_EQ(e.p.textAttribute, kAttrNormal | kAttrSubscript | (2 << kAttrScriptLevelShift));
    e.Run(Stream()({0x09}));
    EXPECT_EQ(e.p.textAttribute, kAttrNormal | kAttrSubscript | (1 << kAttrScriptLevelShift));
    e.Run(Stream()({0x09}));
    EXPECT_EQ(e.p.textAttribute, kAttrNormal);
    e.Run(Stream()({0x09, 0x09, 0x09, 0x09}));
    EXPECT_EQ(e.p.textAttribute, kAttrNormal | kAttrSuperscript | (3 << kAttrScriptLevelShift));
}

TEST(Justify, FieldSpreadsToItsWidth) {
    PrintEngine e;
    // A field from column 1 to 1440 twips, column 10 at 10 characters per inch.
    e.Run(Stream()({0x2B, 0xD2, 0x04, 0x03, 0x05, 0xA0})("A B C")({NL}));
    // The field is 1440 / 144 = 10 columns wide and the text has 5 characters. The 5 extra blanks
    // go 2 to the first gap and 3 to the second.
    EXPECT_EQ(e.Visible(), Lines{"A   B    C"});
}

// 0xFFF0 is 65520 twips, or 455 columns of 144. Spreading moves B to the far end of the field,
// past the 256 columns of the buffer, so A alone remains visible.
TEST(Justify, FieldLongerThanTheBufferIsCut) {
    PrintEngine e;
    // Right margin far beyond the page, then a field to it.
    e.Run(Stream()({0x2B, 0xD2, 0x06, 0x11, 0x00, 0x00, 0xFF, 0xF0})
                  ({0x2B, 0xD2, 0x04, 0x03, 0xFF, 0xF0})("A B")({NL}));
    ASSERT_EQ(e.gdi.runs.size(), 1u);
    EXPECT_EQ(e.gdi.runs[0].text.size(), 256u);
    EXPECT_EQ(e.gdi.runs[0].Visible(), "A");
}

// `next` is what follows the new line, and `justified` tells whether the line before it is
// expected to be spread.
struct HardEndCase {
    std::vector<int> next;
    bool justified;
};

class JustifyModeTest : public ::testing::TestWithParam<HardEndCase> {};

// In justify mode the byte after the new line decides about the line just ended. A tab or a blank
// there marks the start of a new paragraph, so "A B" stays as it is; a letter lets it spread to
// 132 columns, with 130 blanks between A and B.
TEST_P(JustifyModeTest, LineBeforeALineStartIsNotSpread) {
    PrintEngine e;
    Stream s;
    s({0x2B, 0xD2, 0x03, 0x0D, 0x01})("A B")({NL});
    for (int b : GetParam().next) s({b});
    e.Run(s);
    ASSERT_FALSE(e.gdi.runs.empty());
    // The field runs from column 1 to column 132.
    EXPECT_EQ(e.gdi.runs[0].Visible(), GetParam().justified ? "A" + std::string(130, ' ') + "B" : "A B");
}

INSTANTIATE_TEST_SUITE_P(NextCommand, JustifyModeTest, ::testing::Values(
    HardEndCase{{HT}, false}, HardEndCase{{0x40}, false}, HardEndCase{{0xC3}, true}));

// 0x06 ends the line as it stands, although justify mode is on.
TEST(Justify, LinesGoUnjustifiedAfterRequiredNewLine) {
    PrintEngine e;
    e.Run(Stream()({0x2B, 0xD2, 0x03, 0x0D, 0x01})("A B")({0x06}));
    EXPECT_EQ(e.Visible(), Lines{"A B"});
}

// 0x02D0 is 720 twips, or 5 columns, yet all 8 letters print. The buffer must be cleared as far as
// the text reached, not just to the field end, or F, G and H would show up again in front of the Z
// at column 10.
TEST(Justify, TextPastTheFieldEndIsPrintedAndCleared) {
    PrintEngine e;
    // A field to column 5, overfilled; later lines must not show its tail.
    e.Run(Stream()({0x2B, 0xD2, 0x04, 0x03, 0x02, 0xD0})("ABCDEFGH")({NL})({0x34, 0xC0, 10})("Z")({NL}));
    EXPECT_EQ(e.Visible(), (Lines{"ABCDEFGH", "Z"}));
}

// 8/72 of an inch is 160 twips, which gives 1440 / 160 = 9 lines per inch and 99 lines on a page
// 15840 twips deep.
TEST(LineDensity, EightSeventySecondsGiveLineHeight160) {
    PrintEngine e;
    e.Run(Stream()({0x2B, 0xC6, 0x02, 0x08})("A")({NL})("B")({NL}));
    EXPECT_EQ(e.p.twpLineHeight, 160);
    EXPECT_EQ(e.p.linesPerInch, 9);
    EXPECT_EQ(e.p.maxPrintLine, 15840 / 160);
    ASSERT_EQ(e.gdi.runs.size(), 2u);
    EXPECT_EQ(e.gdi.runs[1].y, 160);
}

// The page's line count is its depth divided by the line height, so a height of zero must not be
// stored. The defaults stay: 240 twips and 15840 / 240 = 66 lines.
TEST(LineDensity, ZeroDensityIsABadParameter) {
    PrintEngine e;
    e.Run(Stream()({0x2B, 0xC6, 0x02, 0x00}));
    EXPECT_EQ(e.p.exceptionCode, kExceptionParameter);
    EXPECT_EQ(e.p.twpLineHeight, 240);
    EXPECT_EQ(e.p.maxPrintLine, 66);
}

TEST(Tabs, StopsIndentAndMissingStops) {
    PrintEngine e;
    // Stops at columns 11 and 21.
    Stream tabs;
    // After the function byte come one mode byte and three bytes per stop, so the length is 3 + 2
    // * 3 = 9. Column 11 is stored as (11 - 1) * 144 = 1440 twips.
    tabs({0x2B, 0xD2, 0x09, 0x01, 0x00, 0x00, 0x00, 11, 0x00, 0x00, 21});
    e.Run(tabs);
    EXPECT_EQ(e.p.twpTabStops[0], 1440);
    EXPECT_EQ(e.p.twpTabStops[1], 2880);
    e.Run(Stream()({HT}));
    EXPECT_EQ(e.p.currentColumn, 11);
    e.Run(Stream()({HT}));
    EXPECT_EQ(e.p.currentColumn, 21);
    // No stop is left to the right of column 21: the tab raises the exception but still moves on
    // by one column.
    e.Run(Stream()({HT}));
    EXPECT_EQ(e.p.exceptionCode, kExceptionState);
    EXPECT_EQ(e.p.currentColumn, 22);

    e.Run(Stream()({0x2B, 0xD2, 0x03, 0x07, 0x01}));  // level 1: the second stop
    EXPECT_EQ(e.p.twpLineStart, 2880);
    EXPECT_EQ(e.p.currentColumn, 21);
    // A level without a stop leaves the line start where the previous level put it.
    e.Run(Stream()({0x2B, 0xD2, 0x03, 0x07, 0x03}));  // no fourth stop
    EXPECT_EQ(e.p.exceptionCode, kExceptionState);
    EXPECT_EQ(e.p.twpLineStart, 2880);
    e.Run(Stream()({0x2B, 0xD2, 0x03, 0x07, 0x00}));
    EXPECT_EQ(e.p.twpLineStart, 0);
    EXPECT_EQ(e.p.currentColumn, 1);
}

// The mode byte is kept, but the entry that follows it is not stored as a stop.
TEST(Tabs, EntriesOfOtherModesSetNoStop) {
    PrintEngine e;
    e.Run(Stream()({0x2B, 0xD2, 0x06, 0x01, 0x01, 0x00, 0x00, 11}));
    EXPECT_EQ(e.p.tabMode, 1);
    EXPECT_EQ(e.p.twpTabStops[0], 0);
}

// There is a stop at 1440 twips, ahead of the position, but the position itself lies left of the
// margin, and from there the tab finds none.
TEST(Tabs, LeftOfTheLeftMarginFindsNoStop) {
    PrintEngine e;
    e.Run(Stream()({0x2B, 0xD2, 0x06, 0x01, 0x00, 0x00, 0x00, 11}));
    e.Run(Stream()({0x2B, 0xD2, 0x04, 0x11, 0x05, 0xA0}));  // left margin 1440
    e.Run(Stream()({HT}));                                  // still at column 1
    EXPECT_EQ(e.p.exceptionCode, kExceptionState);
}

// The carriage return goes to the margin at 1440, and a plain backspace cannot pass it. After the
// release command one backspace reaches 1440 - 144 = 1296. Twelve more would go below zero from
// there, so the position stops at 0. The next carriage return uses the margin again.
TEST(Backspace, StaysAtTheLineStartUnlessTheMarginIsReleased) {
    PrintEngine e;
    e.Run(Stream()({0x2B, 0xD2, 0x04, 0x11, 0x05, 0xA0})({CR, BS}));
    EXPECT_EQ(e.p.twpPosX, 1440);
    e.Run(Stream()({0x2B, 0xD2, 0x02, 0x0B, BS}));
    EXPECT_EQ(e.p.twpPosX, 1296);
    Stream many;
    many({0x2B, 0xD2, 0x02, 0x0B});
    for (int i = 0; i < 12; ++i) many({BS});
    e.Run(many);
    EXPECT_EQ(e.p.twpPosX, 0);
    e.Run(Stream()({CR}));
    EXPECT_EQ(e.p.twpPosX, 1440);
}

TEST(Pages, LineFeedOnTheLastLineStartsTheNextPage) {
    PrintEngine e;
    // Page depth 960 twips: four lines.
    e.Run(Stream()({0x2B, 0xD2, 0x06, 0x40, 0x00, 0x00, 0x03, 0xC0}));
    EXPECT_EQ(e.p.maxPrintLine, 4);
    // Drops what the page size command recorded, so the checks below see just the printing.
    e.gdi.Clear();
    e.Run(Stream()({0x34, 0xC4, 4})("A")({LF})("B")({NL}));
    EXPECT_EQ(e.gdi.pages, 2);
    EXPECT_EQ(e.Visible(), (Lines{"A", "B"}));
    EXPECT_EQ(e.gdi.runs[1].FirstColumn(), 1u);
    EXPECT_EQ(e.gdi.runs[1].y, 0);
    EXPECT_EQ(e.p.currentLine, 2);
}

TEST(Pages, NewLineOnTheLastLineMovesBelowIt) {
    PrintEngine e;
    e.Run(Stream()({0x2B, 0xD2, 0x06, 0x40, 0x00, 0x00, 0x03, 0xC0})({0x34, 0xC4, 4, NL}));
    EXPECT_EQ(e.p.currentLine, 5);
    EXPECT_EQ(e.gdi.pages, 0);
}

TEST(Pages, MovingUpEndsThePage) {
    PrintEngine e;
    e.Run(Stream()({0x34, 0xC4, 5})("A")({0x34, 0xC4, 3})("B")({FF}));
    EXPECT_EQ(e.gdi.pages, 2);
    EXPECT_EQ(e.gdi.runs[0].y, 960);
    EXPECT_EQ(e.gdi.runs[1].y, 480);
}

TEST(Pages, VerticalFormatMakesThePositionTheTopOfTheForm) {
    PrintEngine e;
    e.Run(Stream()({0x34, 0xC4, 3})({0x2B, 0xC2, 0x00})({0x34, 0xC4, 3})({0x2B, 0xC2, 0x00})("A")({NL}));
    EXPECT_EQ(e.p.twpFormOrigin, 960);
    ASSERT_EQ(e.gdi.runs.size(), 1u);
    EXPECT_EQ(e.gdi.runs[0].y, 960);
}

// A length of 4 leaves room for one value, the width: 0x2D00 is 11520 twips, or 80 columns. The
// log also pins the order of the calls: orientation, page size, font.
TEST(PageSize, LengthFourChangesOnlyTheWidth) {
    PrintEngine e;
    e.Run(Stream()({0x2B, 0xD2, 0x04, 0x40, 0x2D, 0x00}));
    EXPECT_EQ(e.p.twpPageWidth, 0x2D00);
    EXPECT_EQ(e.p.twpPageDepth, 15840);
    EXPECT_EQ(e.p.maxPrintPosition, 0x2D00 / 144);
    EXPECT_EQ(e.gdi.log, (Lines{"Orientation 1", "SetPageSize 11520 15840", "SetFont 10 6"}));
}

// On the letter page a maximum print position of -1 means that no column ends the line. A carriage
// return goes to column 1, while 0x06 moves the line start to 2160 twips, column 19 at 120 twips
// each.
TEST(InitialConditions, LetterPageKeepsLineStartAtTheEdge) {
    PrintEngine e;
    e.Run(Stream()({0x2B, 0xD2, 0x03, 0x45, 0x01})({0x34, 0xC0, 30, CR}));
    EXPECT_EQ(e.p.twpColumnWidth, 120);
    EXPECT_EQ(e.p.maxPrintPosition, -1);
    EXPECT_EQ(e.p.currentColumn, 1);
    e.Run(Stream()({0x06}));
    EXPECT_EQ(e.p.twpLineStart, 2160);
    EXPECT_EQ(e.p.currentColumn, 2160 / 120 + 1);
}

TEST(PaperBin, DrawerAndEnvelopeSelectBins) {
    PrintEngine e;
    e.Run(Stream()({0x2B, 0xD2, 0x06, 0x48, 0x00, 0x00, 0x01, 0x02}));
    EXPECT_EQ(e.gdi.log.back(), "PaperBin 3");
    // The envelope command still asks for bin 5 when the double reports bins as unsupported, and
    // that request is still the last log entry after the command that follows.
    e.gdi.binSupported = false;
    e.Run(Stream()({0x2B, 0xD2, 0x06, 0x48, 0x00, 0x00, 0x01, 0x03}));
    EXPECT_EQ(e.gdi.log.back(), "PaperBin 5");
    e.Run(Stream()({0x2B, 0xD2, 0x05, 0x48, 0x00, 0x00, 0x02}));
    EXPECT_EQ(e.gdi.log.back(), "PaperBin 5");
}

// The column width is 1440 divided by the pitch, rounded down: 15 gives 96 and 17 gives 84. At 96
// twips the page would hold 198 columns, but the limit stays at 132.
TEST(CharacterDensity, FifteenPitchNarrowsColumnsAndFont) {
    PrintEngine e;
    e.Run(Stream()({0x2B, 0xD2, 0x04, 0x29, 0x00, 15}));
    EXPECT_EQ(e.p.twpColumnWidth, 96);
    EXPECT_EQ(e.p.maxPrintPosition, 132);  // 19008 / 96 is wider
    EXPECT_EQ(e.gdi.log.back(), "SetFont 15 6");
    e.Run(Stream()({0x2B, 0xD2, 0x04, 0x29, 0x00, 17}));
    EXPECT_EQ(e.p.twpColumnWidth, 84);
}

struct BadCase {
    const char* what;
    std::vector<int> bytes;
    // The exception class: 2 for a command that does not fit the current state, 3 for a wrong
    // length, 4 for a bad parameter value. The margin below the page gives 1.
    int32_t code;
};

class BadParameterTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadParameterTest, SetsTheExceptionClassAndPrintsOn) {
    PrintEngine e;
    Stream s;
    for (int b : GetParam().bytes) s({b});
    uint32_t end = e.Run(s);
    EXPECT_EQ(e.p.exceptionCode, GetParam().code) << GetParam().what;
    // The rejected command must be consumed whole; otherwise its remaining bytes would be read as
    // text or as further commands.
    EXPECT_EQ(end, s.bytes.size()) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Commands, BadParameterTest, ::testing::Values(
    BadCase{"horizontal format length", {0x2B, 0xC1, 0x03, 0x00, 0x00}, 3},
    BadCase{"horizontal format too wide", {0x2B, 0xC1, 0x02, 200}, 4},
    BadCase{"vertical format length", {0x2B, 0xC2, 0x03, 0x00, 0x00}, 3},
    BadCase{"line spacing", {0x2B, 0xD2, 0x03, 0x09, 0x05}, 4},
    BadCase{"character density", {0x2B, 0xD2, 0x04, 0x29, 0x00, 0x13}, 4},
    BadCase{"font width", {0x2B, 0xD1, 0x07, 0x05, 0x00, 0x00, 0x00, 100, 0x00}, 4},
    BadCase{"horizontal margins length", {0x2B, 0xD2, 0x03, 0x11, 0x00}, 3},
    BadCase{"vertical margin top bit", {0x2B, 0xD2, 0x04, 0x49, 0x80, 0x00}, 4},
    BadCase{"vertical margin below the page", {0x2B, 0xD2, 0x04, 0x49, 0x7F, 0x00}, 1},
    BadCase{"page size length", {0x2B, 0xD2, 0x07, 0x40, 0, 0, 0, 0, 0}, 3},
    BadCase{"page width top bit", {0x2B, 0xD2, 0x04, 0x40, 0x80, 0x00}, 4},
    BadCase{"media length", {0x2B, 0xD2, 0x04, 0x48, 0x00, 0x00}, 3},
    BadCase{"graphic error length", {0x2B, 0xC8, 0x04, 0, 0, 0}, 3},
    BadCase{"graphic error action", {0x2B, 0xC8, 0x03, 0x60, 0x05}, 4},
    BadCase{"initial conditions", {0x2B, 0xD2, 0x03, 0x45, 0x05}, 4},
    BadCase{"tab length", {0x2B, 0xD2, 0x02, 0x01}, 3},
    BadCase{"justify mode value", {0x2B, 0xD2, 0x03, 0x0D, 0x02}, 4},
    BadCase{"field in justify mode", {0x2B, 0xD2, 0x03, 0x0D, 0x01, 0x2B, 0xD2, 0x04, 0x03, 0x05, 0xA0}, 2},
    BadCase{"justify mode in a field", {0x2B, 0xD2, 0x04, 0x03, 0x05, 0xA0, 0x2B, 0xD2, 0x03, 0x0D, 0x01}, 2},
    BadCase{"field end beyond the margin", {0x2B, 0xD2, 0x04, 0x03, 0x7F, 0xFF}, 4},
    BadCase{"underscore kind", {0x2B, 0xD4, 0x04, 0x0A, 0x00, 0x10}, 4},
    BadCase{"absolute column beyond the line", {0x34, 0xC0, 133}, 4},
    BadCase{"relative column beyond the line", {0x34, 0xC8, 133}, 4},
    BadCase{"absolute line beyond the page", {0x34, 0xC4, 67}, 4},
    BadCase{"relative line beyond the page", {0x34, 0x4C, 66}, 4},
    BadCase{"tab without stops", {HT}, 2}));

TEST(Tracing, BadParametersAndIllegalBytesAreOnlyTraced) {
    TraceSink trace(TraceSourcePrinter);
    PrintEngine e;
    e.Run(Stream()({0x2B, 0xC6, 0x02, 0x00, 0x01})("A")({NL}));
    EXPECT_TRUE(trace.Has(" !!! IBM Exception 4 "));
    EXPECT_TRUE(trace.Has("Illegal instruction detected\n"));
    EXPECT_TRUE(trace.Has("CmdFn_SetLineDensity\n"));
    EXPECT_TRUE(trace.Has("before position: \tCOL= 2  LINE= 1  TWIPS_X= 144  TWIPS_Y= 0\n"));
    EXPECT_TRUE(trace.Has("after position: \tCOL= 1  LINE= 2  TWIPS_X= 0  TWIPS_Y= 240\n"));
    EXPECT_EQ(e.Visible(), Lines{"A"});
}

TEST(Truncation, CommandContinuingIntoTheLookAheadRunsWhole) {
    PrintEngine e;
    // Only the first three bytes are presented; the rest is look-ahead.
    EXPECT_EQ(e.Run(Stream()({0x2B, 0xD2, 0x04, 0x11, 0x05, 0xA0}), 3), 6u);
    EXPECT_EQ(e.p.twpLeftMargin, 1440);
    EXPECT_EQ(e.p.exceptionCode, 0);
}

// The length byte 9 asks for 11 bytes and 8 are held. Run returns the full 11, and the first stop
// is not stored although all its bytes are there.
TEST(Truncation, CommandRunningPastAllDataIsCut) {
    PrintEngine e;
    // Horizontal tab with a length for two stops but data for one.
    EXPECT_EQ(e.Run(Stream()({0x2B, 0xD2, 0x09, 0x01, 0x00, 0x00, 0x00, 11})), 11u);
    EXPECT_EQ(e.p.exceptionCode, kExceptionLength);
    EXPECT_EQ(e.p.twpTabStops[0], 0);
}

// Text, unlike a command, does not reach into the look-ahead: A and B are taken, and C and D are
// left for the next stretch.
TEST(Truncation, TextStopsAtTheEndOfThePresentedStretch) {
    PrintEngine e;
    EXPECT_EQ(e.Run(Stream()("ABCD"), 2), 2u);
    EXPECT_EQ(e.p.currentColumn, 3);
}

}  // namespace
