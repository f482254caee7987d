/*
 * Sends lines through ReportLine and ReportBlankLine to each kind of destination: a recording
 * list, the archive text, a text file and a printer device context. The caller owns the line
 * counter, which goes up for every line whether or not it is written, and its new value is passed
 * to the sink. The archive and the file only put lines one after another, while the printer
 * derives the height of a line from that number, so a skipped line leaves a gap.
 */
#include "config/report/ArchiveReportSink.h"
#include "config/report/PrinterReportSink.h"
#include "config/report/TextFileReportSink.h"
#include "common/ResourceMessageBox.h"
#include "tests/commonui/BoxWatcher.h"
#include "tests/report/RecordingSink.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

TEST(ReportLine, CountsEveryLineAndWritesNothingWhenOnlyCountingOrWithoutASink)
{
    RecordingSink sink;
    int counter = 0;
    // FALSE means that nothing was written. Counting only and a missing sink both give it, yet the
    // counter still moves, three times here.
    EXPECT_FALSE(ReportLine(&sink, &counter, 0, "a", TRUE));
    EXPECT_FALSE(ReportBlankLine(&sink, &counter, TRUE));
    EXPECT_FALSE(ReportLine(nullptr, &counter, 0, "screen printing", FALSE));
    EXPECT_EQ(counter, 3);
    EXPECT_TRUE(sink.lines.empty());

    EXPECT_TRUE(ReportLine(&sink, &counter, 0, "b", FALSE));
    EXPECT_TRUE(ReportBlankLine(&sink, &counter, FALSE));
    ASSERT_EQ(sink.lines.size(), 2u);
    // The counter goes up before the write, so after three unwritten lines the first written one
    // carries 4.
    EXPECT_EQ(sink.lines[0].counter, 4);
    EXPECT_EQ(sink.lines[1].counter, 5);
    EXPECT_EQ(sink.lines[1].text, "");
}

TEST(ArchiveReportSink, EndsEachLineInCarriageReturnAndLineFeed)
{
    CArchiveReportSink sink;
    int counter = 0;
    ReportLine(&sink, &counter, 0, "Configuration", FALSE);
    ReportBlankLine(&sink, &counter, FALSE);
    EXPECT_EQ(sink.Text(), "Configuration\r\n\r\n");
}

namespace {

std::string TempPath(const char* name)
{
    char dir[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, dir);
    // GetTempPathA ends the directory in a backslash. The process id keeps test programs that run
    // at the same time off each other's files.
    return std::string(dir) + name + std::to_string(GetCurrentProcessId()) + ".txt";
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(TextFileReportSink, WritesTextAndLineFeed)
{
    const std::string path = TempPath("report-sink-");
    {
        // Opened without typeText, so the sink's line feeds reach the disk unchanged. The
        // enclosing block ends the file's life, which closes it before it is read back.
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        CTextFileReportSink sink(file);
        int counter = 0;
        EXPECT_TRUE(ReportLine(&sink, &counter, 0, "Emulator Version: 4.0.4.1", FALSE));
        EXPECT_TRUE(ReportBlankLine(&sink, &counter, FALSE));
        EXPECT_TRUE(ReportLine(&sink, &counter, 0, "Configuration", FALSE));
    }
    EXPECT_EQ(ReadAll(path), "Emulator Version: 4.0.4.1\n\nConfiguration\n");
    DeleteFileA(path.c_str());
}

TEST(TextFileReportSink, AWriteErrorIsReportedForDiskFileAndTheReportGoesOn)
{
    const std::string path = TempPath("report-readonly-");
    // The temporary stream is destroyed at the end of this statement, so the text is on disk
    // before the file is opened again.
    std::ofstream(path) << "kept";
    // Opened for reading only, so every write fails with access denied.
    CFile file(path.c_str(), CFile::modeRead);
    CTextFileReportSink sink(file);
    int counter = 0;
    MessageBoxSettings settings;
    settings.productName = "Quorvin Client";  // the box watcher finds boxes by their caption
    SetMessageBoxSettings(settings);
    // One answer for each expected box. The caption has to be set before this point, as the
    // watcher looks for it.
    BoxWatcher watcher({IDOK, IDOK});
    // The result is TRUE although the write failed: the error goes to a message box, and the
    // report carries on with the next line.
    EXPECT_TRUE(ReportLine(&sink, &counter, 0, "first", FALSE));
    EXPECT_TRUE(ReportLine(&sink, &counter, 0, "second", FALSE));
    const auto& seen = watcher.Seen();
    ASSERT_EQ(seen.size(), 2u);
    // rfind with position 0 can only match at the very start, which makes this a test for the
    // prefix.
    EXPECT_EQ(seen[0].text.rfind("File Error:\nDisk File\n", 0), 0u) << seen[0].text;
    EXPECT_EQ(counter, 2);
    // The settings are shared by the whole program, so the defaults go back for the tests that
    // follow.
    SetMessageBoxSettings(MessageBoxSettings{});
    file.Close();
    EXPECT_EQ(ReadAll(path), "kept");
    DeleteFileA(path.c_str());
}

namespace {

// A memory DC with a bitmap, a fixed font and a hook on what is drawn: the
// rows of black pixels tell where each line landed.
class MemoryDc {
public:
    MemoryDc() : m_dc(CreateCompatibleDC(nullptr))
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = Width;
        // A negative height puts row 0 at the top, so m_bits[y * Width + x] is the pixel at (x,
        // y). At 32 bits a pixel the rows have no padding.
        info.bmiHeader.biHeight = -Height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits), nullptr, 0);
        m_old = SelectObject(m_dc, m_bitmap);
        m_oldFont = SelectObject(m_dc, GetStockObject(ANSI_FIXED_FONT));
        // Anything not white counts as ink, so the bitmap has to start out white.
        PatBlt(m_dc, 0, 0, Width, Height, WHITENESS);
    }
    ~MemoryDc()
    {
        // A bitmap cannot be deleted while it is selected into a device context, so the old
        // objects go back first.
        SelectObject(m_dc, m_oldFont);
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    HDC Dc() const { return m_dc; }
    bool RowHasInk(int y) const
    {
        for (int x = 0; x < Width; ++x)
            if ((m_bits[y * Width + x] & 0xFFFFFF) != 0xFFFFFF)
                return true;
        return false;
    }
    // The first column with ink in the rows [top, bottom).
    int FirstInkColumn(int top, int bottom) const
    {
        // Columns are the outer loop, so the result is the leftmost ink of the whole band and not
        // that of its first inked row.
        for (int x = 0; x < Width; ++x)
            for (int y = top; y < bottom; ++y)
                if ((m_bits[y * Width + x] & 0xFFFFFF) != 0xFFFFFF)
                    return x;
        return -1;
    }

    static constexpr int Width = 2000;
    static constexpr int Height = 200;

private:
    HDC m_dc;
    HBITMAP m_bitmap = nullptr;
    DWORD* m_bits = nullptr;
    HGDIOBJ m_old = nullptr;
    HGDIOBJ m_oldFont = nullptr;
};

} // namespace

TEST(PrinterReportSink, DrawsLineKAtKLineHeightsWithTheTabStops)
{
    MemoryDc dc;
    TEXTMETRICA metrics = {};
    ASSERT_TRUE(GetTextMetricsA(dc.Dc(), &metrics));
    SIZE em = {};
    GetTextExtentPoint32A(dc.Dc(), "M", 1, &em);
    const int h = metrics.tmHeight;

    CPrinterReportSink sink(dc.Dc());
    int counter = 0;
    EXPECT_TRUE(ReportLine(&sink, &counter, 0, "Ab", FALSE));       // line 1
    EXPECT_FALSE(ReportBlankLine(&sink, &counter, FALSE));          // line 2: nothing drawn
    EXPECT_TRUE(ReportLine(&sink, &counter, 0, "\t\t\t\tX", FALSE)); // line 3, at the fourth stop
    ASSERT_LT(4 * h, MemoryDc::Height);

    auto inkIn = [&](int line) {
        for (int y = line * h; y < (line + 1) * h; ++y)
            if (dc.RowHasInk(y))
                return true;
        return false;
    };
    // Numbering starts at 1, so the first line height of the page stays empty.
    EXPECT_FALSE(inkIn(0));
    EXPECT_TRUE(inkIn(1));
    EXPECT_FALSE(inkIn(2));
    EXPECT_TRUE(inkIn(3));

    // The text starts one average character width from the left edge, and its first ink lies
    // within one "M" of that.
    EXPECT_GE(dc.FirstInkColumn(h, 2 * h), metrics.tmAveCharWidth);
    EXPECT_LT(dc.FirstInkColumn(h, 2 * h), metrics.tmAveCharWidth + em.cx);
    // 42 follows 40; the stops count from the tab origin 0.
    const int stop = 42 * em.cx;
    // With an "M" 8 pixels wide the stop is at 336, and the "X" has to start in columns 336 to
    // 343. Measured from the left margin instead, it would land further right.
    EXPECT_GE(dc.FirstInkColumn(3 * h, 4 * h), stop);
    EXPECT_LT(dc.FirstInkColumn(3 * h, 4 * h), stop + em.cx);
}

TEST(PrinterReportSink, WithoutTextMetricsNothingIsWritten)
{
    CPrinterReportSink sink(nullptr);
    int counter = 0;
    // Without a device context there is no line height to place the text by. The line fails but is
    // still counted.
    EXPECT_FALSE(ReportLine(&sink, &counter, 0, "text", FALSE));
    EXPECT_EQ(counter, 1);
}
