// The operations the print engine draws and pages through. The Windows
// printer layer implements them; the engine never touches a device context.
#pragma once

#include <cstdint>

// The printer's device metrics, in device units.
struct GdiDeviceMetrics {
    int32_t horzRes = 0;     // HORZRES
    int32_t vertRes = 0;     // VERTRES
    int32_t logPixelsX = 0;  // LOGPIXELSX
    int32_t logPixelsY = 0;  // LOGPIXELSY
};

class GdiOutput {
public:
    virtual ~GdiOutput() = default;

    // Starts a page, opening a document first when none is open.
    virtual bool GdiStartPage() = 0;
    virtual bool GdiEndPage() = 0;
    virtual bool IsInPage() const = 0;
    // Ends the document (the end of a job), or abandons it (a cancelled job).
    virtual bool GdiEndDoc() = 0;
    virtual bool GdiAbortDoc() = 0;
    virtual bool IsInDocument() const = 0;

    // cpi or lpi 0 keeps the current value; all four 0 re-reads the options.
    virtual bool GdiSetFont(int32_t cpi, int32_t lpi, int32_t c, int32_t d) = 0;
    // Width and height in twips; 0, 0 takes the owner's page.
    virtual void GdiSetPageSize(int32_t width, int32_t height) = 0;
    // Draws one run of text at (x, y) in twips.
    virtual void GdiTextOut(int32_t x, int32_t y, const char* text, int32_t length) = 0;
    // Raw bytes for the printer driver, unchanged.
    virtual int GdiDataPassthrough(const uint8_t* data, int32_t length) = 0;
    // Set once raw bytes went to the driver; the engine clears it.
    virtual bool RawDataSent() const = 0;
    virtual void ClearRawData() = 0;

    // The result of the last document or page call; negative values are
    // the spooler's errors.
    virtual int LastResult() const = 0;
    // FALSE while the layer has no printer device context to print on.
    virtual bool HasDeviceContext() const = 0;
    virtual GdiDeviceMetrics DeviceMetrics() const = 0;

    // 0 the initial orientation, 1 portrait, 2 landscape; applied only while
    // the host's defaults are in force.
    virtual bool SetPageOrientationIfHostDefault(int orientation) = 0;
    // Windows paper-bin codes: 1 upper, 2 lower, 3 middle, 5 envelope.
    virtual bool SetPaperBin(int bin) = 0;
    virtual bool IsPaperBinSupported(int bin) = 0;
};
