/*
 * Recognises function-key texts and menu options on the screen and turns a click on one into key
 * actions. Keywords are looked up in a byte trie; options are found by a state machine that reads
 * a row from right to left. FindHotSpotAt serves painting and HotSpotClick the click, and both
 * rest on these same two recognisers; a click tries the keyword first. Nothing is kept between
 * calls.
 */
#include "display/view/HotSpots.h"

#include <cctype>
#include <cstdio>

#include "common/HostKeyCode.h"
#include "display/view/AttributeValue.h"

namespace {
#include "display/view/HotSpotKeywordTrie.inc"

constexpr std::uint8_t NoSibling = 255;
constexpr std::uint8_t TableEnd = 0xFF;
constexpr int TrieSize = static_cast<int>(sizeof(kHotSpotKeywordTrie));

bool IsBlank(std::uint8_t c) { return std::isspace(c) != 0; }
bool IsDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

int RowStart(const HotSpotScreen& s, int cell) { return cell - cell % s.columns; }
int RowEnd(const HotSpotScreen& s, int cell) { return RowStart(s, cell) + s.columns; }

// The first three are the columns of MenuOptionStates; Other has none and puts the machine back in
// state 0.
enum CharClass { Blank, Stop, Digit, Other };
CharClass ClassOf(std::uint8_t c)
{
    if (IsBlank(c))
        return Blank;
    if (c == '.')
        return Stop;
    return IsDigit(c) ? Digit : Other;
}

constexpr std::uint8_t NoOption = 14;
constexpr std::uint8_t OneCharOption = 15;
constexpr std::uint8_t ThreeCharOption = 17;
}  // namespace

// Read right to left, "   12. " goes blank 1, stop 4, digit 5, digit 6, then three blanks 9, 12
// and 16, which stands for two digits.
const std::uint8_t MenuOptionStates[MenuOptionStateCount][3] = {
    {1, 0, 0},  {2, 4, 0},  {3, 0, 0},  {14, 0, 0}, {0, 0, 5},  {8, 0, 6},  {9, 0, 7},
    {10, 0, 0}, {11, 0, 0}, {12, 0, 0}, {13, 0, 0}, {15, 0, 0}, {16, 0, 0}, {17, 0, 0},
};

// A node is a character and a skip byte. A match steps over both to the node's children; a
// mismatch also jumps the skip count, past the children to the next sibling: from 10, a skip of 6
// leads to 18.
HotSpotKeyword MatchHotSpotKeyword(const std::uint8_t* text, int length)
{
    int p = 0;  // a node of the current sibling list
    int used = 0;
    while (used < length && p + 1 < TrieSize && kHotSpotKeywordTrie[p] != TableEnd) {
        if (kHotSpotKeywordTrie[p] == text[used]) {
            ++used;
            p += 2;
            // A 0 in place of a child's character ends a keyword, followed by its value, low byte
            // first: 5, 1 gives 261. The first end met wins, so longer keywords with the same
            // start are not tried.
            if (p + 2 < TrieSize && kHotSpotKeywordTrie[p] == 0)
                return {used, kHotSpotKeywordTrie[p + 1] | (kHotSpotKeywordTrie[p + 2] << 8)};
            continue;
        }
        std::uint8_t skip = kHotSpotKeywordTrie[p + 1];
        if (skip == NoSibling)
            break;
        p += 2 + skip;
    }
    return {};
}

int CmdHotSpotAt(const HotSpotScreen& screen, int cell)
{
    if (!screen.Ready() || cell < 0 || cell >= screen.cells)
        return 0;
    const std::uint8_t* t = screen.text;
    // Fields are separated by two or more blanks; a field may run on from
    // the rows before.
    int p = cell;
    // Only the start of the field is matched: in "F3=Exit F12=Cancel", with one blank between, a
    // click on either text looks up the F3 one.
    while (p > 0 && !(IsBlank(t[p]) && IsBlank(t[p - 1])))
        --p;
    const int end = RowEnd(screen, cell);
    for (int skipped = 0; skipped < 2 && p < end && IsBlank(t[p]); ++skipped)
        ++p;
    return MatchHotSpotKeyword(t + p, end - p).value;
}

std::string MenuOptionAt(const HotSpotScreen& screen, int cell)
{
    if (!screen.Ready() || cell < 0 || cell >= screen.cells)
        return {};
    const std::uint8_t* t = screen.text;
    const int start = RowStart(screen, cell);
    const int last = RowEnd(screen, cell) - 1;
    int p = cell;
    // The scan needs the blank after the full stop, so a click on the number itself first moves
    // right to it.
    while (p < last && !IsBlank(t[p]))
        ++p;
    std::uint8_t s = 0;
    for (; p >= start; --p) {
        CharClass c = ClassOf(t[p]);
        s = c == Other ? 0 : MenuOptionStates[s][c];
        if (s == NoOption)
            return {};
        if (s >= OneCharOption && s <= ThreeCharOption) {
            // The digits begin three cells right of the blank just read.
            return std::string(reinterpret_cast<const char*>(t + p + 3), s - OneCharOption + 1);
        }
    }
    // The row start was the last character read.
    auto from = [&](int offset, int n) { return std::string(reinterpret_cast<const char*>(t + start + offset), n); };
    // States 5 to 7 are one to three digits from the row's first cell, 8 one digit after a single
    // blank; " 12. Work" ends in state 9 and gives none.
    switch (s) {
    case 5: return from(0, 1);
    case 6: return from(0, 2);
    case 7: return from(0, 3);
    case 8: return from(1, 1);
    default: return {};
    }
}

HotSpotRun FindHotSpotAt(const HotSpotScreen& screen, int cell, bool menus)
{
    if (!screen.Ready() || cell < 0 || cell >= screen.cells)
        return {};
    const std::uint8_t* t = screen.text;
    const int start = RowStart(screen, cell);
    const int end = RowEnd(screen, cell);
    HotSpotKeyword k = MatchHotSpotKeyword(t + cell, end - cell);
    if (k.length > 0)
        return {k.length, CommandHotSpotPair};
    if (!menus || !IsDigit(t[cell]))
        return {};
    if ((cell - 1 >= start && !IsBlank(t[cell - 1])) || (cell - 2 >= start && !IsBlank(t[cell - 2])))
        return {};
    // Counts to four so that a longer number is refused, not cut to three.
    int digits = 0;
    while (digits < 4 && cell + digits < end && IsDigit(t[cell + digits]))
        ++digits;
    if (digits > 3 || cell + digits + 1 >= end || t[cell + digits] != '.' || !IsBlank(t[cell + digits + 1]))
        return {};
    // Painted only where a click acts: the option must be what a click on it
    // reads, which also asks for the blanks before it (three, the row start,
    // or one blank from the row start).
    if (MenuOptionAt(screen, cell) != std::string(reinterpret_cast<const char*>(t + cell), digits))
        return {};
    int length = 0;
    while (cell + length < end - 2 && !IsBlank(t[cell + length]))
        ++length;
    return {length, MenuHotSpotPair};
}

int InputFieldLength(const HotSpotScreen& screen)
{
    if (!screen.raw || screen.cursor < 0 || screen.cursor >= screen.cells)
        return 1;
    int n = 0;
    for (int p = screen.cursor; p < screen.cells; ++p, ++n) {
        if (AttributeValue::IsAttributeByte(screen.raw[p]))
            break;
    }
    return n > 0 ? n : 1;
}

std::vector<HotSpotAction> HotSpotClick(const HotSpotClickState& state, const HotSpotScreen& screen, int cell)
{
    std::vector<HotSpotAction> actions;
    if (!state.session || !state.systemAvailable || !screen.Ready())
        return actions;
    if (state.cmdSpots) {
        int v = CmdHotSpotAt(screen, cell);
        // Values above 99 go out as one host key; 1 to 99 are typed as digits, with no Enter after
        // them.
        if (v > 99) {
            actions.push_back({HotSpotAction::HostKey, static_cast<unsigned>(v)});
            return actions;
        }
        if (v > 0) {
            char digits[4];
            std::snprintf(digits, sizeof digits, "%d", v);
            for (const char* d = digits; *d; ++d)
                actions.push_back({HotSpotAction::Char, static_cast<unsigned char>(*d)});
            return actions;
        }
    }
    if (state.menuSpots) {
        std::string option = MenuOptionAt(screen, cell);
        if (option.empty())
            return actions;
        int n = InputFieldLength(screen);
        size_t i = 0;
        for (; i < option.size() && n > 0; ++i, --n)
            actions.push_back({HotSpotAction::Char, static_cast<unsigned char>(option[i])});
        // Field Exit goes out only when room is left: "12" in a two-cell field sends 1, 2, Enter;
        // in a longer one Field Exit comes before Enter.
        if (i == option.size() && n > 0)
            actions.push_back({HotSpotAction::HostKey, HostKey::FieldExit});
        actions.push_back({HotSpotAction::HostKey, HostKey::Enter});
    }
    return actions;
}
