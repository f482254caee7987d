// One screen of the demo host, read from a screen file "<name>.scr" in the
// demo host's screens directory (demohost\screens\ beside Gantrell.dll, or
// screens\ under GANTRELL_DEMO_DIR). A display session starts on "signon",
// or on the screen GANTRELL_START_SCREEN names.
//
// The format is plain text, one statement a line, rows and columns counted
// from 1:
//   screen <rows> <columns>            24 80, 25 80, 27 132 or 28 132; first
//   text <row> <col> <attr> "<text>"   attribute byte at the cell, text after it,
//                                      a normal attribute (20) after the text
//   plain <row> <col> "<text>"         text under the attribute in force
//   field <row> <col> <length> <attr> <name> ["<initial>"]
//                                      input field from col; its attribute byte
//                                      sits at col - 1, a normal one after it
//   cursor <row> <col>                 where the cursor starts
//   alarm                              sound the alarm when the screen arrives
//   indicators <bits>                  indicator bits the host sets while the
//                                      screen shows (80 message waiting); not
//                                      02 or 08, which are the keyboard's
//   on <key> <screen|back|stay> [<field>=<value>]
//                                      where an AID key leads (ENTER, F1-F24,
//                                      ROLLUP, ROLLDOWN, HELP, PRINT, CLEAR,
//                                      ATTN); a screen of another size changes
//                                      the screen format
//   on <key> attribute <row> <col> <attr> [<field>=<value>]
//                                      the screen stays and the attribute byte
//                                      at the cell becomes attr, sent as a
//                                      partial update
// The first "on" line whose key and condition match wins; a condition's value
// "*" matches any non-empty field, others match without regard to case. With
// no match the screen stays and is sent again whole. Attributes are
// hexadecimal 20-3F; '#' starts a comment line; texts are ANSI (code page
// 1252) and must have a host character in the device's code page.
//
// The shipped screens: signon (24 x 80; any user name signs on) leads to
// mainmenu (24 x 80, message waiting on). Its options: 1 or 4 the wide list
// (27 x 132, column separators; F3 back to the menu), 2 messages (25 x 80,
// the extra row a message line; message waiting off), 3 joblog (28 x 132);
// Enter goes from messages to joblog and back, F3 to the menu; 90 signs off;
// any other option turns the command line to reverse image by one rewritten
// attribute byte.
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
