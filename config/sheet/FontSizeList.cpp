/*
 * Collects the cell sizes of one screen face through a GDI enumeration, sorted and without
 * duplicates as they arrive. Enumerate resets the count, Collect filters each font and Insert
 * places it. m_count doubles as a flag: the negative Scalable value stands for a TrueType face.
 */
#include "config/sheet/FontSizeList.h"

#include <cstdio>
#include <cstring>

const char* const TrueTypePresetSizes[TrueTypePresetCount] = {"4",  "5",  "6",  "7",  "8",  "9",  "10",
                                                              "11", "12", "14", "16", "18", "20", "22",
                                                              "24", "26", "28", "36", "48", "72"};

void FontSizeList::Enumerate(HDC dc, const char* face)
{
    m_count = 0;
    if (!dc || !face || !*face)
        return;
    EnumFontFamiliesA(dc, face, &FontSizeList::Collect, reinterpret_cast<LPARAM>(this));
}

int CALLBACK FontSizeList::Collect(const LOGFONTA* font, const TEXTMETRICA*, DWORD type, LPARAM context)
{
    auto* list = reinterpret_cast<FontSizeList*>(context);
    // One TrueType font settles the matter: it overrides any count so far, and returning 0 ends
    // the enumeration.
    if (type & TRUETYPE_FONTTYPE) {
        list->m_count = Scalable;
        return 0;
    }
    if (list->m_count >= MaxSizes)
        return 0;
    // Bold and italic variants of a raster face are no sizes of their own.
    if (font->lfWeight != FW_NORMAL || font->lfItalic)
        return 1;
    list->Insert(static_cast<int>(font->lfWidth), static_cast<int>(font->lfHeight));
    return 1;
}

void FontSizeList::Insert(int width, int height)
{
    int at = 0;
    // With 8 x 12 and 10 x 18 stored, 8 x 14 stops at index 1 and pushes 10 x 18 up to index 2.
    while (at < m_count && (m_entries[at].width < width ||
                            (m_entries[at].width == width && m_entries[at].height < height)))
        ++at;
    if (at < m_count && m_entries[at].width == width && m_entries[at].height == height)
        return;
    std::memmove(&m_entries[at + 1], &m_entries[at], sizeof(FontSizeEntry) * static_cast<size_t>(m_count - at));
    FontSizeEntry& entry = m_entries[at];
    entry.width = width;
    entry.height = height;
    std::snprintf(entry.text, sizeof entry.text, "%ld x %ld", static_cast<long>(width), static_cast<long>(height));
    ++m_count;
}

void GetDefaultFontSize(const char* face, int* height, int* width)
{
    *height = 13;
    *width = 8;
    HDC screen = GetDC(nullptr);
    if (!screen)
        return;
    FontSizeList sizes;
    sizes.Enumerate(screen, face);
    ReleaseDC(nullptr, screen);
    // Count() is 0 for a scalable face too, so TrueType keeps the 13 x 8 default.
    if (sizes.Count() > 0) {
        *height = sizes[0].height;
        *width = sizes[0].width;
    }
}
