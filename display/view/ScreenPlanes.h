// The host screen of a session in four byte planes of one cell per screen
// position: the host's own bytes, the attribute value in force for each cell,
// the display character, and the scratch copy a differencing refresh reads
// into. The planes follow the screen geometry the host reports.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/gantrell/GantrellRecords.h"

class ScreenPlanes {
public:
    // The size every plane has, whatever the geometry: 28 x 132.
    static constexpr int PlaneSize = kHostScreenMaxCells;

    // The four planes, zero-filled. False when the raw, attribute or text
    // plane could not be had (the scratch plane is optional).
    bool Allocate();
    void Free();
    // The raw, attribute and text planes exist.
    bool Ready() const { return m_raw && m_attr && m_text; }

    std::uint8_t* Raw() { return m_raw.get(); }
    std::uint8_t* Attributes() { return m_attr.get(); }
    std::uint8_t* Text() { return m_text.get(); }
    std::uint8_t* Scratch() { return m_scratch.get(); }
    const std::uint8_t* Raw() const { return m_raw.get(); }
    const std::uint8_t* Attributes() const { return m_attr.get(); }
    const std::uint8_t* Text() const { return m_text.get(); }

    int Rows() const { return m_rows; }
    int Columns() const { return m_columns; }
    int Cells() const { return m_cells; }

    // Before the first refresh: 80 columns and the given rows.
    void SetProvisionalGeometry(int rows);
    struct GeometryChange {
        bool cellsChanged = false;
        bool columnsChanged = false;
    };
    // The geometry of a ScreenFormat byte: bit 0x08 27 x 132, else 24 x 80;
    // bit 0x01 one row more.
    GeometryChange SetGeometry(std::uint8_t screenFormat);

    // Text blanks, raw blanks (0x40), attributes 0.
    void ClearScreen();

    // Splits attribute bytes from characters and translates the characters
    // of `length` cells from `offset`. Once an attribute byte was met among
    // them the run goes on up to the next attribute byte, which stays as it
    // was. `attributeBefore`: the cell at `offset` held an attribute byte
    // before the change, so its attribute plane value says nothing. Returns
    // the cells handled.
    int TranslateCells(int offset, int length, bool attributeBefore);

    // Extra cells a change of `n` cells from `start` needs when it overwrites
    // an attribute byte: the old field up to and including the next
    // attribute byte, or the last screen cell (`remaining` cells from start).
    static int ExtendToNextAttribute(const std::uint8_t* start, int n, int remaining);

    // Host byte -> display character; null until the tables are loaded
    // (characters then show as blanks).
    void SetDisplayTable(const std::uint8_t* table) { m_display = table; }
    // The "Attrib" face shows attribute bytes as their own glyphs.
    void SetAttribFont(bool on) { m_attribFont = on; }
    bool AttribFont() const { return m_attribFont; }
    void SetColumnSeparator(char c) { m_columnSeparator = c; }

    // A translation saw blinking cells (cleared by the blink pass).
    bool BlinkCellsPresent() const { return m_blinkCellsPresent; }
    void SetBlinkCellsPresent(bool on) { m_blinkCellsPresent = on; }

private:
    std::uint8_t Display(std::uint8_t c) const { return m_display ? m_display[c] : 0x20; }

    std::unique_ptr<std::uint8_t[]> m_raw;
    std::unique_ptr<std::uint8_t[]> m_attr;
    std::unique_ptr<std::uint8_t[]> m_text;
    std::unique_ptr<std::uint8_t[]> m_scratch;
    int m_rows = 0;
    int m_columns = 0;
    int m_cells = 0;
    const std::uint8_t* m_display = nullptr;
    bool m_attribFont = false;
    char m_columnSeparator = '|';
    bool m_blinkCellsPresent = false;
};

// The column-separator character of the session's ColumnSep setting.
char ColumnSeparatorChar(int columnSep);
