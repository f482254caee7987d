// The Windows printer layer on Wine's PDF printer ("PDF" on "CUPS:PDF",
// wineps.drv, 300 dpi, A4): font cells, margins, scaling, orientation and
// the stored device mode.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "printer/app/PrinterSessionFile.h"
#include "printer/gdi/GdiPrint.h"
#include "printer/print/PageState.h"

namespace {

// Builds GDIPRINT layers straight from a PageState and a PrinterSettings and reads back what the
// layer worked out. Each test takes its settings from PdfPrinter, changes the fields under test,
// and only then constructs the layer, because the constructor already computes fonts, margins and
// orientation from them. Host default "1" gives a layer that measures in scaled twips, "0" one
// that measures in device pixels. The expected pixel values hold only for a 300 dpi device. Tests
// that start a page end with GdiAbortDoc, so no job is left open.
PrinterSettings PdfPrinter(const char* hostDefault, const char* cpi = "10")
{
    PrinterSettings s;
    InitPrinterSettings(&s);
    std::strcpy(s.Driver, "wineps.drv");
    std::strcpy(s.Device, "PDF");
    std::strcpy(s.Output, "CUPS:PDF");
    std::strcpy(s.HostDefault, hostDefault);
    std::strcpy(s.AutoRotate, "1");
    std::strcpy(s.CPI, cpi);
    std::strcpy(s.LPI, "6");
    std::strcpy(s.Font, "   Courier New");
    s.Condense = 0;
    s.Margin = RECT{360, 360, 360, 360};
    return s;
}

std::string ScratchFile(const char* name)
{
    char dir[MAX_PATH] = {};
    // GetTempPathA ends the directory with a backslash, so the name can be appended as it is.
    GetTempPathA(sizeof dir, dir);
    const std::string path = std::string(dir) + name;
    // A file left by an earlier run would keep its old keys, since profile writes change a file
    // key by key.
    DeleteFileA(path.c_str());
    return path;
}

TEST(GdiPrintOnPdfPrinter, ThirteenCpiIs106TwipsScaledAndAThirteenthOfAnInchInPixels)
{
    PageState page;
    PrinterSettings scaled = PdfPrinter("1");
    GDIPRINT onPage(page, nullptr, scaled);
    ASSERT_TRUE(onPage.IsScaled());
    ASSERT_TRUE(onPage.GdiSetFont(13, 6, 0, 0));
    EXPECT_EQ(onPage.WantedFontWidth(), 106);

    PrinterSettings pixels = PdfPrinter("0");
    GDIPRINT inPixels(page, nullptr, pixels);
    ASSERT_FALSE(inPixels.IsScaled());
    ASSERT_TRUE(inPixels.GdiSetFont(13, 6, 0, 0));
    EXPECT_EQ(inPixels.DeviceMetrics().logPixelsX, 300);
    // 300 / 13 = 23.08, cut to whole pixels.
    EXPECT_EQ(inPixels.WantedFontWidth(), 23);
}

TEST(GdiPrintOnPdfPrinter, CustomCpiKeepsItsCellWhenTheHostChangesDensity)
{
    PageState page;
    PrinterSettings settings = PdfPrinter("0", "112");
    GDIPRINT layer(page, nullptr, settings);
    EXPECT_EQ(layer.WantedFontWidth(), 25);
    ASSERT_TRUE(layer.GdiSetFont(15, 0, 0, 0));
    // 25 pixels is 300 / 12. Had the request for 15 been taken, the cell would be 300 / 15 = 20.
    EXPECT_EQ(layer.WantedFontWidth(), 25);
}

TEST(GdiPrintOnPdfPrinter, InchMarginsPutTheViewOriginAnInchIn)
{
    PageState page;
    PrinterSettings settings = PdfPrinter("0");
    // 1440 twips are one inch, which is 300 pixels on this device.
    settings.Margin = RECT{1440, 1440, 1440, 1440};
    GDIPRINT layer(page, nullptr, settings);
    EXPECT_EQ(layer.ViewOrigin().x, 300);
    EXPECT_EQ(layer.ViewOrigin().y, 300);
}

TEST(GdiPrintOnPdfPrinter, ScaledFontFitsTheHostLineIntoThePageWidth)
{
    PageState page;  // 132 columns of 144 twips
    PrinterSettings settings = PdfPrinter("1");
    GDIPRINT layer(page, nullptr, settings);
    ASSERT_TRUE(layer.GdiStartPage());
    ASSERT_TRUE(layer.IsScaled());
    SIZE extent{};
    ASSERT_TRUE(GetTextExtentPoint32A(layer.DeviceContext(), std::string(132, 'M').c_str(), 132, &extent));
    // The extent is in the context's logical units, so it compares directly with twips. The lower
    // bound catches a font that fits only because it is far too small.
    EXPECT_LE(extent.cx, page.twpPageWidth);
    EXPECT_GT(extent.cx, page.twpPageWidth * 3 / 4);
    layer.GdiAbortDoc();
}

TEST(GdiPrintOnPdfPrinter, OrientationChangeEndsThePageAndZeroReturnsToThePrintersOwn)
{
    PageState page;
    PrinterSettings settings = PdfPrinter("1");
    // Replaces the "1" that PdfPrinter sets.
    std::strcpy(settings.AutoRotate, "0");
    GDIPRINT layer(page, nullptr, settings);
    ASSERT_EQ(layer.InitialOrientation(), DMORIENT_PORTRAIT);
    ASSERT_TRUE(layer.GdiStartPage());
    const int portraitWidth = GetDeviceCaps(layer.DeviceContext(), HORZRES);

    ASSERT_TRUE(layer.SetPageOrientationIfHostDefault(DMORIENT_LANDSCAPE));
    EXPECT_EQ(layer.CurrentOrientation(), DMORIENT_LANDSCAPE);
    EXPECT_TRUE(layer.IsInPage());
    // The page that was open is ended and a new one begun in the new orientation, so the count
    // goes from 1 to 2.
    EXPECT_EQ(layer.PageNumber(), 2);
    EXPECT_GT(GetDeviceCaps(layer.DeviceContext(), HORZRES), portraitWidth);

    // The host's request does not become the printer's own orientation.
    ASSERT_TRUE(layer.SetPageOrientationIfHostDefault(0));
    EXPECT_EQ(layer.CurrentOrientation(), DMORIENT_PORTRAIT);
    EXPECT_EQ(layer.InitialOrientation(), DMORIENT_PORTRAIT);
    layer.GdiAbortDoc();
}

TEST(GdiPrintOnPdfPrinter, StoredDeviceModeIsUsedOnlyWhole)
{
    PageState page;
    PrinterSettings settings = PdfPrinter("0");
    GDIPRINT layer(page, nullptr, settings);
    GlobalMemoryHandle driver;
    const uint32_t size = layer.GetPrinterDevMode("PDF", driver);
    ASSERT_GT(size, sizeof(DEVMODEA) / 2);
    // The four spare bytes let the over-long case below store size + 4 bytes without reading past
    // the vector.
    std::vector<uint8_t> bytes(size + 4, 0);
    {
        GlobalLockScope<uint8_t> mode(driver.Get());
        std::memcpy(bytes.data(), mode.Get(), size);
    }

    struct Case {
        const char* device;
        uint32_t storedSize;
        bool used;
    };
    // A stored mode counts only if both the device name and the exact length match; otherwise the
    // read returns 0.
    const Case cases[] = {{"PDF", size, true}, {"PDF", size + 4, false}, {"Other", size, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " " + std::to_string(c.storedSize));
        const std::string path = ScratchFile("gdiprint-devmode.qzp");
        WritePrivateProfileStringA("Printer", "Device", c.device, path.c_str());
        ASSERT_TRUE(WriteSessionDevModeKeys(path.c_str(), bytes.data(), c.storedSize));
        GlobalMemoryHandle stored;
        EXPECT_EQ(layer.ReadSessionDevMode(path.c_str(), "PDF", stored), c.used ? size : 0u);
        // Whatever was stored, the layer has a device context to print on.
        PrinterSettings again = PdfPrinter("0");
        GDIPRINT fromFile(page, path.c_str(), again);
        EXPECT_TRUE(fromFile.HasDeviceContext());
        DeleteFileA(path.c_str());
    }
}

}  // namespace
