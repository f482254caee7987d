// The real program's screen under the real pointer on the demo host: hot
// spots (function keys send their host key, a menu option is typed into the
// command line with Enter, the hot spots show in their own colours) and a
// rubber-band selection copied to the clipboard.
#include "KolvarinOnScreen.h"

#include <cstdio>

#include "common/SessionConfig.h"

namespace kolvarintest {
namespace {

using HotSpotClicks = KolvarinOnScreen;

TEST_F(HotSpotClicks, FunctionKeyTextSendsItsHostKey)
{
    ASSERT_TRUE(StartOnMenu("ShowHotSpots=1\r\nCmdSpots=1\r\nMenuSpots=1\r\n"));
    // "F12=Cancel" at row 22 from column 38: its word, not the F1 in it.
    const size_t before = SentScanCodes(CallLog()).size();
    ASSERT_TRUE(Click(22, 44));
    EXPECT_EQ(CodesAfter(before, 3), (std::vector<int>{0xD7, 0x6F, 0x3C}));
    CloseProgram(m_main);
}

TEST_F(HotSpotClicks, ExitOfF3SendsCmd3WithoutShowingHotSpots)
{
    ASSERT_TRUE(StartOnMenu("ShowHotSpots=0\r\nCmdSpots=1\r\nMenuSpots=1\r\n"));
    // Nothing painted: option 10 keeps the screen's own background.
    ColorPair colors[SessionColorCount];
    LoadDefaultColors(colors, 0);
    const POINT ten = CellPoint(14, 6);
    EXPECT_NE(ScreenPixel({ten.x - m_cellWidth / 2, ten.y - m_cellHeight / 2}),
              colors[SessionColor::MenuHotSpot].Background);
    const size_t before = SentScanCodes(CallLog()).size();
    ASSERT_TRUE(Click(22, 5));   // the word Exit of "F3=Exit"
    EXPECT_EQ(CodesAfter(before, 3), (std::vector<int>{0xD7, 0x6F, 0x33}));
    CloseProgram(m_main);
}

TEST_F(HotSpotClicks, AMenuOptionIsTypedWithFieldExitAndEnter)
{
    ASSERT_TRUE(StartOnMenu("ShowHotSpots=1\r\nCmdSpots=1\r\nMenuSpots=1\r\n"));
    // Option 10 is painted over its three cells in the menu pair's colours.
    ColorPair colors[SessionColorCount];
    LoadDefaultColors(colors, 0);
    for (int column = 6; column <= 8; ++column) {
        const POINT p = CellPoint(14, column);
        EXPECT_EQ(ScreenPixel({p.x - m_cellWidth / 2, p.y - m_cellHeight / 2}),
                  colors[SessionColor::MenuHotSpot].Background)
            << "column " << column;
    }
    EXPECT_TRUE(SaveScreenshot("/tmp/qv_hotspots_menu.png"));

    const size_t before = SentScanCodes(CallLog()).size();
    ASSERT_TRUE(Click(5, 14));   // "User tasks" of " 1. User tasks"
    // 1 (one code), Field Exit and Enter (two each), then the list.
    const std::vector<int> sent = CodesAfter(before, 5);
    ASSERT_GE(sent.size(), 5u);
    EXPECT_EQ(std::vector<int>(sent.end() - 2, sent.end()), (std::vector<int>{0xD7, 0x68}));
    // The list arrives: the program reads its 27 rows of 132 cells.
    EXPECT_TRUE(WaitForCall(", 0x0, 0xDEC) -> 0x0"));
    CloseProgram(m_main);
}

// A screen of the test's own with list keywords and an input field on the
// host cursor: each click sends the keyword's key and nothing else.
TEST_F(HotSpotClicks, ListKeywordsSendTheirKeys)
{
    UseScreen("keywords", "screen 24 80\r\ntext 4 1 20 \"  2=Change   5=Display\"\r\n"
                          "text 21 60 20 \"More...\"\r\ntext 22 60 20 \"Bottom...\"\r\n"
                          "field 20 7 10 24 opt\r\ncursor 20 7\r\n");
    ASSERT_TRUE(StartOnMenu("ShowHotSpots=1\r\nCmdSpots=1\r\nMenuSpots=1\r\n"));
    const struct {
        const char* what;
        int row;
        int column;
        std::vector<int> codes;
    } cases[] = {
        {"5=Display types 5 without Enter", 4, 19, {0xD7, 0x35}},
        {"More... is Roll Up", 21, 62, {0x57, 0x71}},
        {"Bottom... is Roll Down", 22, 63, {0x57, 0x70}},
    };
    for (const auto& c : cases) {
        const size_t before = SentScanCodes(CallLog()).size();
        ASSERT_TRUE(Click(c.row, c.column)) << c.what;
        EXPECT_EQ(CodesAfter(before, c.codes.size()), c.codes) << c.what;
    }
    CloseProgram(m_main);
}

TEST_F(HotSpotClicks, PlainBottomIsNoHotSpotAndTheClickMovesTheCursor)
{
    UseScreen("bottom", "screen 24 80\r\ntext 22 60 20 \"Bottom\"\r\nfield 20 7 10 24 opt\r\ncursor 20 7\r\n");
    ASSERT_TRUE(StartOnMenu("ShowHotSpots=1\r\nCmdSpots=1\r\nMenuSpots=1\r\n"));
    const size_t before = SentScanCodes(CallLog()).size();
    ASSERT_TRUE(Click(22, 63));
    EXPECT_TRUE(WaitForCaretOn(22, 63)) << "the host cursor went to the cell";
    const std::vector<int> sent = CodesAfter(before, 2);
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(std::vector<int>(sent.begin(), sent.begin() + 2), (std::vector<int>{0xD7, 0x7E})) << "a cursor move";
    for (size_t i = 0; i + 1 < sent.size(); ++i)
        EXPECT_FALSE(sent[i] == 0x57 && sent[i + 1] == 0x70) << "Roll Down";
    CloseProgram(m_main);
}

// A menu option whose input field is one cell: the option and Enter.
TEST_F(HotSpotClicks, AnOptionForAOneCellFieldIsTypedWithEnterOnly)
{
    UseScreen("onecell", "screen 24 80\r\ntext 5 5 20 \" 1. User tasks\"\r\nfield 20 7 1 24 option\r\ncursor 20 7\r\n");
    ASSERT_TRUE(StartOnMenu("ShowHotSpots=1\r\nCmdSpots=1\r\nMenuSpots=1\r\n"));
    const size_t before = SentScanCodes(CallLog()).size();
    ASSERT_TRUE(Click(5, 14));
    EXPECT_EQ(CodesAfter(before, 4), (std::vector<int>{0xD7, 0x31, 0xD7, 0x68}));
    CloseProgram(m_main);
}

TEST_F(HotSpotClicks, ARubberBandIsCopiedAsTextAndAsATable)
{
    UseScreen("select", "screen 24 80\r\nplain 2 2 \"A B\"\r\nplain 3 2 \"CDE\"\r\ncursor 20 7\r\n");
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
    ASSERT_TRUE(StartOnMenu("ShowHotSpots=0\r\n"));

    // From cell (2, 2) to (3, 4).
    ASSERT_TRUE(DrawBand(2, 2, 3, 4));

    PostMessageA(m_main, WM_COMMAND, 32772, 0);   // Copy Table
    EXPECT_EQ(WaitForClipboard(std::string("A\tB\r\nCDE\r\n") + '\0'), std::string("A\tB\r\nCDE\r\n") + '\0');
    PostMessageA(m_main, WM_COMMAND, 0xE122, 0);  // Copy
    EXPECT_EQ(WaitForClipboard(std::string("A B\r\nCDE\r\n") + '\0'), std::string("A B\r\nCDE\r\n") + '\0');
    CloseProgram(m_main);
    ASSERT_TRUE(m_program->WaitForExit(kWaitMs));
    EXPECT_EQ(ClipboardText(), std::string("A B\r\nCDE\r\n") + '\0') << "the text outlives the program";
}

}  // namespace
}  // namespace kolvarintest
