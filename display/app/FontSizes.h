#pragma once
// The character cells a screen font face offers: a raster face its real
// sizes, smallest first; a TrueType face any size.
#include <windows.h>

#include <vector>

struct FontCellSize {
    int Height;
    int Width;
};

// The raster sizes of the face, smallest height first (then width), each
// once; empty for a TrueType face or one that is not installed.
std::vector<FontCellSize> RasterFontSizes(const char* face);

// The first size of the face; 13 x 8 when it offers no raster size.
void GetDefaultFontSize(const char* face, int* height, int* width);
