// The fixed-pitch screen font of a session: made from the session's
// settings, or fitted to the window so that the whole screen shows.
#pragma once
#include <windows.h>

#include <vector>

#include "common/SessionConfig.h"
#include "display/view/ScreenGeometry.h"
#include "platform/win32/Handles.h"

// String ids of the font messages.
namespace ScreenFontMessage {
constexpr UINT CannotCreate = 6085;     // "Could not create font for session window."
constexpr UINT NoItalicRaster = 6091;   // "Cannot allow non-TrueType font in italics."
}  // namespace ScreenFontMessage

// A size a raster face offers.
struct RasterSize {
    int Height;           // tmHeight
    int ExternalLeading;  // tmExternalLeading
    int AveCharWidth;     // tmAveCharWidth
    LONG LogHeight;       // the LOGFONT that makes it
    LONG LogWidth;
};

// The size that fits a W x H cell with the least waste (the first of equal
// wastes), or -1 when none fits. boldAllowance widens every glyph.
int ChooseLeastWaste(const std::vector<RasterSize>& sizes, int cellWidth, int cellHeight, int boldAllowance);
// The size with the smallest line height, or -1 when there is none.
int ChooseSmallest(const std::vector<RasterSize>& sizes);

class ScreenFont {
public:
    // From the settings: fitted to the client area with Autosize, else the
    // session's height and width. An italic face that overhangs is made
    // upright and the session's style set to regular, with message 6091.
    // False (after message 6085) when no font could be made; the previous
    // font and metrics then stay.
    bool Create(HWND window, SessionConfig& config, int rows, int columns);
    // Fits the font to the client area. Nothing for the "Attrib" face or an
    // empty client area.
    bool AutoSize(HWND window, const SessionConfig& config, int rows, int columns);

    HFONT Get() const { return m_font.Get(); }
    const CellMetrics& Metrics() const { return m_metrics; }
    bool OemCharSet() const { return m_charSet == OEM_CHARSET; }
    void Reset()
    {
        m_font.Reset();
        m_metrics = {};
        m_charSet = 0;
    }

private:
    void Take(FontHandle font, HWND window);

    FontHandle m_font;
    CellMetrics m_metrics;
    BYTE m_charSet = 0;
};

// The "Attrib" face shows attribute bytes as glyphs of their own; it is
// never resized.
bool IsAttribFace(const SessionConfig& config);

// Refuses italics for a font with an overhang (a raster face): the font
// becomes upright and the session's FontStyle 0. True when it changed.
bool CheckItalicFont(LOGFONTA& font, SessionConfig& config);
