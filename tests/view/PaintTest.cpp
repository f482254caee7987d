// Painting on the test's own windows and bitmaps: blinking and hidden fields,
// the underline, the font fitted to the window, raster faces, italics and
// the caret blink time.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "BoxWatcher.h"
#include "common/ResourceMessageBox.h"
#include "display/view/AttributeColors.h"
#include "display/view/CaretBlinkTime.h"
#include "display/view/ScreenCaret.h"
#include "display/view/ScreenFont.h"
#include "display/view/ScreenPainter.h"
#include "ViewDoubles.h"
#include "platform/win32/Handles.h"

namespace {

// A plain top-level window of the given client size.
class TestWindow {
public:
    // The window is created at a throwaway size, and Resize then gives it the client area asked
    // for.
    TestWindow(int width, int height)
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "ViewPaintTestWindow";
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        // The result is not checked because the class stays registered for the process: later
        // windows of this type fail to register it again and use the first registration.
        RegisterClassA(&wc);
        m_window = CreateWindowA(wc.lpszClassName, "view paint test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                 100, 100, nullptr, nullptr, wc.hInstance, nullptr);
        Resize(width, height);
    }
    ~TestWindow() { DestroyWindow(m_window); }
    void Resize(int width, int height)
    {
        RECT r = {0, 0, width, height};
        // Grows the client rectangle by the frame and caption. Left and top become negative, so
        // the outer size is the difference of the edges, not right and bottom alone.
        AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE);
        SetWindowPos(m_window, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOMOVE);
    }
    RECT Client() const
    {
        RECT r;
        GetClientRect(m_window, &r);
        return r;
    }
    HWND Get() const { return m_window; }

private:
    HWND m_window = nullptr;
};

// A 24-bit bitmap to paint on and read back.
class Canvas {
public:
    Canvas(int width, int height) : m_width(width), m_height(height)
    {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = width;
        // A negative height makes the bitmap top-down, so row 0 is the top one and At can index
        // with y * width.
        bi.bmiHeader.biHeight = -height;
        bi.bmiHeader.biPlanes = 1;
        // With 32 bits a pixel is exactly one DWORD and rows need no padding, which the indexing
        // in At relies on.
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        m_dc.Reset(CreateCompatibleDC(nullptr));
        // The pixel memory belongs to the bitmap, so m_bits is valid only as long as m_bitmap is.
        m_bitmap.Reset(CreateDIBSection(m_dc.Get(), &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits),
                                        nullptr, 0));
        m_old = SelectObject(m_dc.Get(), m_bitmap.Get());
        m_cdc.m_hDC = m_cdc.m_hAttribDC = m_dc.Get();
    }
    // Members are destroyed in reverse order, the bitmap before the DC. A bitmap still selected
    // into a DC can't be deleted, so the old one goes back first.
    ~Canvas() { SelectObject(m_dc.Get(), m_old); }
    CDC* Dc() { return &m_cdc; }
    COLORREF At(int x, int y) const
    {
        // GDI batches its drawing calls; without the flush the memory could still lack the latest
        // ones.
        GdiFlush();
        const DWORD p = m_bits[y * m_width + x];
        // The bitmap stores red in the third byte, a COLORREF in the lowest. 0x00FF0000 is read as
        // RGB(255, 0, 0), which is 0x000000FF.
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    // How many pixels of the rectangle have the colour.
    int Count(const RECT& r, COLORREF c) const
    {
        // Right and bottom are exclusive, as usual for a RECT. The coordinates are not checked, so
        // the rectangle must lie within the canvas.
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += At(x, y) == c;
        return n;
    }

private:
    int m_width, m_height;
    MemoryDCHandle m_dc;
    BitmapHandle m_bitmap;
    HGDIOBJ m_old = nullptr;
    DWORD* m_bits = nullptr;
    CDC m_cdc;
};

CellMetrics Metrics(int charWidth, int lineHeight, int descent)
{
    CellMetrics m;
    m.CharWidth = charWidth;
    m.LineHeight = lineHeight;
    m.Descent = descent;
    return m;
}

SessionConfig FontConfig(const char* face, int height, int width)
{
    // Zeroing leaves autosize off and the font style at 0, so a test sets just what it is about.
    SessionConfig config = {};
    std::strcpy(config.FontTypeFace, face);
    config.FontHeight = height;
    config.FontWidth = width;
    LoadDefaultColors(config.Colors, 0);
    return config;
}

// Window, planes, colours, font and painter are wired up here as one working 24 x 80 screen. Tests
// write host bytes with Put, paint on the canvas and count pixels there, with expected places
// taken from the metrics of the font actually created.
class Paint : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(planes.Allocate());
        planes.SetGeometry(0x00);
        planes.ClearScreen();
        planes.SetDisplayTable(TestDisplayTable());
        BuildColorTable(config, colors);
        ASSERT_TRUE(font.Create(window.Get(), config, 24, 80));
        // The painter gets the handle and metrics of this particular font, so a font created anew
        // would have to be set again before painting.
        painter.SetFont(font.Get(), font.Metrics());
        // With a height of 0 the cell areas would be empty, and the pixel counts would match
        // without proving anything.
        ASSERT_GT(font.Metrics().LineHeight, 0);
    }
    void Put(int cell, const std::vector<uint8_t>& bytes)
    {
        std::memcpy(planes.Raw() + cell, bytes.data(), bytes.size());
        // Translates the whole screen, not just the bytes written, because an attribute byte also
        // changes the cells behind it.
        planes.TranslateCells(0, planes.Cells(), false);
    }
    RECT CellRect(int cell, int count = 1) const
    {
        const CellMetrics& m = font.Metrics();
        // Uses the same scroll position as the painter, so the rectangles match where the cells
        // are drawn.
        return CellsRect(cell, count, planes.Columns(), m, painter.Scroll());
    }
    void PaintAll()
    {
        RECT all = {0, 0, 80 * font.Metrics().CharWidth, 24 * font.Metrics().LineHeight};
        painter.PaintRows(canvas.Dc(), all);
    }

    TestWindow window{800, 600};
    SessionConfig config = FontConfig("Courier New", 16, 8);
    ScreenPlanes planes;
    // Two halves: text colours at the attribute's value, backgrounds 32 further on. Attribute byte
    // 0x2A is value 0x0A, so its pair is at 10 and 42.
    COLORREF colors[AttributeColorCount] = {};
    ScreenFont font;
    // Must come after the planes and colours it is given, since members are constructed in the
    // order of declaration.
    ScreenPainter painter{planes, colors};
    Canvas canvas{1200, 500};
};

}  // namespace

TEST_F(Paint, ABlinkingRedFieldAlternatesWithTheBackgroundAndAHiddenOneNeverShows)
{
    // Attribute bytes sit at 0, 4 and 8. Cells 1 to 3 blink in red, 5 to 7 are hidden, and the
    // green byte at 8 ends the hidden field.
    Put(0, {0x2A, 0xC8, 0xC8, 0xC8, 0x2F, 0xC8, 0xC8, 0xC8, 0x20});
    const COLORREF red = colors[0x0A];
    const COLORREF redBack = colors[0x0A + 32];
    // With equal colours the counts below could not tell shown text from hidden.
    ASSERT_NE(red, redBack);
    const RECT blinking = CellRect(1, 3);
    const RECT hidden = CellRect(5, 3);
    const int area = (blinking.right - blinking.left) * (blinking.bottom - blinking.top);

    PaintAll();
    EXPECT_EQ(painter.BlinkPhase(), 0);
    // An equal count means every pixel of the three cells is background, with no trace of a glyph
    // left.
    EXPECT_EQ(canvas.Count(blinking, redBack), area) << "phase 0: the text is gone";
    for (int pass = 1; pass <= 4; ++pass) {
        // Each call moves on one phase before drawing: passes 1 and 3 show the text, 2 and 4 take
        // it away.
        EXPECT_TRUE(painter.BlinkCells(canvas.Dc()));
        const bool shown = pass % 2 == 1;
        EXPECT_EQ(canvas.Count(blinking, red) > 0, shown) << "pass " << pass;
        EXPECT_EQ(canvas.Count(blinking, redBack) == area, !shown) << "pass " << pass;
        EXPECT_EQ(canvas.Count(hidden, colors[0x0F + 32]), area) << "pass " << pass;
    }
    // A screen without blinking fields ends the blinking.
    Put(0, {0x20});
    // Only the byte at 0 was replaced. The hidden field at 4 is still there, and it doesn't count
    // as blinking.
    EXPECT_FALSE(painter.BlinkCells(canvas.Dc()));
}

TEST_F(Paint, TheReverseUnderscoreSitsThreePenWidthsAboveTheCellBottom)
{
    // Reverse underscore covers cells 1 to 3, normal underscore cells 5 and 6. They hold blanks,
    // so the line is the only thing in the text colour.
    Put(0, {0x25, 0x40, 0x40, 0x40, 0x24, 0x40, 0x40, 0x20});
    PaintAll();
    const CellMetrics& m = font.Metrics();
    // The pen grows with the font but is never thinner than one pixel: a height of 16 gives 16 /
    // 32 = 0, so 1, while 64 gives 2.
    const int pen = std::max(m.LineHeight / 32, 1);
    // Cuts a strip one pixel high, y pixels below the top of the cell. The bottom is derived from
    // the top already moved.
    const auto row = [&](int cell, int y, int cells = 3) {
        RECT r = CellRect(cell, cells);
        r.top = r.top + y;
        r.bottom = r.top + 1;
        return r;
    };
    const int width = 3 * m.CharWidth;
    // Reverse green: green text colour on the pair's foreground.
    EXPECT_EQ(canvas.Count(row(1, m.LineHeight - 3 * pen), colors[0x05]), width);
    // The two pixel rows below the raised line must show pure background, so the line is not just
    // a thick one that reaches the bottom.
    EXPECT_EQ(canvas.Count(row(1, m.LineHeight - 1), colors[0x05 + 32]), width);
    EXPECT_EQ(canvas.Count(row(1, m.LineHeight - 2), colors[0x05 + 32]), width);
    // Normal underscore: the last pixel row of the cell.
    EXPECT_EQ(canvas.Count(row(5, m.LineHeight - pen, 2), colors[0x04]), 2 * m.CharWidth);
    // The normal field has nothing at the height where the reverse one has its line.
    EXPECT_EQ(canvas.Count(row(5, m.LineHeight - 3 * pen, 2), colors[0x04 + 32]), 2 * m.CharWidth);
}

TEST_F(Paint, RunsTakeTheirAttributeColoursAndTheEraseColourIsAttribute20s)
{
    // Attribute bytes at 0, 2 and 4 with one blank behind each. A blank paints only background, so
    // a whole cell in one colour is expected.
    Put(0, {0x20, 0x40, 0x21, 0x40, 0x3A, 0x40, 0x20});
    PaintAll();
    const int area = font.Metrics().CharWidth * font.Metrics().LineHeight;
    EXPECT_EQ(canvas.Count(CellRect(1), colors[32]), area);
    EXPECT_EQ(canvas.Count(CellRect(3), colors[33]), area) << "reverse green";
    EXPECT_EQ(canvas.Count(CellRect(5), colors[0x1A + 32]), area) << "blue";
    EXPECT_EQ(painter.EraseColor(), config.Colors[0].Background);
    // Reverse green takes the pair's foreground as its background, which is why entry 33 is
    // compared with it.
    EXPECT_EQ(colors[33], config.Colors[0].Foreground);
}

TEST_F(Paint, AutoSizeFitsTheScreenInEveryWindowSize)
{
    config.Autosize = 1;
    const struct {
        int width, height, rows, columns;
    } sizes[] = {{800, 600, 24, 80}, {640, 400, 24, 80}, {1000, 700, 27, 132}, {500, 300, 24, 80},
                 {1200, 900, 28, 132}, {333, 222, 25, 80}};
    for (const auto& s : sizes) {
        window.Resize(s.width, s.height);
        // The real client size is read back, since Windows may not grant a window exactly the size
        // requested.
        const RECT client = window.Client();
        ASSERT_TRUE(font.AutoSize(window.Get(), config, s.rows, s.columns));
        const CellMetrics& m = font.Metrics();
        EXPECT_LE(m.CharWidth * s.columns, client.right) << s.width << "x" << s.height;
        EXPECT_LE(m.LineHeight * s.rows, client.bottom) << s.width << "x" << s.height;
        // Without a lower bound a tiny font would pass both checks above. For 800 pixels and 80
        // columns the width has to be from 6 to 10.
        EXPECT_GT(m.CharWidth * s.columns, client.right / 2) << "a font that uses the window";
    }
}

TEST_F(Paint, AFontCreatedForAutosizeFitsTheWindowLessTheScrollArrow)
{
    config.Autosize = 1;
    window.Resize(880, 500);
    ASSERT_TRUE(font.Create(window.Get(), config, 24, 80));
    // 80 columns in 880 pixels allow a cell 11 pixels wide at most.
    EXPECT_LE(font.Metrics().CharWidth * 80, 880);
}

TEST(RasterSizes, TheLeastWasteSizeWinsAndNothingFittingGivesNone)
{
    const std::vector<RasterSize> sizes = {
        {13, 0, 8, 13, 8}, {15, 0, 9, 15, 9}, {18, 0, 9, 18, 9}, {20, 0, 10, 20, 10}};
    // The arguments are cell width, cell height and bold. In 9 x 16, size 1 leaves one pixel of
    // height and no width, size 0 leaves 3 and 1, and the other two are too tall.
    EXPECT_EQ(ChooseLeastWaste(sizes, 9, 16, 0), 1);
    EXPECT_EQ(ChooseLeastWaste(sizes, 10, 19, 0), 2);
    EXPECT_EQ(ChooseLeastWaste(sizes, 12, 30, 0), 3);
    // In bold the 8 pixel face takes 9 and just fits, while the 9 pixel ones would need 10.
    EXPECT_EQ(ChooseLeastWaste(sizes, 9, 19, 1), 0) << "bold needs a column more";
    // Even the narrowest face is 8 wide, so -1 tells the caller that there is no index to use.
    EXPECT_EQ(ChooseLeastWaste(sizes, 7, 30, 0), -1);
    EXPECT_EQ(ChooseSmallest(sizes), 0);
    EXPECT_EQ(ChooseSmallest({}), -1);
    // Equal wastes: the first stays.
    EXPECT_EQ(ChooseLeastWaste({{14, 0, 8, 14, 8}, {15, 0, 7, 15, 7}}, 9, 16, 0), 0);
}

class RasterFace : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The call returns the number of fonts added, so 0 means the file could not be loaded.
        added = AddFontResourceA("ZOVFONT.FON") > 0;
        ASSERT_TRUE(added) << "the Orvel bitmap font beside the tests";
    }
    void TearDown() override
    {
        // TearDown runs even after a fatal failure in SetUp, so only a font that was really added
        // is removed.
        if (added)
            RemoveFontResourceA("ZOVFONT.FON");
    }
    bool added = false;
};

TEST_F(RasterFace, AutoSizeTakesTheLeastWasteSize)
{
    // 724 / 80 gives 9 and 387 / 24 gives 16, so each cell may be 9 x 16. The 4 and 3 pixels left
    // over are too few to widen or heighten every cell.
    TestWindow window(9 * 80 + 4, 16 * 24 + 3);
    // The configured 13 x 8 differs from the expected 15 x 9, so the result can come only from
    // fitting the window.
    SessionConfig config = FontConfig("Orvel", 13, 8);
    config.Autosize = 1;
    ScreenFont font;
    ASSERT_TRUE(font.AutoSize(window.Get(), config, 24, 80));
    EXPECT_EQ(font.Metrics().CharWidth, 9);
    EXPECT_EQ(font.Metrics().LineHeight, 15);
}

TEST_F(RasterFace, ItalicsAreRefusedWithTheMessageAndTheStyleBecomesRegular)
{
    TestWindow window(800, 600);
    SessionConfig config = FontConfig("Orvel", 15, 9);
    config.FontStyle = 2;
    MessageBoxSettings box;
    box.productName = "Quorvin Client";
    SetMessageBoxSettings(box);
    // Has to be in place before Create, because the message box comes up inside that call and
    // needs an answer for it to return.
    BoxWatcher boxes({IDOK});
    ScreenFont font;
    ASSERT_TRUE(font.Create(window.Get(), config, 24, 80));
    const std::vector<SeenBox>& seen = boxes.Seen();
    ASSERT_EQ(seen.size(), 1u);
    // These settings are shared by the whole process, so the defaults are put back for the tests
    // that follow.
    SetMessageBoxSettings(MessageBoxSettings{});
    EXPECT_EQ(seen[0].text, "Cannot allow non-TrueType font in italics.");
    // Create writes the refusal back into the caller's configuration, so the italic style is not
    // asked for again.
    EXPECT_EQ(config.FontStyle, 0);
    LOGFONTA lf = {};
    // Asks the font itself, since the corrected configuration alone doesn't prove which font was
    // made.
    GetObjectA(font.Get(), sizeof(lf), &lf);
    EXPECT_FALSE(lf.lfItalic);
}

TEST(TrueTypeItalics, AreKept)
{
    TestWindow window(800, 600);
    SessionConfig config = FontConfig("Courier New", 16, 8);
    // Style 3 also includes italics, but Courier New is a TrueType face, so the style has to come
    // back unchanged.
    config.FontStyle = 3;
    ScreenFont font;
    ASSERT_TRUE(font.Create(window.Get(), config, 24, 80));
    EXPECT_EQ(config.FontStyle, 3);
}

TEST(CaretBlink, TheSystemTimeComesBackOnFocusLossAndAtTeardown)
{
    // The blink time belongs to the user's session, not to this process. A value left behind would
    // affect other programs, hence the check after every block.
    const UINT original = GetCaretBlinkTime();
    // 0xFFFF is the steady value set below; were it already in force, restoring could not be told
    // from doing nothing.
    ASSERT_NE(original, 0xFFFFu);
    {
        CaretBlinkTime blink;
        TestWindow window(400, 300);
        // Declared after the saver and the window, so it is destroyed before either of them.
        ScreenCaret caret(blink);
        const CellMetrics m = Metrics(8, 16, 3);
        CaretShape steady;
        steady.blinking = false;
        caret.Create(window.Get(), m, steady, {0, 0});
        EXPECT_EQ(GetCaretBlinkTime(), 0xFFFFu);
        EXPECT_EQ(blink.Saved(), original);
        caret.Destroy();  // focus lost
        EXPECT_EQ(GetCaretBlinkTime(), original);
        // 0 stands for nothing saved, which lets the next Create save the time afresh.
        EXPECT_EQ(blink.Saved(), 0u);

        caret.Create(window.Get(), m, steady, {0, 0});
        // By now the system reports 0xFFFF. Saving again would replace the original with that
        // value and lose it for good.
        caret.Create(window.Get(), m, steady, {8, 0});  // re-created: saved once
        EXPECT_EQ(blink.Saved(), original);
        // The caret and the saver go away with the view.
    }
    EXPECT_EQ(GetCaretBlinkTime(), original);
    {
        CaretBlinkTime blink;
        blink.Suppress();
        blink.Suppress();
        EXPECT_EQ(blink.Saved(), original) << "never saves its own steady time";
    }
    EXPECT_EQ(GetCaretBlinkTime(), original);
    // An error unwinding the view still restores the time.
    try {
        CaretBlinkTime blink;
        blink.Suppress();
        EXPECT_EQ(GetCaretBlinkTime(), 0xFFFFu);
        // The throw leaves no chance for an explicit restore, so only the destructor run during
        // unwinding can bring the time back.
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(GetCaretBlinkTime(), original);
}

TEST(InsertCaret, TakesTheInsertBitmapStretchedToTheCell)
{
    TestWindow window(400, 300);
    // A window should own the caret only while it has the keyboard focus.
    SetFocus(window.Get());
    // A bitmap of another size than the cell.
    BitmapHandle insert(CreateBitmap(8, 16, 1, 1, nullptr));
    const CellMetrics m = Metrics(11, 21, 4);
    CaretShape shape;
    shape.insertMode = true;
    shape.insertBitmap = insert.Get();
    ScreenCaret caret(CaretBlinkTime::Process());
    // With cells of 11 x 21, {22, 42} is column 2 of row 2, and {33, 63} further down is column 3
    // of row 3.
    caret.Create(window.Get(), m, shape, {22, 42});
    ASSERT_TRUE(caret.Exists());
    EXPECT_TRUE(caret.InsertMode());
    POINT at = {};
    // Asks Windows for the position of the real caret, not the object for what it remembers.
    GetCaretPos(&at);
    EXPECT_EQ(at.x, 22);
    EXPECT_EQ(at.y, 42);
    caret.Place({33, 63});
    GetCaretPos(&at);
    EXPECT_EQ(at.x, 33);
    caret.Destroy();
    EXPECT_FALSE(caret.Exists());
}

namespace {

// The view's marks over the screen: a frame over cells 1-3 of row 0 and
// one inverted cell (5).
class FrameAndInversion : public CellMarks {
public:
    explicit FrameAndInversion(const CellMetrics& m) : m_metrics(m) {}
    // Overlap of the run [first, first + count) with cells 1 to 3. Cell 0 alone gives 1 > 1, so
    // no; cells 3 and 4 touch it; a run from 4 on does not.
    bool FrameCrosses(int first, int count) const override { return first <= 3 && first + count > 1; }
    void ToggleFrame(HDC dc) override
    {
        ++toggles;
        // Inverting the pixels makes the call its own opposite: the first draws the frame and the
        // second restores what was below. The null brush leaves the inside untouched.
        const int rop = SetROP2(dc, R2_NOT);
        HGDIOBJ brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, m_metrics.CharWidth, 0, 4 * m_metrics.CharWidth, m_metrics.LineHeight);
        SelectObject(dc, brush);
        SetROP2(dc, rop);
    }
    bool Inverted(int cell) const override { return cell == 5; }
    int toggles = 0;

private:
    CellMetrics m_metrics;
};

}  // namespace

TEST_F(Paint, HotSpotsShowInTheirOwnPairs)
{
    const char row[] = "F3=Exit   F12=Cancel";
    // Writes translated text past the host bytes, so a later Put would wipe it out. 80 is the
    // start of row 1, and the -1 leaves off the terminating zero.
    std::memcpy(planes.Text() + 80, row, sizeof row - 1);
    const char menu[] = "     10. Information";
    std::memcpy(planes.Text() + 160, menu, sizeof menu - 1);
    PaintAll();
    // Two backgrounds that differ from each other and from the screen show which kind of hot spot
    // painted a cell.
    config.Colors[SessionColor::CommandHotSpot] = {RGB(1, 2, 3), RGB(200, 10, 10)};
    config.Colors[SessionColor::MenuHotSpot] = {RGB(4, 5, 6), RGB(10, 200, 10)};
    painter.PaintHotSpots(canvas.Dc(), nullptr, config.Colors[SessionColor::CommandHotSpot],
                          config.Colors[SessionColor::MenuHotSpot]);
    const CellMetrics& m = font.Metrics();
    // Samples the top left pixel of a cell, taken to be clear of the glyph.
    auto background = [&](int cell) { return canvas.At((cell % 80) * m.CharWidth, (cell / 80) * m.LineHeight); };
    // The keywords themselves: "F3=" and "F12=".
    for (int c : {80, 82, 90, 93})
        EXPECT_EQ(background(c), RGB(200, 10, 10)) << "cell " << c;
    // "Exit" begins at 83, the gap is 87 to 89 and "Cancel" begins at 94. None of these may take
    // the hot spot colour.
    for (int c : {83, 87, 89, 94})
        EXPECT_EQ(background(c), colors[32]) << "cell " << c;
    // Option 10: its digits and the full stop, nothing before.
    for (int c : {165, 166, 167})
        EXPECT_EQ(background(c), RGB(10, 200, 10)) << "cell " << c;
    EXPECT_EQ(background(164), colors[32]);

    // Clipped away: nothing new is painted.
    PaintAll();
    // Covers part of row 10 only, while the hot spots are in rows 1 and 2.
    RECT elsewhere = {0, 10 * m.LineHeight, 10, 11 * m.LineHeight};
    painter.PaintHotSpots(canvas.Dc(), &elsewhere, config.Colors[SessionColor::CommandHotSpot],
                          config.Colors[SessionColor::MenuHotSpot]);
    EXPECT_EQ(background(80), colors[32]);
}

TEST_F(Paint, CellRepaintsKeepTheSelectionFrameAndInvertHotSpots)
{
    PaintAll();
    FrameAndInversion marks(font.Metrics());
    painter.SetMarks(&marks);
    // Counts as toggle 1. The repaint below adds two, one to remove the frame and one to draw it
    // again, which makes 3.
    marks.ToggleFrame(canvas.Dc()->GetSafeHdc());   // the frame as the view drew it
    const CellMetrics& m = font.Metrics();
    const COLORREF framed = canvas.At(m.CharWidth, 0);
    ASSERT_NE(framed, colors[32]);

    // Removing the frame first matters because toggling inverts: over a frame only partly
    // repainted, one toggle would draw one part and erase the other.
    painter.PaintCells(canvas.Dc(), 0, 8);
    EXPECT_EQ(marks.toggles, 3) << "taken away and drawn again around the cells";
    EXPECT_EQ(canvas.At(m.CharWidth, 0), framed) << "the frame survives the repaint";
    EXPECT_EQ(canvas.At(2 * m.CharWidth + 1, 1), colors[32]) << "inside the frame: the cell";
    const COLORREF inverted = canvas.At(5 * m.CharWidth + 1, 1);
    // Inverting flips every bit of the three colour channels, which is what the exclusive or
    // computes.
    EXPECT_EQ(inverted, colors[32] ^ 0xFFFFFF) << "the hot-spot cell is inverted";
    EXPECT_EQ(canvas.At(6 * m.CharWidth + 1, 1), colors[32]);

    // Cells away from the frame leave it alone.
    painter.PaintCells(canvas.Dc(), 100, 4);
    // Cells 100 to 103 don't touch the frame, so the count must not move.
    EXPECT_EQ(marks.toggles, 3);
    // The painter belongs to the fixture and outlives the local marks, so it must not keep a
    // pointer to them.
    painter.SetMarks(nullptr);
}
