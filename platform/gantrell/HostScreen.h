// One screen of the demo host, read from a screen file. The format is plain
// text, one statement a line, rows and columns counted from 1:
//   screen <rows> <columns>            24 80, 25 80, 27 132 or 28 132; first
//   text <row> <col> <attr> "<text>"   attribute byte at the cell, text after it,
//                                      a normal attribute (20) after the text
//   plain <row> <col> "<text>"         text under the attribute in force
//   field <row> <col> <length> <attr> <name> ["<initial>"]
//                                      input field from col; its attribute byte
//                                      sits at col - 1, a normal one after it
//   cursor <row> <col>                 where the cursor starts
//   alarm                              sound the alarm when the screen arrives
//   on <key> <screen|back|stay> [<field>=<value>]
//                                      where an AID key leads (ENTER, F1-F24,
//                                      ROLLUP, ROLLDOWN, HELP, PRINT, CLEAR);
//                                      the first line that matches wins
// Attributes are hexadecimal 20-3F; '#' starts a comment line; texts are ANSI
// and must have a host character in the device's code page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gantrell/HostCodePage.h"

struct ScreenField {
    int start = 0;
    int length = 0;
    bool nonDisplay = false;
    std::string name;
};

struct ScreenTransition {
    std::string key;
    std::string target;     // a screen, "back", "stay" or "attribute"
    std::string field;      // empty: no condition
    std::string value;
    int cell = -1;          // "attribute": the cell rewritten
    uint8_t attribute = 0;  // ... and its new attribute byte
};

// Indicator bits that the keyboard's state gives (input inhibited, insert
// mode); a screen sets only the others.
constexpr uint8_t kKeyboardIndicators = 0x02 | 0x08;

struct HostScreen {
    std::string name;
    int rows = 24;
    int columns = 80;
    std::vector<uint8_t> cells;
    std::vector<ScreenField> fields;
    std::vector<ScreenTransition> transitions;
    int cursor = 0;
    bool alarm = false;
    uint8_t indicators = 0;

    int Cells() const { return rows * columns; }
    uint8_t ScreenFormat() const;
    // The field that holds the cell, or -1.
    int FieldAt(int cell) const;
    // The field's text in ANSI without trailing blanks and nulls.
    std::string FieldText(int field, const HostCodePage& page = UsaCodePage()) const;
};

// FALSE with error set ("line n: ...") when the text is malformed.
// Texts go into the host code page given (the device's).
bool ParseHostScreen(const std::string& text, const std::string& name, HostScreen& out, std::string& error,
                     const HostCodePage& page = UsaCodePage());
bool LoadHostScreen(const std::string& path, const std::string& name, HostScreen& out, std::string& error,
                    const HostCodePage& page = UsaCodePage());
