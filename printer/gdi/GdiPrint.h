// The Windows printer under the print engine: the printer device context,
// its device mode and device names, documents and pages, the fixed-pitch
// font that matches the host's characters and lines per inch, and the
// mapping of the host page (twips) onto the printer, pixel for pixel inside
// the margins or scaled onto the printable area.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/win32/Handles.h"
#include "printer/app/PrinterSettings.h"
#include "printer/gdi/GdiOutput.h"

struct PageState;

// "QMRStr:QuorvinPrtUpdate": sent to the main window after a document ends
// or is aborted and after a page starts or ends.
UINT PrtUpdateMessage();

class GDIPRINT : public GdiOutput {
public:
    // The owner's page size and pitch are read on every font and mapping
    // choice; settings are the session's, read and changed here. Throws the
    // framework's user exception when no printer device context can be had
    // (the user has been told).
    GDIPRINT(const PageState& owner, const char* sessionPath, PrinterSettings& settings);
    ~GDIPRINT() override;
    GDIPRINT(const GDIPRINT&) = delete;
    GDIPRINT& operator=(const GDIPRINT&) = delete;

    // --- GdiOutput ------------------------------------------------------------
    bool GdiStartPage() override;
    bool GdiEndPage() override;
    bool IsInPage() const override { return inPage; }
    bool GdiEndDoc() override;
    bool GdiAbortDoc() override;
    bool IsInDocument() const override { return inDocument; }
    bool GdiSetFont(int32_t cpi, int32_t lpi, int32_t c, int32_t d) override;
    void GdiSetPageSize(int32_t width, int32_t height) override;
    void GdiTextOut(int32_t x, int32_t y, const char* text, int32_t length) override;
    int GdiDataPassthrough(const uint8_t* data, int32_t length) override;
    bool RawDataSent() const override { return rawData; }
    void ClearRawData() override { rawData = false; }
    int LastResult() const override { return lastResult; }
    bool HasDeviceContext() const override { return dc.Get() != nullptr; }
    GdiDeviceMetrics DeviceMetrics() const override;
    bool SetPageOrientationIfHostDefault(int orientation) override;
    bool SetPaperBin(int bin) override;
    bool IsPaperBinSupported(int bin) override;

    // --- the main window's ----------------------------------------------------
    // 0, MM_TEXT or MM_ANISOTROPIC; 0 follows the scale flag.
    BOOL GdiSetMapMode(int mode);
    int PageNumber() const { return pageNumber; }
    // The stored device mode keys of the session file (the writer's hook).
    BOOL WriteSessionDevMode(const char* file) const;
    // The page-setup dialog over the main window: TRUE when the user chose
    // (printer, paper and margins taken, a new device context made). An open
    // document is ended first, by `endOpenDocument` when given.
    BOOL GdiPageSetup(const std::function<void()>& endOpenDocument = {});

    // --- what the tests and the trace look at --------------------------------
    HDC DeviceContext() const { return dc.Get(); }
    bool IsScaled() const { return scale; }
    int32_t CharacterWidth() const { return charWidth; }
    int32_t LineHeightUnits() const { return lineHeight; }
    // The font's width and height asked for, in logical units.
    int32_t WantedFontWidth() const { return fontWidth; }
    POINT ViewOrigin() const { return {viewX, viewY}; }
    int16_t InitialOrientation() const { return initialOrientation; }
    // The device mode's orientation now; 0 when there is none.
    int CurrentOrientation() const;

    // Device-mode sources, in the order they are tried.
    uint32_t ReadSessionDevMode(const char* file, const char* device, GlobalMemoryHandle& out) const;
    uint32_t GetPrinterDevMode(const char* device, GlobalMemoryHandle& out) const;

private:
    // A [Printer] switch that is on.
    static bool IsOne(const char* text);
    HDC GdiCreatePrinterDC();
    void GdiUpdateMetrics();
    void GdiDumpDimensions(const char* title) const;
    void GdiNotifyUpdate() const;
    bool GdiStartDoc();
    int32_t CharWidth(bool pixelUnits, int32_t n) const;
    int32_t LineHeight(bool pixelUnits, int32_t n) const;
    // Deselects and deletes the layer's font.
    void ReleaseFont();
    bool CreateAndSelectFont();
    // The mapping of a page of width x height twips onto the view.
    void MapPageOntoView(int32_t width, int32_t height);

    // Device mode and device names.
    BOOL CreateDevMode();
    BOOL UpdateDevNames();
    uint32_t GetDevMode(const char* device, GlobalMemoryHandle& out);
    BOOL MergeDevMode(const char* device, HGLOBAL fresh, HGLOBAL current) const;
    int MapOrientation(int asked) const;
    BOOL SetPageOrientation(int orientation);
    BOOL GdiResetDC(HGLOBAL devMode);
    std::string DevNamesDevice() const;

    const PageState& owner;
    PrinterSettings& settings;
    MemoryDCHandle dc;
    HGDIOBJ previousFont = nullptr;
    int16_t initialOrientation = 0;
    GlobalMemoryHandle devMode;
    GlobalMemoryHandle devNames;
    FontHandle font;
    LOGFONTA fontDescription{};
    std::string sessionPath;

    int32_t horzRes = 0, vertRes = 0, logPixelsX = 0, logPixelsY = 0;
    int32_t physicalOffsetX = 0, physicalOffsetY = 0, physicalWidth = 0, physicalHeight = 0;
    int32_t viewX = 0, viewY = 0, viewWidth = 0, viewHeight = 0;
    bool scale = false;
    bool fixedCpi = false, fixedLpi = false;
    bool condense1 = false, condense2 = false;
    int32_t fontHeight = 0, fontWidth = 0;
    int32_t horzScale = 100, vertScale = 100;
    int32_t charWidth = 0, lineHeight = 0;
    int32_t currentCpi = 10, currentLpi = 6;
    int lastResult = 0;
    bool rawData = false;
    int pageNumber = -1;
    bool inDocument = false, inPage = false;
};
