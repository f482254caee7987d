/*
 * Parses the text description of a host screen, one statement per line, into a HostScreen with
 * cells in host bytes, fields and key transitions. LoadHostScreen reads a file and passes its text
 * to ParseHostScreen, which cuts each line into tokens and gives them to ParseLine, where a
 * Builder checks positions and writes cells. Statements act in file order on one screen under
 * construction, and the screen statement must come first because cell indexes depend on its size.
 * The first bad line stops the parse, and the caller's screen is replaced only after the entire
 * text has passed.
 */
#include "platform/gantrell/HostScreen.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/gantrell/HostCodePage.h"

namespace {

// Splits a line at blanks, tabs and carriage returns. Quotes count only at the start of a token:
// "a b" is one token, but x="a b" becomes the two tokens x="a and b". An empty line gives no
// tokens and succeeds.
bool Tokenize(const std::string& line, std::vector<std::string>& tokens, std::string& error)
{
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        std::string token;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                if (d == '\\' && i < line.size()) {
                    token += line[i++];
                } else if (d == '"') {
                    closed = true;
                    break;
                } else {
                    token += d;
                }
            }
            if (!closed) {
                error = "unclosed text";
                return false;
            }
            // The leading quote stays as a mark, so even an empty text gives a non-empty token,
            // and Number and Quoted can tell 12 from "12".
            tokens.push_back("\"" + token);   // marks a quoted token
            continue;
        }
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            token += line[i++];
        tokens.push_back(token);
    }
    return true;
}

// Accepts a whole token between 0 and 100000 and leaves out alone otherwise. The base matters: 20
// is 20 as a row but 32 as an attribute. The upper bound also catches values too large for long,
// which strtol turns into LONG_MAX.
bool Number(const std::string& s, int base, int& out)
{
    if (s.empty() || s[0] == '"')
        return false;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, base);
    if (!end || *end || v < 0 || v > 100000)
        return false;
    out = static_cast<int>(v);
    return true;
}

bool Quoted(const std::string& s, std::string& out)
{
    if (s.empty() || s[0] != '"')
        return false;
    out = s.substr(1);
    return true;
}

// Checks and writes for one statement. It holds references only, so screen, page and error must
// outlive it; a method that returns false has set the error text.
class Builder {
public:
    Builder(HostScreen& screen, const HostCodePage& page, std::string& error) : s_(screen), page_(page), error_(error)
    {
    }

    bool Cell(int row, int col, int& cell)
    {
        if (row < 1 || row > s_.rows || col < 1 || col > s_.columns) {
            error_ = "position outside the screen";
            return false;
        }
        // Statements count rows and columns from 1, cells count from 0: on 80 columns, row 2
        // column 5 is 1 * 80 + 4 = 84.
        cell = (row - 1) * s_.columns + (col - 1);
        return true;
    }

    bool Attribute(const std::string& token, uint8_t& attr)
    {
        int v = 0;
        if (!Number(token, 16, v) || v < 0x20 || v > 0x3F) {
            error_ = "attribute must be 20-3F";
            return false;
        }
        attr = static_cast<uint8_t>(v);
        return true;
    }

    // Puts the text from cell on, within the row; returns the cell after it.
    bool Put(int cell, const std::string& text, int& after)
    {
        // The division finds the row of the first cell: cell 85 on 80 columns is in row index 1,
        // so the text may run up to, but not including, cell 160.
        int rowEnd = (cell / s_.columns + 1) * s_.columns;
        if (cell + static_cast<int>(text.size()) > rowEnd) {
            error_ = "text runs past the end of the row";
            return false;
        }
        for (unsigned char c : text) {
            uint8_t host = page_.ToHost(c);
            // ToHost gives 0 for a character the page lacks. A blank is 0x40 and passes; lower
            // values are refused because attributes lie there, at 0x20 to 0x3F.
            if (host < 0x40) {
                error_ = "character without a host code";
                return false;
            }
            s_.cells[cell++] = host;
        }
        after = cell;
        return true;
    }

    // Ends the colour or highlight of a text by putting attribute 0x20 after it. It does so only
    // on a 0x40 cell, so an attribute or character that an earlier statement put there survives,
    // and not in the first column, where the text before filled its row.
    void EndAttribute(int cell)
    {
        if (cell % s_.columns != 0 && cell < s_.Cells() && s_.cells[cell] == 0x40)
            s_.cells[cell] = 0x20;
    }

private:
    HostScreen& s_;
    const HostCodePage& page_;
    std::string& error_;
};

bool ParseLine(const std::vector<std::string>& t, HostScreen& s, const HostCodePage& page, bool& sized,
               std::string& error)
{
    Builder b(s, page, error);
    const std::string& op = t[0];
    if (op == "screen") {
        int rows = 0, cols = 0;
        // A second screen statement is refused as well: it would blank the cells while the fields
        // and the cursor kept indexes computed from the old size.
        if (sized || t.size() != 3 || !Number(t[1], 10, rows) || !Number(t[2], 10, cols) ||
            !((cols == 80 && (rows == 24 || rows == 25)) || (cols == 132 && (rows == 27 || rows == 28)))) {
            error = "screen must come first and be 24 80, 25 80, 27 132 or 28 132";
            return false;
        }
        s.rows = rows;
        s.columns = cols;
        s.cells.assign(static_cast<size_t>(rows * cols), 0x40);
        sized = true;
        return true;
    }
    if (!sized) {
        error = "the screen statement must come first";
        return false;
    }
    int row = 0, col = 0, cell = 0, after = 0;
    std::string text;
    uint8_t attr = 0;
    if (op == "text") {
        if (t.size() != 5 || !Number(t[1], 10, row) || !Number(t[2], 10, col) || !Quoted(t[4], text)) {
            error = "text <row> <col> <attr> \"<text>\"";
            return false;
        }
        if (!b.Cell(row, col, cell) || !b.Attribute(t[3], attr))
            return false;
        // Row and column name the attribute's cell, so the text begins one column later: with row
        // 1 column 10 the attribute is in cell 9 and the text starts in cell 10.
        s.cells[cell] = attr;
        if (!b.Put(cell + 1, text, after))
            return false;
        b.EndAttribute(after);
        return true;
    }
    if (op == "plain") {
        if (t.size() != 4 || !Number(t[1], 10, row) || !Number(t[2], 10, col) || !Quoted(t[3], text)) {
            error = "plain <row> <col> \"<text>\"";
            return false;
        }
        return b.Cell(row, col, cell) && b.Put(cell, text, after);
    }
    if (op == "field") {
        int length = 0;
        if ((t.size() != 6 && t.size() != 7) || !Number(t[1], 10, row) || !Number(t[2], 10, col) ||
            !Number(t[3], 10, length) || length < 1 || t[5].empty() || t[5][0] == '"' ||
            (t.size() == 7 && !Quoted(t[6], text))) {
            error = "field <row> <col> <length> <attr> <name> [\"<initial>\"]";
            return false;
        }
        // Unlike in a text statement, the position is that of the first input cell and the
        // attribute goes before it, so column 1 has no room for one.
        if (col < 2) {
            error = "a field needs the cell before it for its attribute";
            return false;
        }
        if (!b.Cell(row, col, cell) || !b.Attribute(t[4], attr))
            return false;
        // Tested before any cell is written, as the loop below has no bound but length. On 80
        // columns a field at column 71 may have length 10, since 70 + 10 = 80, but not 11.
        if (col - 1 + length > s.columns || static_cast<int>(text.size()) > length) {
            error = "field runs past the end of the row";
            return false;
        }
        s.cells[cell - 1] = attr;
        // Input cells start as 0x00, not 0x40, so unfilled positions differ from typed blanks. The
        // initial text then overwrites the first of them.
        for (int i = 0; i < length; ++i)
            s.cells[cell + i] = 0x00;
        if (!b.Put(cell, text, after))
            return false;
        // Placed after the field's full length, not after its initial text, which may be shorter.
        b.EndAttribute(cell + length);
        ScreenField f;
        f.start = cell;
        f.length = length;
        // True when the low three bits are all set: 0x27, 0x2F, 0x37 and 0x3F hide the field's
        // contents, while 0x24 gives 4 and does not.
        f.nonDisplay = ((attr - 0x20) & 0x07) == 0x07;
        f.name = t[5];
        s.fields.push_back(f);
        return true;
    }
    if (op == "cursor") {
        if (t.size() != 3 || !Number(t[1], 10, row) || !Number(t[2], 10, col)) {
            error = "cursor <row> <col>";
            return false;
        }
        if (!b.Cell(row, col, cell))
            return false;
        s.cursor = cell;
        return true;
    }
    if (op == "alarm" && t.size() == 1) {
        s.alarm = true;
        return true;
    }
    if (op == "indicators") {
        int bits = 0;
        // Bits in kKeyboardIndicators are refused, so a screen description cannot set them itself.
        if (t.size() != 2 || !Number(t[1], 16, bits) || bits > 0xFF || (bits & kKeyboardIndicators)) {
            error = "indicators <hexadecimal bits, not 02 or 08>";
            return false;
        }
        s.indicators = static_cast<uint8_t>(bits);
        return true;
    }
    if (op == "on") {
        // on <key> attribute <row> <col> <attr> [<field>=<value>]
        bool rewrite = t.size() >= 3 && t[2] == "attribute";
        // The count without a condition is also the index of the condition: in "on F3 menu
        // user=ABC" it is 3, and t[3] is user=ABC.
        size_t plain = rewrite ? 6 : 3;
        if (t.size() != plain && t.size() != plain + 1) {
            error = rewrite ? "on <key> attribute <row> <col> <attr> [<field>=<value>]"
                            : "on <key> <screen> [<field>=<value>]";
            return false;
        }
        ScreenTransition tr;
        tr.key = t[1];
        tr.target = t[2];
        if (rewrite) {
            if (!Number(t[3], 10, row) || !Number(t[4], 10, col)) {
                error = "on <key> attribute <row> <col> <attr>";
                return false;
            }
            if (!b.Cell(row, col, tr.cell) || !b.Attribute(t[5], tr.attribute))
                return false;
        }
        if (t.size() == plain + 1) {
            // Splits at the first equals sign, so the value may be empty or contain more of them;
            // the field name may not be empty. Neither the name nor the target is looked up here.
            size_t eq = t[plain].find('=');
            if (eq == std::string::npos || eq == 0) {
                error = "condition must be <field>=<value>";
                return false;
            }
            tr.field = t[plain].substr(0, eq);
            tr.value = t[plain].substr(eq + 1);
        }
        s.transitions.push_back(tr);
        return true;
    }
    error = "unknown statement '" + op + "'";
    return false;
}

}  // namespace

// Builds the ScreenFormat byte of SessionStatus: 24 x 80 gives 0x00, 25 x 80 0x01, 27 x 132 0x08
// and 28 x 132 0x09.
uint8_t HostScreen::ScreenFormat() const
{
    uint8_t format = columns == 132 ? 0x08 : 0x00;
    if (rows == 25 || rows == 28)
        format |= 0x01;
    return format;
}

// Returns the first field, in order of definition, that covers the cell, or -1. A field at 70 with
// length 10 covers 70 to 79; the attribute cell before it does not count.
int HostScreen::FieldAt(int cell) const
{
    for (size_t i = 0; i < fields.size(); ++i)
        if (cell >= fields[i].start && cell < fields[i].start + fields[i].length)
            return static_cast<int>(i);
    return -1;
}

std::string HostScreen::FieldText(int field, const HostCodePage& page) const
{
    std::string text;
    // An index out of range gives an empty text, so the -1 of FieldAt can be passed in directly.
    if (field < 0 || field >= static_cast<int>(fields.size()))
        return text;
    const ScreenField& f = fields[field];
    for (int i = 0; i < f.length; ++i) {
        uint8_t b = cells[f.start + i];
        // Nulls, attributes and blanks all read as a blank, and trailing blanks are then dropped.
        // A 10-cell field with three characters and seven 0x00 cells gives three characters;
        // leading blanks stay.
        text += b <= 0x40 ? ' ' : static_cast<char>(page.ToAnsi(b));
    }
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

bool ParseHostScreen(const std::string& text, const std::string& name, HostScreen& out, std::string& error,
                     const HostCodePage& page)
{
    HostScreen s;
    s.name = name;
    bool sized = false;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::vector<std::string> tokens;
        std::string problem;
        if (!Tokenize(line, tokens, problem) ||
            (!tokens.empty() && tokens[0][0] != '#' && !ParseLine(tokens, s, page, sized, problem))) {
            error = "line " + std::to_string(number) + ": " + problem;
            return false;
        }
    }
    if (!sized) {
        error = "no screen statement";
        return false;
    }
    out = std::move(s);
    return true;
}

bool LoadHostScreen(const std::string& path, const std::string& name, HostScreen& out, std::string& error,
                    const HostCodePage& page)
{
    // Binary mode leaves carriage returns in the text; Tokenize skips them as blanks. An empty
    // file yields an empty text and ends in "no screen statement".
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseHostScreen(text.str(), name, out, error, page);
}
