/*
 * Keeps the host screen as parallel byte planes and derives the attribute and text planes from the
 * raw one. After Allocate and a geometry call, the raw bytes are written through Raw(), and
 * TranslateCells then turns the changed range into attributes and display characters.
 * ExtendToNextAttribute tells how far past a change the effect of an overwritten attribute byte
 * reaches. All planes have the largest size, so a geometry change alters only the counts and never
 * reallocates.
 */
#include "display/view/ScreenPlanes.h"

#include <cstring>
#include <new>

#include "display/view/AttributeValue.h"

using AttributeValue::IsAttributeByte;
using AttributeValue::IsColumnSeparator;
using AttributeValue::IsNonDisplay;

namespace {

// The nothrow form yields null instead of an exception, which Ready then reports; the trailing
// parentheses zero the bytes.
std::unique_ptr<std::uint8_t[]> NewPlane()
{
    return std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[ScreenPlanes::PlaneSize]());
}

}  // namespace

char ColumnSeparatorChar(int columnSep)
{
    switch (columnSep) {
    case 1:
        return '.';
    case 2:
        return ' ';
    default:
        return '|';
    }
}

bool ScreenPlanes::Allocate()
{
    m_raw = NewPlane();
    m_attr = NewPlane();
    m_text = NewPlane();
    m_scratch = NewPlane();
    return Ready();
}

void ScreenPlanes::Free()
{
    m_raw.reset();
    m_attr.reset();
    m_text.reset();
    m_scratch.reset();
    // The display table is not owned, only forgotten: characters show as blanks until
    // SetDisplayTable is called again. The separator and the Attrib font setting survive.
    m_display = nullptr;
    m_rows = m_columns = m_cells = 0;
    m_blinkCellsPresent = false;
}

void ScreenPlanes::SetProvisionalGeometry(int rows)
{
    m_rows = rows;
    m_columns = 80;
    m_cells = m_rows * m_columns;
}

// Format 0x09 gives 28 rows of 132, which fills a plane exactly; 0x00 gives 24 rows of 80. The
// changes are measured against the old counts before these are replaced, and the plane contents
// are not rearranged.
ScreenPlanes::GeometryChange ScreenPlanes::SetGeometry(std::uint8_t screenFormat)
{
    const bool wide = (screenFormat & 0x08) != 0;
    const int columns = wide ? 132 : 80;
    const int rows = (wide ? 27 : 24) + ((screenFormat & 0x01) ? 1 : 0);
    GeometryChange change;
    change.cellsChanged = rows * columns != m_cells;
    change.columnsChanged = columns != m_columns;
    m_rows = rows;
    m_columns = columns;
    m_cells = rows * columns;
    return change;
}

void ScreenPlanes::ClearScreen()
{
    if (!Ready())
        return;
    // Clears whole planes, not just the current cells, so a larger geometry later finds blanks
    // there.
    std::memset(m_text.get(), 0x20, PlaneSize);
    std::memset(m_raw.get(), 0x40, PlaneSize);
    std::memset(m_attr.get(), 0, PlaneSize);
}

// Example: n is 3, remaining 10, with attribute bytes at 1 and 6. The scan stops at 6 and the
// result is 6 - 2 = 4 more cells; without the byte at 6 it stops at cell 9 and gives 7.
int ScreenPlanes::ExtendToNextAttribute(const std::uint8_t* start, int n, int remaining)
{
    if (!start || n <= 0 || remaining <= 0)
        return 0;
    // The highest attribute byte the change overwrites, its first cell too.
    int found = -1;
    for (int i = n - 1; i >= 0; --i) {
        if (IsAttributeByte(start[i])) {
            found = i;
            break;
        }
    }
    if (found < 0)
        return 0;
    // Its field ends at the next attribute byte, which is repainted as well.
    int pos = found + 1;
    while (pos < remaining - 1 && !IsAttributeByte(start[pos]))
        ++pos;
    if (pos > remaining - 1)
        pos = remaining - 1;
    const int extra = pos - (n - 1);
    return extra > 0 ? extra : 0;
}

int ScreenPlanes::TranslateCells(int offset, int length, bool attributeBefore)
{
    if (!Ready() || offset < 0 || offset >= m_cells || length <= 0)
        return 0;
    m_blinkCellsPresent = true;

    const std::uint8_t* raw = m_raw.get();
    std::uint8_t* attr = m_attr.get();
    std::uint8_t* text = m_text.get();

    int a;
    // Finds the value in force at the first cell. Attribute cells hold 0 in the attribute plane,
    // so when the previous cell is one, its value must come from the raw byte.
    if (!attributeBefore)
        a = attr[offset];
    else if (offset == 0)
        a = 0;
    else if (IsAttributeByte(raw[offset - 1]))
        a = raw[offset - 1] - 0x20;
    else
        a = attr[offset - 1];

    bool metAttribute = false;
    int done = 0;
    for (int i = offset; i < m_cells; ++i, ++done) {
        const std::uint8_t c = raw[i];
        // A new attribute byte changes the look of its whole field, so the run then goes on past
        // length to the next one; otherwise it stops at exactly length cells.
        if (done >= length && (!metAttribute || IsAttributeByte(c)))
            break;
        if (IsAttributeByte(c)) {
            metAttribute = true;
            // For byte 0x24 the field value becomes 4, and the Attrib face shows character 0x83.
            text[i] = m_attribFont ? static_cast<std::uint8_t>(c + 0x5F) : 0x20;
            attr[i] = 0;
            a = c - 0x20;
            continue;
        }
        attr[i] = static_cast<std::uint8_t>(a);
        // Hidden text is blanked here, so whatever reads the text plane, such as painting,
        // printing or hot spot search, gets spaces instead.
        const bool hidden = IsNonDisplay(a);
        if (c == 0x00 || c == 0x40) {
            text[i] = IsColumnSeparator(a) && !hidden ? static_cast<std::uint8_t>(m_columnSeparator) : 0x20;
        } else if (c == 0x06 || c == 0x1C || c == 0x1F) {
            // 0x1C is DUP, 0x1F the field mark: both have glyphs of their own.
            text[i] = hidden ? 0x20 : Display(c);
        } else if (c < 0x40) {
            // Other control codes show as a plain blank cell, but a is kept, so the field
            // continues unchanged in the next cell.
            text[i] = 0x20;
            attr[i] = 0;
        } else {
            text[i] = hidden ? 0x20 : Display(c);
        }
    }
    return done;
}
