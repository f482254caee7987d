// Hot spots: host screens name their function keys and menu options in text
// ("F3=Exit", "5=Display", "More...", "  1. User tasks"). These recognisers
// work on the text plane, where nulls, blanks and attribute bytes all show
// as 0x20, and decide what a click on such text sends.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The part of a session's screen the recognisers read.
struct HotSpotScreen {
    const std::uint8_t* text = nullptr;  // the text plane; null: no screen
    const std::uint8_t* raw = nullptr;   // the host's own bytes (for the input field)
    int columns = 0;
    int cells = 0;
    int cursor = 0;  // host cursor, 0-based cell
    bool Ready() const { return text && columns > 0 && cells > 0 && cells % columns == 0; }
};

// A keyword of the compiled trie that starts at `text`, reading at most
// `length` characters.
struct HotSpotKeyword {
    int length = 0;  // 0: none
    int value = 0;
};
HotSpotKeyword MatchHotSpotKeyword(const std::uint8_t* text, int length);

// The transition table of the menu-option recogniser: states 0-13 by
// character class (blank, full stop, digit).
constexpr int MenuOptionStateCount = 14;
extern const std::uint8_t MenuOptionStates[MenuOptionStateCount][3];

// The keyword value of the field holding the cell: 0 for none.
int CmdHotSpotAt(const HotSpotScreen& screen, int cell);
// The option number of the menu line holding the cell: empty for none.
std::string MenuOptionAt(const HotSpotScreen& screen, int cell);

// A hot spot that starts exactly at the cell.
struct HotSpotRun {
    int length = 0;      // 0: none
    int colourPair = 0;  // 7 command, 8 menu
};
constexpr int CommandHotSpotPair = 7;
constexpr int MenuHotSpotPair = 8;
HotSpotRun FindHotSpotAt(const HotSpotScreen& screen, int cell, bool menus);

// Cells from the host cursor up to the next attribute byte of the raw plane
// or the end of the screen; at least 1.
int InputFieldLength(const HotSpotScreen& screen);

// What a click on a hot spot makes the view do, in order.
struct HotSpotAction {
    enum Kind { Char, HostKey };  // a WM_CHAR to the view; "QMRStr:QuorvinHostKey"
    Kind kind;
    unsigned code;
    bool operator==(const HotSpotAction& o) const { return kind == o.kind && code == o.code; }
};
struct HotSpotClickState {
    bool session = false;
    bool systemAvailable = false;
    bool cmdSpots = false;
    bool menuSpots = false;
};
// The actions of a click on the cell; empty when no hot spot takes it (the
// click then moves the host cursor).
std::vector<HotSpotAction> HotSpotClick(const HotSpotClickState& state, const HotSpotScreen& screen, int cell);
