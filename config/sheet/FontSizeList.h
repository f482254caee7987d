// The sizes a screen font face offers, as the Font page lists them and as
// the main frame takes the first of them: a raster face its real cells,
// width by height; a TrueType face a fixed row of point sizes.
#pragma once

#include <windows.h>

struct FontSizeEntry {
    int width;
    int height;
    char text[40];  // "%ld x %ld" of width and height
};

// The point sizes offered for a TrueType face, in the order shown.
constexpr int TrueTypePresetCount = 20;
extern const char* const TrueTypePresetSizes[TrueTypePresetCount];

class FontSizeList {
public:
    static constexpr int MaxSizes = 99;
    // Count after a TrueType face: the presets stand for its sizes.
    static constexpr int Scalable = -1;

    // The sizes of the face on the device context: a TrueType face gives
    // Scalable; a raster face its normal-weight upright sizes, each once,
    // ascending by width and then height, at most MaxSizes of them.
    void Enumerate(HDC dc, const char* face);

    bool IsScalable() const { return m_count == Scalable; }
    int Count() const { return m_count < 0 ? 0 : m_count; }
    const FontSizeEntry& operator[](int index) const { return m_entries[index]; }

private:
    static int CALLBACK Collect(const LOGFONTA* font, const TEXTMETRICA* metric, DWORD type, LPARAM context);
    void Insert(int width, int height);

    FontSizeEntry m_entries[MaxSizes + 1] = {};
    int m_count = 0;
};

// The first size of the face: 13 x 8 (height x width) unless it has
// raster sizes, else the smallest of them.
void GetDefaultFontSize(const char* face, int* height, int* width);
