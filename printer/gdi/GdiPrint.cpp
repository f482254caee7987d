/*
 * Prints text runs and raw bytes on a Windows printer through one device context. Creating the
 * context measures the device and the margins and then builds a font; a change of mapping repeats
 * both steps, because font sizes are in the units of the mapping. Drawing opens a page, and with
 * it a document, when none is open, and ending the document closes the page first. The scale flag
 * chooses between a page in twips stretched onto the view and plain pixels, and mapping, font size
 * and text position all depend on it. Document and page calls leave their result in lastResult.
 */
#include "printer/gdi/GdiPrint.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/ResourceMessageBox.h"
#include "common/TraceClient.h"
#include "platform/framework/AfxGlobals.h"
#include "platform/framework/CUserException.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/CWnd.h"
#include "printer/print/PageState.h"
#include "resources/brimoran/BrimoranIds.h"

namespace {

// The clipping test of the scaled font: as many 'M' as a page line holds.
constexpr int kTestTextLength = 1000;
const std::string& TestText()
{
    static const std::string text(kTestTextLength, 'M');
    return text;
}

// Stops at the first character that is not a digit; an empty text gives 0, which GdiSetFont takes
// as no override.
uint32_t NumberIn(const char* text)
{
    return static_cast<uint32_t>(std::strtoul(text, nullptr, 10));
}

// The main window of the program, or null (tests, start-up).
HWND MainWindow()
{
    CWinApp* app = AfxGetApp();
    return app && app->m_pMainWnd ? app->m_pMainWnd->m_hWnd : nullptr;
}

// GDI calls this during a print job. PeekMessage does not wait, so the loop ends as soon as the
// queue is empty, and TRUE tells GDI to go on with the job.
BOOL CALLBACK AbortProc(HDC, int)
{
    TracePrintf("AbortProc\n");
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return TRUE;
}

}  // namespace

// Compares the whole text: "01" or "1 " does not count as set.
bool GDIPRINT::IsOne(const char* text)
{
    return std::strcmp(text, "1") == 0;
}

// Windows gives the same number to every program that registers this text, but the number is known
// only at run time, so a receiver has to compare with this function's result and cannot use a case
// label.
UINT PrtUpdateMessage()
{
    static const UINT message = RegisterWindowMessageA("QMRStr:QuorvinPrtUpdate");
    return message;
}

// Throws after the message box when neither the stored names nor the default printer gives a
// device context, so a finished object starts with one.
GDIPRINT::GDIPRINT(const PageState& owner, const char* path, PrinterSettings& settings)
    : owner(owner), settings(settings), sessionPath(path ? path : "")
{
    fontDescription.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    if (!GdiCreatePrinterDC()) {
        TracePrintf("Constructor failed");
        ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_NO_DEFAULT_PRINTER);
        AfxThrowUserException();
    }
    GdiSetFont(0, 0, 0, 0);
}

GDIPRINT::~GDIPRINT()
{
    ReleaseFont();
}

// A font must not be deleted while a device context has it selected, so the object it displaced
// goes back in first. Calling this without a font is harmless.
void GDIPRINT::ReleaseFont()
{
    if (font && dc && previousFont)
        SelectObject(dc.Get(), previousFont);
    previousFont = nullptr;
    font.Reset();
}

// Reports what the last GdiUpdateMetrics stored; the device is not asked again.
GdiDeviceMetrics GDIPRINT::DeviceMetrics() const
{
    GdiDeviceMetrics metrics;
    metrics.horzRes = horzRes;
    metrics.vertRes = vertRes;
    metrics.logPixelsX = logPixelsX;
    metrics.logPixelsY = logPixelsY;
    return metrics;
}

// Tries the printer named in the settings, then the Windows default printer, whose names replace
// those in the settings. The current context and font are given up only once the new context has
// accepted the abort procedure, so a failure before that leaves both in use.
HDC GDIPRINT::GdiCreatePrinterDC()
{
    TracePrintf("GdiCreatePrinterDC\n");
    if (!devMode)
        CreateDevMode();
    // Reads the settings at each call, so the second attempt uses the names written by the
    // fallback below.
    auto create = [this] {
        GlobalLockScope<DEVMODEA> mode(devMode.Get());
        return CreateDCA(settings.Driver[0] ? settings.Driver : nullptr, settings.Device,
                         settings.Output[0] ? settings.Output : nullptr, mode.Get());
    };
    HDC created = create();
    if (!created) {
        char device[80] = {};
        if (GetProfileStringA("windows", "device", "", device, sizeof device) > 0) {
            // "device,driver,port"
            std::string parts[3];
            const char* p = device;
            for (int i = 0; i < 3 && *p; ++i) {
                // Only a comma ends the device name, since printer names may contain blanks;
                // driver and port end at a comma or a blank. "Office Printer,winspool,Ne00:"
                // splits into "Office Printer", "winspool" and "Ne00:".
                const char* stop = i == 0 ? std::strchr(p, ',') : std::strpbrk(p, ", ");
                const size_t n = stop ? static_cast<size_t>(stop - p) : std::strlen(p);
                parts[i].assign(p, n);
                p += n;
                if (*p)
                    ++p;
            }
            lstrcpynA(settings.Device, parts[0].c_str(), sizeof settings.Device);
            lstrcpynA(settings.Driver, parts[1].c_str(), sizeof settings.Driver);
            lstrcpynA(settings.Output, parts[2].c_str(), sizeof settings.Output);
            created = create();
        }
    }
    if (!created)
        return nullptr;
    MemoryDCHandle fresh(created);
    lastResult = SetAbortProc(created, AbortProc);
    if (lastResult < 0) {
        TracePrintf("SetAbortProc problem. Cleaning up\n");
        return nullptr;
    }
    // The font has to leave the old context before that context is replaced, as previousFont
    // belongs to the old one.
    ReleaseFont();
    dc = std::move(fresh);
    // Metrics come before the font, because pixel font sizes are computed from the new device's
    // resolution.
    GdiUpdateMetrics();
    GdiSetFont(0, 0, 0, 0);
    return dc.Get();
}

// Works out the view, the part of the paper inside the margins, in device pixels.
void GDIPRINT::GdiUpdateMetrics()
{
    TracePrintf("GdiUpdateMetrics\n");
    if (!dc)
        return;
    HDC h = dc.Get();
    horzRes = GetDeviceCaps(h, HORZRES);
    vertRes = GetDeviceCaps(h, VERTRES);
    logPixelsX = GetDeviceCaps(h, LOGPIXELSX);
    logPixelsY = GetDeviceCaps(h, LOGPIXELSY);
    physicalOffsetX = GetDeviceCaps(h, PHYSICALOFFSETX);
    physicalOffsetY = GetDeviceCaps(h, PHYSICALOFFSETY);
    physicalWidth = GetDeviceCaps(h, PHYSICALWIDTH);
    physicalHeight = GetDeviceCaps(h, PHYSICALHEIGHT);
    const RECT& m = settings.Margin;
    const int left = MulDiv(m.left, logPixelsX, 1440);
    const int right = MulDiv(m.right, logPixelsX, 1440);
    const int top = MulDiv(m.top, logPixelsY, 1440);
    const int bottom = MulDiv(m.bottom, logPixelsY, 1440);
    // Margins count from the paper's edge, but the device's origin is the first printable pixel,
    // so the unprintable strip is taken off. At 600 pixels per inch a margin of 1440 twips is 600
    // pixels; with a physical offset of 100 the view starts at 500. A margin smaller than the
    // strip gives a negative origin.
    viewX = left - physicalOffsetX;
    viewY = top - physicalOffsetY;
    // Uses the full paper, not the printable area: 5100 pixels with two margins of 600 leave 3900.
    viewWidth = physicalWidth - left - right;
    viewHeight = physicalHeight - top - bottom;
    GdiDumpDimensions("Update Metrics");
}

void GDIPRINT::GdiDumpDimensions(const char* title) const
{
    // Skips the queries to the device context below when nobody would see the result.
    if (!TraceEnabled())
        return;
    TracePrintf("%s\n", title);
    TracePrintf("Calculated dimensions :\n");
    TracePrintf("  view origin  x(%d) y(%d)\n", viewX, viewY);
    TracePrintf("  view w(%d) h(%d)\n", viewWidth, viewHeight);
    TracePrintf("GDI dimensions :\n");
    TracePrintf("  resolution   x(%u) y(%u)\n", horzRes, vertRes);
    TracePrintf("  pixels per inch x(%u) y(%u)\n", logPixelsX, logPixelsY);
    TracePrintf("  non printable origin x(%d) y(%d)\n", physicalOffsetX, physicalOffsetY);
    if (!dc)
        return;
    POINT origin{};
    SIZE viewport{}, window{};
    GetViewportOrgEx(dc.Get(), &origin);
    GetViewportExtEx(dc.Get(), &viewport);
    GetWindowExtEx(dc.Get(), &window);
    TracePrintf("Viewport origin x(%ld) y(%ld)\n", origin.x, origin.y);
    TracePrintf("Viewport w(%ld) h(%ld)\n", viewport.cx, viewport.cy);
    TracePrintf("Window w(%ld) h(%ld)\n", window.cx, window.cy);
}

// SendMessage returns only after the window has handled the message, so the handler runs in the
// middle of the page or document call. State flags must therefore be up to date before this is
// called.
void GDIPRINT::GdiNotifyUpdate() const
{
    if (HWND main = MainWindow())
        SendMessageA(main, PrtUpdateMessage(), 0, 0);
}

// Makes width by height logical units fill the view exactly, with x and y scaled independently.
// Both extents are positive for a normal page, so y grows down the page, unlike in plain MM_TWIPS.
// The caller must have checked dc.
void GDIPRINT::MapPageOntoView(int32_t width, int32_t height)
{
    HDC h = dc.Get();
    if (!SetMapMode(h, MM_TWIPS))
        TracePrintf("SetMapMode (MM_TWIPS) failed\n");
    // Window and viewport extents can be set only in a mode that allows it; in MM_TWIPS the calls
    // below would be ignored.
    if (!SetMapMode(h, MM_ANISOTROPIC))
        TracePrintf("SetMapMode (MM_ANISOTROPIC) failed\n");
    if (viewWidth == 0 || viewHeight == 0) {
        TracePrintf("SetMapMode extents not set, using defaults\n");
        viewWidth = horzRes;
        viewHeight = vertRes;
    }
    SetWindowExtEx(h, width, height, nullptr);
    SetViewportOrgEx(h, viewX, viewY, nullptr);
    SetViewportExtEx(h, viewWidth, viewHeight, nullptr);
}

// Mode 0 means the mapping that the scale flag asks for: anisotropic when it is set, otherwise
// pixels. Without a context there is nothing to map, and that counts as success.
BOOL GDIPRINT::GdiSetMapMode(int mode)
{
    TracePrintf("GdiSetMapMode (%d)\n", mode);
    if (!dc)
        return TRUE;
    if (mode == 0 && scale)
        mode = MM_ANISOTROPIC;
    if (mode == MM_ANISOTROPIC) {
        scale = true;
        MapPageOntoView(owner.twpPageWidth, owner.twpPageDepth);
    } else {
        scale = false;
        if (!SetMapMode(dc.Get(), MM_TEXT))
            TracePrintf("SetMapMode (MM_TEXT) failed\n");
        SetViewportOrgEx(dc.Get(), viewX, viewY, nullptr);
    }
    GdiDumpDimensions("Set mapping");
    GdiUpdateMetrics();
    // The unit of the context may have changed from pixels to twips or back, so a font made for
    // the old mapping would have the wrong size.
    GdiSetFont(0, 0, 0, 0);
    return TRUE;
}

void GDIPRINT::GdiSetPageSize(int32_t width, int32_t height)
{
    TracePrintf("GdiSetPageSize horz(%d) vert(%d) Auto(%d)\n", width, height, scale ? 1 : 0);
    if (width == 0 && height == 0) {
        width = owner.twpPageWidth;
        height = owner.twpPageDepth;
    }
    // In pixel mode the page size plays no part in the mapping.
    if (!scale || !dc)
        return;
    // A page of 15840 by 12240 twips asks for landscape; a square one stays portrait.
    SetPageOrientationIfHostDefault(height < width ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
    MapPageOntoView(width, height);
    GdiDumpDimensions("Set mapping");
    GdiUpdateMetrics();
    GdiSetFont(0, 0, 0, 0);
}

// Width of one character at n characters per inch: 10 gives 144 twips, or 60 pixels at 600 pixels
// per inch. Division drops the remainder, and n of 0 or less gives 0.
int32_t GDIPRINT::CharWidth(bool pixelUnits, int32_t n) const
{
    if (n <= 0)
        return 0;
    if (pixelUnits)
        return logPixelsX / n;
    // 13 has its own rule in twips: 1440 / 13 is 110, and (110000 + 520) / 1040 makes it 106.
    if (n == 13)
        return (1000 * (1440 / 13) + 520) / 1040;
    return 1440 / n;
}

// Height of one line at n lines per inch: 6 gives 240 twips, or 100 pixels at 600 pixels per inch.
int32_t GDIPRINT::LineHeight(bool pixelUnits, int32_t n) const
{
    if (n <= 0)
        return 0;
    return (pixelUnits ? logPixelsY : 1440) / n;
}

// Call only after ReleaseFont: with an earlier font still selected, previousFont would hold that
// deleted font instead of the context's original object.
bool GDIPRINT::CreateAndSelectFont()
{
    font.Reset(CreateFontIndirectA(&fontDescription));
    if (!font) {
        TracePrintf("Failed to create font\n");
        return false;
    }
    previousFont = SelectObject(dc.Get(), font.Get());
    return true;
}

// Computes the wanted cell from the request and the settings, then makes fonts of decreasing width
// until one fits the cell and, in scaled modes, the page. On success charWidth and lineHeight hold
// the measures of the font that was selected.
bool GDIPRINT::GdiSetFont(int32_t cpi, int32_t lpi, int32_t c, int32_t d)
{
    TracePrintf("GdiSetFont (cpi = (%d)   lpi = (%d)\n", cpi, lpi);
    if (!dc)
        return false;
    TracePrintf("Map Mode: %d", GetMapMode(dc.Get()));
    // Remembered even while a fixed value overrides it, so the host's last request applies again
    // once the override is gone.
    if (cpi)
        currentCpi = cpi;
    if (lpi)
        currentLpi = lpi;

    // Skips the three-character prefix: "TT Courier New" becomes "Courier New". A shorter text
    // leaves the face empty, and GDI then picks a font from the other attributes.
    const char* face = std::strlen(settings.Font) > 3 ? settings.Font + 3 : "";
    lstrcpynA(fontDescription.lfFaceName, face, LF_FACESIZE);
    const bool hostDefaults = IsOne(settings.HostDefault);
    const bool autoFit = IsOne(settings.AutoRotate);
    const uint32_t customCpi = NumberIn(settings.CPI);
    const uint32_t customLpi = NumberIn(settings.LPI);
    const bool condense = settings.Condense != 0;

    // Options are read again from scratch. With host defaults, AutoRotate alone decides on
    // scaling; otherwise Condense does, and custom values may fix the cell.
    if (cpi == 0 && lpi == 0 && c == 0 && d == 0) {
        fixedCpi = fixedLpi = condense1 = condense2 = false;
        if (hostDefaults) {
            scale = autoFit;
        } else {
            scale = condense;
            condense1 = condense2 = condense;
            // Values above 100 carry a fixed pitch with 100 added, which later requests cannot
            // change: "112" means 12 characters per inch, 120 twips when condensed. Values up to
            // 100 leave the pitch to the host.
            if (customCpi > 100) {
                fixedCpi = true;
                fontWidth = CharWidth(!condense, static_cast<int32_t>(customCpi - 100));
            }
            if (customLpi > 100) {
                fixedLpi = true;
                fontHeight = LineHeight(!scale, static_cast<int32_t>(customLpi - 100));
            }
        }
    }
    const bool scaled = scale || condense1 || condense2;
    if (!fixedCpi)
        fontWidth = CharWidth(!scaled, cpi ? cpi : currentCpi);
    if (!fixedLpi)
        fontHeight = LineHeight(!scaled, lpi ? lpi : currentLpi);
    fontWidth = std::max(fontWidth, 0);
    fontHeight = std::max(fontHeight, 0);

    // A positive height asks GDI for the height of the whole character cell, which is what a line
    // spacing describes.
    fontDescription.lfHeight = fontHeight;
    fontDescription.lfWidth = fontWidth;
    ReleaseFont();
    if (!CreateAndSelectFont())
        return false;

    for (;;) {
        TEXTMETRICA tm{};
        if (!GetTextMetricsA(dc.Get(), &tm)) {
            TracePrintf("GetTextMetrics failed");
            ReleaseFont();
            return false;
        }
        TracePrintf("Requested\n");
        TracePrintf("lfHeight = %ld , lfWidth = %ld\n", fontDescription.lfHeight, fontDescription.lfWidth);
        TracePrintf("From GetTextMetrics...");
        TracePrintf("tmHeight = %ld , tmAveCharWidth = %ld,  tmExternalLeading = %ld\n", tm.tmHeight,
                    tm.tmAveCharWidth, tm.tmExternalLeading);
        if (fontDescription.lfHeight < 0 || fontDescription.lfWidth < 0) {
            TracePrintf("Font too small");
            ReleaseFont();
            return false;
        }
        bool accepted = true;
        // GDI may return a wider font than requested. For a cell of 120, an average width of 125
        // is refused and width 119 is tried next; fontWidth itself stays 120.
        if (fontWidth != 0 && tm.tmAveCharWidth > fontWidth) {
            accepted = false;
        } else if (fontWidth != 0 && scaled) {
            // Measures a full line: a page of 11520 twips with columns of 144 holds 80 characters,
            // and 80 times 'M' must not be wider than 11520. The pitch of 1 avoids a division by
            // zero, and the clamp keeps n within the test text.
            const int32_t pitch = owner.twpColumnWidth > 0 ? owner.twpColumnWidth : 1;
            const int32_t n = std::clamp(owner.twpPageWidth / pitch, 0, kTestTextLength);
            SIZE extent{};
            GetTextExtentPoint32A(dc.Get(), TestText().c_str(), n, &extent);
            if (static_cast<uint32_t>(extent.cx) > static_cast<uint32_t>(owner.twpPageWidth)) {
                TracePrintf("Text clipped, try again\n");
                accepted = false;
            } else {
                TracePrintf("Avoided clipping\n");
            }
        }
        if (accepted) {
            charWidth = tm.tmAveCharWidth;
            lineHeight = tm.tmHeight + tm.tmExternalLeading;
            break;
        }
        ReleaseFont();
        // Each round asks for a font one unit narrower. Width 0, where GDI chooses the width, is
        // the last one tried; after that the context is left with its original font.
        fontDescription.lfWidth -= 1;
        if (fontDescription.lfWidth < 0) {
            TracePrintf("Font too small");
            return false;
        }
        if (!CreateAndSelectFont())
            return false;
    }
    TracePrintf("Font Ret Map Mode: %d", GetMapMode(dc.Get()));
    return true;
}

// Leaves inDocument to GdiStartPage, which sets it after success. The job takes the main window's
// title as its name, or an empty one without a window.
bool GDIPRINT::GdiStartDoc()
{
    TracePrintf("GdiStartDoc\n");
    if (!dc && !GdiCreatePrinterDC()) {
        TracePrintf("Cannot create printer DC!");
        return false;
    }
    char title[260] = {};
    if (HWND main = MainWindow())
        GetWindowTextA(main, title, sizeof title);
    DOCINFOA info{};
    info.cbSize = sizeof info;
    info.lpszDocName = title;
    lastResult = StartDocA(dc.Get(), &info);
    if (lastResult <= 0) {
        TracePrintf("StartDoc problem");
        return false;
    }
    TracePrintf("PrintSetup values: nCPI = %d   nLPI = %d\n", NumberIn(settings.CPI), NumberIn(settings.LPI));
    if (!IsOne(settings.HostDefault)) {
        TracePrintf("Not host defaults");
        if (settings.Condense == 1)
            condense2 = true;
    }
    TracePrintf("Start Doc Map Mode: %d", GetMapMode(dc.Get()));
    return true;
}

// Succeeds at once inside a page, so callers need not check first. If StartPage fails after a
// document was opened, the document stays open until GdiEndDoc or GdiAbortDoc closes it.
bool GDIPRINT::GdiStartPage()
{
    if (!dc)
        return false;
    TracePrintf("GdiStartPage\n");
    if (inPage) {
        TracePrintf("Page already started");
        lastResult = 0;
        return true;
    }
    if (!inDocument) {
        if (!GdiStartDoc()) {
            TracePrintf("GdiStartDoc failed");
            return false;
        }
        inDocument = true;
    }
    TracePrintf("Start Page Map Mode 1: %d", GetMapMode(dc.Get()));
    lastResult = StartPage(dc.Get());
    TracePrintf("Start Page Map Mode 2: %d", GetMapMode(dc.Get()));
    if (lastResult <= 0) {
        TracePrintf("StartPage problem");
        return false;
    }
    // The page resets the device context's mapping.
    GdiSetMapMode(0);
    TracePrintf("Start Page Map Mode 3: %d", GetMapMode(dc.Get()));
    inPage = true;
    // Keeps the background of a text cell from covering what was printed there before.
    SetBkMode(dc.Get(), TRANSPARENT);
    TracePrintf("Start Page Map Mode 4: %d", GetMapMode(dc.Get()));
    // Closing a document sets the number to -1, so the next document starts again at page 1.
    pageNumber = std::max(pageNumber, 0) + 1;
    GdiNotifyUpdate();
    return true;
}

// Having no page open counts as success, which lets GdiEndDoc call this without a check. After a
// failed EndPage the page still counts as open.
bool GDIPRINT::GdiEndPage()
{
    if (!dc)
        return false;
    TracePrintf("GdiEndPage\n");
    if (!inPage) {
        TracePrintf("Not in a page");
        lastResult = 0;
        return true;
    }
    lastResult = EndPage(dc.Get());
    if (lastResult <= 0) {
        TracePrintf("EndPage problem");
        return false;
    }
    inPage = false;
    GdiNotifyUpdate();
    return true;
}

// The open page has to end before the document. If either step fails, the document still counts as
// open and can be ended again or aborted.
bool GDIPRINT::GdiEndDoc()
{
    if (!dc)
        return false;
    TracePrintf("GdiEndDoc\n");
    if (!inDocument) {
        lastResult = 0;
        return true;
    }
    if (!GdiEndPage()) {
        TracePrintf("GdiEndPage Failed");
        return false;
    }
    lastResult = EndDoc(dc.Get());
    if (lastResult <= 0) {
        TracePrintf("EndDoc problem");
        return false;
    }
    pageNumber = -1;
    inDocument = inPage = false;
    GdiNotifyUpdate();
    return true;
}

// Drops the document together with its open page, without ending that page. Unlike GdiEndDoc it
// returns false when no document is open, with lastResult 0 instead of a spooler error.
bool GDIPRINT::GdiAbortDoc()
{
    if (!dc)
        return false;
    TracePrintf("GdiAbortDoc\n");
    if (!inDocument) {
        lastResult = 0;
        return false;
    }
    lastResult = AbortDoc(dc.Get());
    if (lastResult <= 0) {
        TracePrintf("AbortDoc problem");
        return false;
    }
    pageNumber = -1;
    inDocument = inPage = false;
    GdiNotifyUpdate();
    return true;
}

void GDIPRINT::GdiTextOut(int32_t x, int32_t y, const char* text, int32_t length)
{
    if (!dc || !text || length <= 0)
        return;
    if (!inPage && !GdiStartPage())
        return;
    TracePrintf("Map Mode: %d", GetMapMode(dc.Get()));
    RECT clip{};
    // Under the stretched mapping, positions stay in twips and GDI converts them. The clip ends at
    // the page's right edge and one line down, so a run cannot spill into the next line.
    if (scale) {
        clip = {x, y, owner.twpPageWidth, y + lineHeight};
        TracePrintf("Clip boundaries (twips): left=%ld  top=%ld  right=%ld  bottom=%ld\n", clip.left, clip.top,
                    clip.right, clip.bottom);
    } else {
        if (condense1 || condense2) {
            x = static_cast<int32_t>(int64_t(x) * horzScale / 100);
            y = static_cast<int32_t>(int64_t(y) * vertScale / 100);
        }
        x = MulDiv(x, logPixelsX, 1440);
        y = MulDiv(y, logPixelsY, 1440);
        // The viewport origin is the view's corner, so the view's width and height serve as the
        // right and bottom edges.
        clip = {x, y, viewWidth, viewHeight};
        TracePrintf("Clip boundaries (Pixels): left=%ld  top=%ld  right=%ld  bottom=%ld\n", clip.left, clip.top,
                    clip.right, clip.bottom);
    }
    // Every character advances by the cell the host asked for, whatever the
    // font's own width: a driver that narrows or ignores the font's width
    // keeps the columns where the host put them.
    const int32_t advance = fontWidth > 0 ? fontWidth : charWidth;
    // ExtTextOut takes one advance per character. At 10 characters per inch in twips each is 144,
    // so the sixth character starts 720 to the right of x.
    std::vector<INT> spacing(static_cast<size_t>(length), advance);
    ExtTextOutA(dc.Get(), x, y, ETO_CLIPPED, &clip, text, static_cast<UINT>(length), spacing.data());
}

// Opens a page when none is open, then hands the bytes to the driver behind a two-byte count. The
// escape's result is only traced; the return value is 0 in each case.
int GDIPRINT::GdiDataPassthrough(const uint8_t* data, int32_t length)
{
    if (!dc)
        return 0;
    TracePrintf("GdiDataPassthrough\n");
    if (!inPage)
        GdiStartPage();
    // 65535 is the largest count two bytes can hold. A negative length becomes 0, and data is then
    // not read.
    length = std::clamp(length, 0, 0xFFFF);
    std::vector<char> buffer(static_cast<size_t>(length) + 2);
    // The count goes low byte first: 300 is stored as 2C 01 in hexadecimal.
    buffer[0] = static_cast<char>(length & 0xFF);
    buffer[1] = static_cast<char>(length >> 8);
    if (length)
        std::memcpy(buffer.data() + 2, data, static_cast<size_t>(length));
    rawData = true;
    const int result = Escape(dc.Get(), PASSTHROUGH, static_cast<int>(buffer.size()), buffer.data(), nullptr);
    TracePrintf("PASSTHROUGH: %d\n", result);
    return 0;
}
