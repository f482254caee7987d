/*
 * Collects a face's sizes through a Windows font enumeration whose callback fills a vector, then
 * sorts the list and removes repeats. The default size is the first entry of that list.
 */
#include "display/app/FontSizes.h"

#include <algorithm>
#include <cstring>

namespace {

int CALLBACK CollectSize(const LOGFONTA*, const TEXTMETRICA* metric, DWORD type, LPARAM context)
{
    auto* sizes = reinterpret_cast<std::vector<FontCellSize>*>(context);
    // A TrueType font also discards what was gathered before it; returning 0 ends the enumeration,
    // so the caller gets an empty list.
    if (type & TRUETYPE_FONTTYPE) {
        sizes->clear();
        return 0;  // scalable: no list of its own
    }
    sizes->push_back({static_cast<int>(metric->tmHeight), static_cast<int>(metric->tmAveCharWidth)});
    return 1;
}

}  // namespace

std::vector<FontCellSize> RasterFontSizes(const char* face)
{
    std::vector<FontCellSize> sizes;
    if (!face || !*face)
        return sizes;
    // The destructor gives the screen DC back on every way out of the function.
    struct ScreenDC {
        HDC dc = GetDC(nullptr);
        ~ScreenDC()
        {
            if (dc)
                ReleaseDC(nullptr, dc);
        }
    } screen;
    if (!screen.dc)
        return sizes;
    EnumFontFamiliesA(screen.dc, face, &CollectSize, reinterpret_cast<LPARAM>(&sizes));
    // Sorting has to come first, since unique drops only equal neighbours: 16x8, 12x8, 16x8
    // becomes 12x8, 16x8, 16x8 and then 12x8, 16x8.
    std::sort(sizes.begin(), sizes.end(), [](const FontCellSize& a, const FontCellSize& b) {
        return a.Height != b.Height ? a.Height < b.Height : a.Width < b.Width;
    });
    sizes.erase(std::unique(sizes.begin(), sizes.end(),
                            [](const FontCellSize& a, const FontCellSize& b) {
                                return a.Height == b.Height && a.Width == b.Width;
                            }),
                sizes.end());
    return sizes;
}

void GetDefaultFontSize(const char* face, int* height, int* width)
{
    const std::vector<FontCellSize> sizes = RasterFontSizes(face);
    *height = sizes.empty() ? 13 : sizes.front().Height;
    *width = sizes.empty() ? 8 : sizes.front().Width;
}
