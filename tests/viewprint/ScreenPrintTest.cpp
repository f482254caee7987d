// A page of the screen printout drawn on a memory DC: the body shows only
// the page's rows, and underlines follow the attribute plane.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "display/view/PrintPages.h"
#include "display/view/ScreenPlanes.h"
#include "display/view/ScreenPrint.h"
#include "platform/framework/CPrintInfo.h"
#include "platform/win32/Handles.h"

namespace {

// This is also the row stride of m_bits: 32-bit pixels leave no padding, so pixel (x, y) is at y *
// kWidth + x.
constexpr int kWidth = 1400;

// A white page of `height` pixels with a font selected: the face, or a
// fixed-pitch one without a face.
class Page {
public:
    Page(int height, const char* face, int fontHeight) : m_height(height)
    {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = kWidth;
        // A negative height makes the bitmap top-down, so row 0 in memory is the top of the page,
        // as Ink expects.
        bi.bmiHeader.biHeight = -height;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        m_dc.Reset(CreateCompatibleDC(nullptr));
        m_bitmap.Reset(CreateDIBSection(m_dc.Get(), &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits), nullptr, 0));
        m_oldBitmap = SelectObject(m_dc.Get(), m_bitmap.Get());
        RECT all = {0, 0, kWidth, height};
        FillRect(m_dc.Get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        LOGFONTA lf = {};
        lf.lfHeight = -fontHeight;
        if (face)
            lstrcpynA(lf.lfFaceName, face, LF_FACESIZE);
        else
            lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
        m_font.Reset(CreateFontIndirectA(&lf));
        m_oldFont = SelectObject(m_dc.Get(), m_font.Get());
        SetTextColor(m_dc.Get(), RGB(0, 0, 0));
    }
    // The handle members are destroyed after this body runs. GDI will not delete a bitmap or font
    // properly while it is selected into a DC, so the old objects go back in first.
    ~Page()
    {
        SelectObject(m_dc.Get(), m_oldFont);
        SelectObject(m_dc.Get(), m_oldBitmap);
    }
    HDC Dc() const { return m_dc.Get(); }
    // Tells whether a pixel other than white lies in the half-open area [x0, x1) by [y0, y1),
    // clamped to the page. The mask drops the top byte of each pixel, which carries no colour.
    bool Ink(int x0, int x1, int y0, int y1) const
    {
        // GDI may batch its drawing, so it has to be flushed before the bits are read directly.
        GdiFlush();
        for (int y = std::max(0, y0); y < std::min(y1, m_height); ++y)
            for (int x = std::max(0, x0); x < std::min(x1, kWidth); ++x)
                if ((m_bits[y * kWidth + x] & 0xFFFFFF) != 0xFFFFFF)
                    return true;
        return false;
    }

private:
    int m_height;
    MemoryDCHandle m_dc;
    BitmapHandle m_bitmap;
    FontHandle m_font;
    HGDIOBJ m_oldBitmap = nullptr;
    HGDIOBJ m_oldFont = nullptr;
    std::uint32_t* m_bits = nullptr;
};

// Puts a letter in each cell, so a printed row always leaves ink and a blank band means that the
// row was not printed. The function returns void because ASSERT_TRUE leaves it with a plain
// return.
void FillRows(ScreenPlanes& planes, int rows)
{
    ASSERT_TRUE(planes.Allocate());
    planes.SetProvisionalGeometry(rows);
    std::memset(planes.Text(), 'H', planes.Cells());
    std::memset(planes.Attributes(), 0, planes.Cells());
}

int LineHeight(HDC dc)
{
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    return tm.tmHeight + tm.tmExternalLeading;
}

}  // namespace

TEST(ScreenPrint, EachPageShowsOnlyItsRowsBetweenHeaderAndFooter)
{
    ScreenPlanes planes;
    FillRows(planes, 28);
    for (int page = 1; page <= 2; ++page) {
        Page sheet(1000, nullptr, 20);
        const int h = LineHeight(sheet.Dc());
        // A sheet of 30 lines leaves 24 for the body: two lines above it and four below are kept
        // for the header and the footer.
        const int n = PrintPages::LinesPerPage(30 * h, h);
        ASSERT_EQ(24, n);
        CPrintInfo info;
        info.m_nCurPage = page;
        info.m_rectDraw = {0, 0, kWidth, 30 * h};
        CDC dc(sheet.Dc(), TRUE);
        ScreenPrint::PrintPage(&dc, &info, {h, n, "AS/400 Host Screen", "footer"},
                               [&](CDC* body) { ScreenPrint::PrintScreen(body, planes); });
        const int rowsShown = page == 1 ? 24 : 4;  // rows 25-28 on the second page
        for (int band = 0; band < n; ++band) {
            // Band 0 starts two lines down, right under the header, so band 3 on the second page
            // is row 28 and starts at 5 * h.
            const int top = (2 + band) * h;
            // The middle of the band: letters only, no underline or rule.
            EXPECT_EQ(band < rowsShown, sheet.Ink(0, kWidth, top + h / 3, top + 2 * h / 3))
                << "page " << page << " band " << band;
        }
        // Nothing of the body between it and the footer's rule.
        EXPECT_FALSE(sheet.Ink(0, kWidth, (n + 2) * h + 2, (n + 4) * h + h / 2 - 1)) << "page " << page;
        EXPECT_TRUE(sheet.Ink(0, kWidth, 0, h)) << "header";
        EXPECT_TRUE(sheet.Ink(0, kWidth, (n + 5) * h, (n + 6) * h)) << "footer";
        // PrintPage hands the body's top back through the info: it has moved down from 0 by the
        // two header lines.
        EXPECT_EQ(2 * h, info.m_rectDraw.top);
    }
}

TEST(ScreenPrint, UnderlinesFollowTheFieldsAndOnlyInAFixedPitchFont)
{
    ScreenPlanes planes;
    ASSERT_TRUE(planes.Allocate());
    planes.SetProvisionalGeometry(24);
    std::memset(planes.Text(), ' ', planes.Cells());
    std::memset(planes.Attributes(), 0, planes.Cells());
    std::memset(planes.Attributes() + 10, 0x04, 10);       // underscore
    std::memset(planes.Attributes() + 30, 0x07, 10);       // non-display
    // Offset 150 is row 2, column 71, so the ten cells end exactly at the last cell of that row.
    std::memset(planes.Attributes() + 80 + 70, 0x05, 10);  // reverse underscore to the row's end

    // Only the first 80 cells are passed, so the run in row 2 does not count. Cells 10 to 19 form
    // one run, with both ends included.
    const auto runs = ScreenPrint::UnderlineRuns(planes.Attributes(), 80);
    ASSERT_EQ(1u, runs.size());
    EXPECT_EQ(10, runs[0].first);
    EXPECT_EQ(19, runs[0].last);

    {
        Page sheet(1000, nullptr, 20);
        TEXTMETRICA tm;
        GetTextMetricsA(sheet.Dc(), &tm);
        const int w = tm.tmAveCharWidth;
        const int h = tm.tmHeight + tm.tmExternalLeading;
        // The flag's meaning is the reverse of its name: GDI sets TMPF_FIXED_PITCH for a
        // variable-pitch font.
        ASSERT_FALSE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH) << "a fixed-pitch face";
        CDC dc(sheet.Dc(), TRUE);
        ScreenPrint::PrintScreen(&dc, planes);
        // The text is all blanks, so ink can come only from underlines. The checks stay a pixel
        // inside the run's ends and look at the lowest four pixels of the row.
        EXPECT_TRUE(sheet.Ink(10 * w + 1, 20 * w - 1, h - 4, h));
        EXPECT_FALSE(sheet.Ink(0, 10 * w - 1, 0, h));
        EXPECT_FALSE(sheet.Ink(20 * w + 1, 80 * w, 0, h));  // not under the non-display field
        EXPECT_TRUE(sheet.Ink(70 * w + 1, 80 * w - 1, 2 * h - 4, 2 * h));
        EXPECT_FALSE(sheet.Ink(80 * w + 1, kWidth, 0, 2 * h));
    }
    {
        Page sheet(1000, "Arial", 20);
        TEXTMETRICA tm;
        GetTextMetricsA(sheet.Dc(), &tm);
        ASSERT_TRUE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH) << "a proportional face";
        CDC dc(sheet.Dc(), TRUE);
        ScreenPrint::PrintScreen(&dc, planes);
        // The same planes leave the whole sheet white in a proportional font, where a character's
        // place does not follow from its cell number.
        EXPECT_FALSE(sheet.Ink(0, kWidth, 0, 1000));
    }
}

TEST(ScreenPrint, ReportFooterNamesThePageAndTheLastPage)
{
    EXPECT_EQ(std::string("Page: 1 of 3 Printed: now"),
              std::string(ScreenPrint::ReportFooter(1, 3, "Printed: now")));
    EXPECT_FALSE(ScreenPrint::PrintedDate().IsEmpty());
}
