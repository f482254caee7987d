/*
 * Holds one constant record for each SCS command and finds the record that fits the bytes at the
 * cursor. LookupCmd tests pending transparent data first, then null and text by byte value, then a
 * table of one-byte codes, and looks at further bytes only for 0x2B and 0x34. The 0x2B groups are
 * searched through ScsCommandMatch, with the unknown-format record as the fallback. A command's
 * length then comes from ScsCommandLength, unless HandlerDecidesLength says that the handler
 * settles it.
 */
#include "printer/scs/ScsCommandTable.h"

#include "common/TraceClient.h"
#include "printer/scs/ScsHandlers.h"

namespace {

// Stands for any byte in a pattern. ScsCommandMatch also lets a data byte of 0xFF agree with any
// pattern byte.
constexpr uint8_t X = 0xFF;  // wildcard

// Appends the 0 that ends a pattern. No identifying byte can therefore be 0, because a scan would
// stop there.
#define PATTERN(name, ...) const uint8_t name[] = {__VA_ARGS__, 0}
PATTERN(pAsciiTransparent, 0x03);
PATTERN(pHorizontalTab, 0x05);
PATTERN(pRequiredNewLine, 0x06);
PATTERN(pSuperscript, 0x09);
PATTERN(pRepeat, 0x0A);
PATTERN(pFormsFeed, 0x0C);
PATTERN(pCarriageReturn, 0x0D);
PATTERN(pShiftOut, 0x0E);
PATTERN(pShiftIn, 0x0F);
PATTERN(pNewLine, 0x15);
PATTERN(pBackspace, 0x16);
PATTERN(pUnitBackspace, 0x1A);
PATTERN(pRecordSeparators, 0x1E);
PATTERN(pWordUnderscore, 0x23);
PATTERN(pLineFeed, 0x25);
PATTERN(pSetAttribute, 0x28);
PATTERN(pSwitch, 0x2A);
PATTERN(pSetHorizontalFormat, 0x2B, 0xC1);
PATTERN(pSetVerticalFormat, 0x2B, 0xC2);
PATTERN(pSetLineDensity, 0x2B, 0xC6);
PATTERN(pSetGraphicErrorAction, 0x2B, 0xC8);
// Byte 2 of the D1, D2 and D4 patterns is the length byte. Their searches start at offset 3 and do
// not compare it, so 2B D1 05 8A still finds Begin Emphasis through its 8A.
PATTERN(pSetCodedGraphicCharSet, 0x2B, 0xD1, 0x03, 0x81);
PATTERN(pSetGraphicCharSetGlobalId, 0x2B, 0xD1, 0x06, 0x01);
PATTERN(pSetFontId, 0x2B, 0xD1, 0x07, 0x05);
PATTERN(pBeginEmphasis, 0x2B, 0xD1, 0x03, 0x8A);
PATTERN(pEndEmphasis, 0x2B, 0xD1, X, 0x8E);
PATTERN(pSetTranslationTable, 0x2B, 0xD1, X, 0xC3);
PATTERN(pReleaseLeftMargin, 0x2B, 0xD2, 0x02, 0x0B);
PATTERN(pSetIndentLevel, 0x2B, 0xD2, 0x03, 0x07);
PATTERN(pSetLineSpacing, 0x2B, 0xD2, 0x03, 0x09);
PATTERN(pSetInitialConditions, 0x2B, 0xD2, 0x03, 0x45);
PATTERN(pSetHorizontalTab, 0x2B, 0xD2, X, 0x01);
PATTERN(pJustifyTextField, 0x2B, 0xD2, X, 0x03);
PATTERN(pSetJustifyMode, 0x2B, 0xD2, X, 0x0D);
PATTERN(pSetHorizontalMargins, 0x2B, 0xD2, X, 0x11);
PATTERN(pSetPresentationPageSize, 0x2B, 0xD2, X, 0x40);
PATTERN(pSetSingleLineDistance, 0x2B, 0xD2, 0x04, 0x15);
PATTERN(pSetCharacterDensity, 0x2B, 0xD2, 0x04, 0x29);
PATTERN(pPagePresentationMedia, 0x2B, 0xD2, X, 0x48);
PATTERN(pSetVerticalMargins, 0x2B, 0xD2, X, 0x49);
PATTERN(pSetPrinterSetup, 0x2B, 0xD2, X, 0x4C);
PATTERN(pSetExceptionAction, 0x2B, 0xD2, X, 0x85);
PATTERN(pSetTextOrientation, 0x2B, 0xD3, X, 0xF6);
PATTERN(pBeginUnderscore, 0x2B, 0xD4, X, 0x0A);
PATTERN(pEndUnderscore, 0x2B, 0xD4, 0x02, 0x0E);
PATTERN(pBeginOverstrike, 0x2B, 0xD4, X, 0x72);
PATTERN(pEndOverstrike, 0x2B, 0xD4, 0x02, 0x76);
PATTERN(pDefineGridLines, 0x2B, 0xFD, X);
PATTERN(pSetIgcType, 0x2B, 0xFD, X, 0x01);
PATTERN(pSetFontSizeScaling, 0x2B, 0xFD, X, 0x02);
PATTERN(pSetPresentationOfControl, 0x2B, 0xFD, X, 0x03);
PATTERN(pLoadAlternateCharacters, 0x2B, 0xFE, X, X);
PATTERN(pBell, 0x2F);
PATTERN(pIndexReturn, 0x33);
PATTERN(pAbsHorizontal, 0x34, 0xC0);
PATTERN(pAbsVertical, 0x34, 0xC4);
PATTERN(pRelHorizontal, 0x34, 0xC8);
PATTERN(pRelVertical, 0x34, 0x4C);
PATTERN(pTransparent, 0x35);
PATTERN(pNumericBackspace, 0x36);
PATTERN(pSubscript, 0x38);
PATTERN(pIndentTab, 0x39);
PATTERN(pRequiredFormFeed, 0x3A);
PATTERN(pSubstitute, 0x3F);
// A lone wildcard. LookupCmd chooses text by value and by the transparent count, not by matching
// this pattern.
PATTERN(pText, X);
// Stands in none of the search lists; SearchList returns its record when nothing in a list
// matched.
PATTERN(pUnknownFormat, 0x2B, X, X, X);
#undef PATTERN

// The byte at offset 2 counts itself and what follows, so the two bytes before it are added: 2B C1
// 02 84 has 2 there and is 2 + 2 = 4 bytes long.
constexpr int32_t kByte2Plus2 = -2;

// Has no pattern, so ScsCommandMatch rejects it and the one-byte table skips it; LookupCmd returns
// it directly. The length of 1 covers just the byte that meant nothing.
const ScsCommand kNull = {4000, "Null", nullptr, 1, nullptr};
const ScsCommand kAsciiTransparent = {4001, "Ascii Transparent", pAsciiTransparent, 2, CmdFn_AsciiTransparent};
const ScsCommand kHorizontalTab = {4002, "Horizontal Tab", pHorizontalTab, 1, CmdFn_HozizontalTab};
const ScsCommand kRequiredNewLine = {4003, "Required New Line", pRequiredNewLine, 1, CmdFn_RequiredNewLine};
const ScsCommand kSuperscript = {4004, "Superscript", pSuperscript, 1, CmdFn_Superscript};
// A null handler marks a command that is recognised and measured but has no function attached, so
// test the pointer before calling through it.
const ScsCommand kRepeat = {4005, "Repeat", pRepeat, 1, nullptr};
const ScsCommand kFormsFeed = {4006, "Forms Feed", pFormsFeed, 1, CmdFn_FormFeed};
const ScsCommand kCarriageReturn = {4007, "Carriage Return", pCarriageReturn, 1, CmdFn_CarriageReturn};
const ScsCommand kShiftOut = {4008, "Shift Out", pShiftOut, 1, nullptr};
const ScsCommand kShiftIn = {4009, "Shift In", pShiftIn, 1, nullptr};
const ScsCommand kNewLine = {4010, "New Line", pNewLine, 1, CmdFn_NewLine};
const ScsCommand kBackspace = {4011, "Backspace", pBackspace, 1, CmdFn_Backspace};
const ScsCommand kUnitBackspace = {4012, "Unit Backspace", pUnitBackspace, 1, CmdFn_UnitBackspace};
// Shares New Line's handler; the separate record gives the command its own id and name.
const ScsCommand kRecordSeparators = {4013, "Interchange Record Separators", pRecordSeparators, 1, CmdFn_NewLine};
const ScsCommand kWordUnderscore = {4014, "Word Underscore", pWordUnderscore, 1, CmdFn_WordUnderscore};
const ScsCommand kLineFeed = {4015, "Line Feed", pLineFeed, 1, CmdFn_LineFeed};
// Fixed at 3 bytes, the code and two more, as there is no length byte to read.
const ScsCommand kSetAttribute = {4016, "Set Attribute", pSetAttribute, 3, nullptr};
const ScsCommand kSwitch = {4017, "Switch", pSwitch, 1, nullptr};
const ScsCommand kSetHorizontalFormat = {4018, "Set Horizontal Format", pSetHorizontalFormat, kByte2Plus2, CmdFn_SetHorizontalFormat};
const ScsCommand kSetVerticalFormat = {4019, "Set Vertical Format", pSetVerticalFormat, kByte2Plus2, CmdFn_SetVerticalFormat};
const ScsCommand kSetLineDensity = {4020, "Set Line Density", pSetLineDensity, kByte2Plus2, CmdFn_SetLineDensity};
const ScsCommand kSetGraphicErrorAction = {4021, "Set Graphic Error Action", pSetGraphicErrorAction, kByte2Plus2, CmdFn_SetGraphicErrorAction};
const ScsCommand kSetCodedGraphicCharSet = {4022, "Set Coded Graphic Character Set", pSetCodedGraphicCharSet, kByte2Plus2, nullptr};
const ScsCommand kSetGraphicCharSetGlobalId = {4023, "Set Graphic Character Set Global ID", pSetGraphicCharSetGlobalId, kByte2Plus2, nullptr};
const ScsCommand kSetFontId = {4024, "Set Font ID", pSetFontId, kByte2Plus2, CmdFn_SetFontId};
// The ids 4066 and 4067 stand outside the run around them. That is harmless, because
// ScsCommandById compares ids and does not index by them.
const ScsCommand kBeginEmphasis = {4066, "Begin Emphasis", pBeginEmphasis, kByte2Plus2, CmdFn_BeginEmphasis};
const ScsCommand kEndEmphasis = {4067, "End Emphasis", pEndEmphasis, kByte2Plus2, CmdFn_EndEmphasis};
const ScsCommand kSetTranslationTable = {4025, "Set Translation Table", pSetTranslationTable, kByte2Plus2, nullptr};
const ScsCommand kReleaseLeftMargin = {4027, "Release Left Margin", pReleaseLeftMargin, kByte2Plus2, CmdFn_ReleaseLeftMargin};
const ScsCommand kSetIndentLevel = {4028, "Set Indent Level", pSetIndentLevel, kByte2Plus2, CmdFn_SetIndentLevel};
const ScsCommand kSetLineSpacing = {4029, "Set Line Spacing", pSetLineSpacing, kByte2Plus2, CmdFn_SetLineSpacing};
const ScsCommand kSetInitialConditions = {4030, "Set Initial Conditions", pSetInitialConditions, kByte2Plus2, CmdFn_SetInitialConditions};
const ScsCommand kSetHorizontalTab = {4031, "Set Horizontal Tab", pSetHorizontalTab, kByte2Plus2, CmdFn_SetHorizontalTab};
const ScsCommand kJustifyTextField = {4032, "Justify Text Field", pJustifyTextField, kByte2Plus2, CmdFn_JustifyTextField};
const ScsCommand kSetJustifyMode = {4033, "Set Justify Mode", pSetJustifyMode, kByte2Plus2, CmdFn_SetJustifyMode};
const ScsCommand kSetHorizontalMargins = {4034, "Set Horizontal Margins", pSetHorizontalMargins, kByte2Plus2, CmdFn_SetHorizontalMargins};
const ScsCommand kSetPresentationPageSize = {4035, "Set Presentation Page Size", pSetPresentationPageSize, kByte2Plus2, CmdFn_SetPresentationPageSize};
const ScsCommand kSetSingleLineDistance = {4036, "Set Single Line Distance", pSetSingleLineDistance, kByte2Plus2, CmdFn_SetSingleLineDistance};
// A fixed length that agrees with the pattern's length byte: 4 + 2 = 6. The handler takes the
// density from the last of the six, at offset 5.
const ScsCommand kSetCharacterDensity = {4037, "Set Character Density", pSetCharacterDensity, 6, CmdFn_SetCharacterDensity};
const ScsCommand kPagePresentationMedia = {4038, "Page Presentation Media", pPagePresentationMedia, kByte2Plus2, CmdFn_PagePresentationMedia};
const ScsCommand kSetVerticalMargins = {4039, "Set Vertical Margins", pSetVerticalMargins, kByte2Plus2, CmdFn_SetVerticalMargins};
const ScsCommand kSetPrinterSetup = {4040, "Set Printer Setup", pSetPrinterSetup, kByte2Plus2, nullptr};
const ScsCommand kSetExceptionAction = {4041, "Set Exception Action", pSetExceptionAction, kByte2Plus2, CmdFn_SetExceptionAction};
const ScsCommand kSetTextOrientation = {4042, "Set Text Orientation", pSetTextOrientation, kByte2Plus2, CmdFn_SetTextOrientation};
const ScsCommand kBeginUnderscore = {4043, "Begin Underscore", pBeginUnderscore, kByte2Plus2, CmdFn_BeginUnderscore};
const ScsCommand kEndUnderscore = {4044, "End Underscore", pEndUnderscore, kByte2Plus2, CmdFn_EndUnderscore};
const ScsCommand kBeginOverstrike = {4045, "Begin Overstrike", pBeginOverstrike, kByte2Plus2, CmdFn_BeginOverstrike};
const ScsCommand kEndOverstrike = {4046, "End Overstrike", pEndOverstrike, kByte2Plus2, CmdFn_EndOverstrike};
const ScsCommand kDefineGridLines = {4047, "Define Grid Lines", pDefineGridLines, kByte2Plus2, nullptr};
const ScsCommand kSetIgcType = {4048, "Set IGC Type", pSetIgcType, kByte2Plus2, nullptr};
const ScsCommand kSetFontSizeScaling = {4049, "Set Font Size Scaling", pSetFontSizeScaling, kByte2Plus2, nullptr};
const ScsCommand kSetPresentationOfControl = {4050, "Set Presentation of Control Character", pSetPresentationOfControl, kByte2Plus2, nullptr};
const ScsCommand kLoadAlternateCharacters = {4051, "Load Alternate Characters", pLoadAlternateCharacters, kByte2Plus2, nullptr};
const ScsCommand kBell = {4052, "Bell", pBell, 1, nullptr};
const ScsCommand kIndexReturn = {4053, "Index Return", pIndexReturn, 1, CmdFn_RequiredNewLine};
// The four 0x34 commands take two identifying bytes and one more, 3 in all. LookupCmd tells them
// apart with a switch on byte 1, not by a search.
const ScsCommand kAbsHorizontal = {4054, "Absolute Horizontal Presentation Postion", pAbsHorizontal, 3, CmdFn_AbsHorizontalPrintPosition};
const ScsCommand kAbsVertical = {4055, "Absolute Vertical Presentation Postion", pAbsVertical, 3, CmdFn_AbsVerticalPrintPosition};
const ScsCommand kRelHorizontal = {4056, "Relative Horizontal Presentation Postion", pRelHorizontal, 3, CmdFn_RelHorizontalPrintPosition};
const ScsCommand kRelVertical = {4057, "Relative Vertical Presentation Postition", pRelVertical, 3, CmdFn_RelVerticalPrintPosition};
// The rule -1 would read the byte at offset 1 and add 1, but HandlerDecidesLength names this
// command, so its handler's result counts instead.
const ScsCommand kTransparent = {4058, "Transparent", pTransparent, -1, CmdFn_Transparent};
const ScsCommand kNumericBackspace = {4059, "Numeric Backspace", pNumericBackspace, 1, CmdFn_Backspace};
const ScsCommand kSubscript = {4060, "Subscript", pSubscript, 1, CmdFn_Subscript};
const ScsCommand kIndentTab = {4061, "Indent Tab", pIndentTab, 1, CmdFn_IndentTab};
const ScsCommand kRequiredFormFeed = {4062, "Required Form Feed", pRequiredFormFeed, 1, CmdFn_RequiredFormFeed};
const ScsCommand kSubstitute = {4063, "Substitute", pSubstitute, 1, CmdFn_Substitute};
const ScsCommand kText = {4064, "EBCDIC Text", pText, 1, CmdFn_Text};
// Keeps the usual length byte, so an unrecognised 0x2B command can be passed over whole: 2B D2 05
// 99 matches nothing in its list and measures 5 + 2 = 7 bytes.
const ScsCommand kUnknownFormat = {4065, "Unknown Format", pUnknownFormat, kByte2Plus2, nullptr};

// Feeds both the one-byte table and the search by id. A one-byte command left out here would not
// be found by LookupCmd at all.
const ScsCommand* const kAllCommands[] = {
    &kNull, &kAsciiTransparent, &kHorizontalTab, &kRequiredNewLine, &kSuperscript, &kRepeat,
    &kFormsFeed, &kCarriageReturn, &kShiftOut, &kShiftIn, &kNewLine, &kBackspace,
    &kUnitBackspace, &kRecordSeparators, &kWordUnderscore, &kLineFeed, &kSetAttribute, &kSwitch,
    &kSetHorizontalFormat, &kSetVerticalFormat, &kSetLineDensity, &kSetGraphicErrorAction,
    &kSetCodedGraphicCharSet, &kSetGraphicCharSetGlobalId, &kSetFontId, &kBeginEmphasis,
    &kEndEmphasis, &kSetTranslationTable, &kReleaseLeftMargin, &kSetIndentLevel,
    &kSetLineSpacing, &kSetInitialConditions, &kSetHorizontalTab, &kJustifyTextField,
    &kSetJustifyMode, &kSetHorizontalMargins, &kSetPresentationPageSize,
    &kSetSingleLineDistance, &kSetCharacterDensity, &kPagePresentationMedia,
    &kSetVerticalMargins, &kSetPrinterSetup, &kSetExceptionAction, &kSetTextOrientation,
    &kBeginUnderscore, &kEndUnderscore, &kBeginOverstrike, &kEndOverstrike, &kDefineGridLines,
    &kSetIgcType, &kSetFontSizeScaling, &kSetPresentationOfControl, &kLoadAlternateCharacters,
    &kBell, &kIndexReturn, &kAbsHorizontal, &kAbsVertical, &kRelHorizontal, &kRelVertical,
    &kTransparent, &kNumericBackspace, &kSubscript, &kIndentTab, &kRequiredFormFeed,
    &kSubstitute, &kText, &kUnknownFormat,
};
// Stops the build when a record is added here without raising kScsCommandCount, or the reverse.
static_assert(sizeof kAllCommands / sizeof kAllCommands[0] == kScsCommandCount);

// The 0x2B lists, searched in order.
const ScsCommand* const kD1List[] = {&kSetCodedGraphicCharSet, &kSetGraphicCharSetGlobalId,
    &kSetFontId, &kBeginEmphasis, &kEndEmphasis, &kSetTranslationTable, nullptr};
// Byte 3 is different in each of these patterns, so their order matters only when the data's byte
// 3 is 0, 0xFF or not held; the first entry is then returned.
const ScsCommand* const kD2List[] = {&kReleaseLeftMargin, &kSetIndentLevel, &kSetLineSpacing,
    &kSetInitialConditions, &kSetHorizontalTab, &kJustifyTextField, &kSetJustifyMode,
    &kSetHorizontalMargins, &kSetPresentationPageSize, &kSetSingleLineDistance,
    &kSetCharacterDensity, &kPagePresentationMedia, &kSetVerticalMargins, &kSetPrinterSetup,
    &kSetExceptionAction, nullptr};
const ScsCommand* const kD4List[] = {&kBeginUnderscore, &kEndUnderscore, &kBeginOverstrike,
    &kEndOverstrike, nullptr};
// Searched from offset 0, because byte 1 has not been settled for this group as it has for the
// other three.
const ScsCommand* const kOtherList[] = {&kSetHorizontalFormat, &kSetVerticalFormat,
    &kSetLineDensity, &kSetGraphicErrorAction, &kSetTextOrientation, &kDefineGridLines,
    &kSetIgcType, &kSetFontSizeScaling, &kSetPresentationOfControl, &kLoadAlternateCharacters,
    nullptr};

// Indexed by the codes 0x00 to 0x3F. A null slot means that the code is not a one-byte command,
// which is how 0x2B and 0x34 fall through to their own tests in LookupCmd.
struct SingleByteTable {
    const ScsCommand* entry[0x40] = {};
    SingleByteTable() {
        for (const ScsCommand* cmd : kAllCommands) {
            // The null test has to come first, as kNull has no pattern to read. Byte 1 can be read
            // in the others because PATTERN ends even the shortest with a 0.
            if (!cmd->pattern || cmd->pattern[1] != 0) continue;  // one-byte patterns only
            uint8_t b = cmd->pattern[0];
            // Keeps the 0xFF of the text pattern from indexing past the 64 slots.
            if (b < 0x40) entry[b] = cmd;
        }
    }
};

// The local static is built once, on the first call, and the language guards that step against two
// threads arriving together.
const SingleByteTable& SingleBytes() {
    static const SingleByteTable table;
    return table;
}

// Gives 0 for a byte past held, so a command cut short looks as if zeros followed it. Both
// matching and length reading depend on this to stay inside the buffer.
uint8_t At(const uint8_t* data, uint32_t held, uint32_t k) {
    return k < held ? data[k] : 0;
}

// The list must end in a null pointer. The first match wins, and the fallback means the result is
// never null, which LookupCmd passes on to its own callers.
const ScsCommand* SearchList(const ScsCommand* const* list, const uint8_t* data, uint32_t held,
                             int start) {
    for (; *list; ++list)
        if (ScsCommandMatch(*list, data, held, start) == 0) return *list;
    return &kUnknownFormat;
}

}  // namespace

// Compares until the pattern ends. For 2B D2 03 09 searched from offset 3, the 09 differs from
// Release Left Margin's 0B and Set Indent Level's 07, then equals Set Line Spacing's 09; that
// pattern ends there and the result is 0.
int ScsCommandMatch(const ScsCommand* cmd, const uint8_t* data, uint32_t held, int start) {
    // No data, a leading 0 or a missing pattern is a mismatch, unlike data that runs out further
    // on.
    if (!data || held == 0 || data[0] == 0 || !cmd->pattern) return 1;
    const uint8_t* pattern = cmd->pattern;
    // Walks up to start one byte at a time, because going straight to pattern[start] could read
    // beyond the terminator of a short pattern.
    for (int i = 0; i < start; ++i)
        if (pattern[i] == 0) return 0;  // a pattern shorter than start matches
    for (uint32_t i = static_cast<uint32_t>(start); pattern[i] != 0; ++i) {
        uint8_t d = At(data, held, i);
        // A 0 in the data, or its end, counts as agreement so far, so a command cut short matches
        // the first candidate it has not yet contradicted.
        if (d == 0) return 0;
        if (d == pattern[i] || d == 0xFF || pattern[i] == 0xFF) continue;
        return 1;
    }
    return 0;
}

uint32_t ScsCommandLength(const ScsCommand* cmd, const uint8_t* data, uint32_t held) {
    if (cmd->lengthRule > 0) return static_cast<uint32_t>(cmd->lengthRule);
    if (cmd->lengthRule == 0) return 1;
    // A rule of -2 becomes offset 2: for 2B D2 04 15 00 F0 the byte there is 4 and the length 4 +
    // 2 = 6. If that byte is not held the result is 2, so no rule ever yields 0 and a caller
    // stepping by it moves on.
    uint32_t k = static_cast<uint32_t>(-cmd->lengthRule);
    return At(data, held, k) + k;
}

// ScsCommandLength does not ask this itself, so ask here first; for these three commands its
// answer is not the number of bytes taken.
bool HandlerDecidesLength(const ScsCommand* cmd) {
    return cmd->nameId == kCmdText || cmd->nameId == kCmdTransparent ||
           cmd->nameId == kCmdSubstitute;
}

// Unlike LookupCmd this can return null, for instance for 4026, which no record uses.
const ScsCommand* ScsCommandById(int32_t nameId) {
    for (const ScsCommand* cmd : kAllCommands)
        if (cmd->nameId == nameId) return cmd;
    return nullptr;
}

const ScsCommand* LookupCmd(const uint8_t* cursor, uint32_t held, int32_t transparentCount) {
    // Has to precede the other tests: transparent bytes may have any value, and a 0x00 or 0x2B
    // among them must not be taken for a command.
    if (transparentCount > 0) return &kText;
    if (!cursor || held == 0) return &kNull;
    uint8_t b = cursor[0];
    if (b == 0x00) return &kNull;
    // Everything from 0x40 up is text, which is why the one-byte table needs only 64 slots and the
    // index below stays in range.
    if (b >= 0x40) return &kText;
    if (const ScsCommand* single = SingleBytes().entry[b]) return single;
    // Byte 1 picks the list. For D1, D2 and D4 the search starts at 3, since bytes 0 and 1 are
    // known and byte 2 is the length; other values, such as the D3 of Set Text Orientation, are
    // compared from the start.
    if (b == 0x2B) {
        switch (At(cursor, held, 1)) {
        case 0xD1: return SearchList(kD1List, cursor, held, 3);
        case 0xD2: return SearchList(kD2List, cursor, held, 3);
        case 0xD4: return SearchList(kD4List, cursor, held, 3);
        default: return SearchList(kOtherList, cursor, held, 0);
        }
    }
    if (b == 0x34) {
        switch (At(cursor, held, 1)) {
        case 0xC0: return &kAbsHorizontal;
        case 0xC4: return &kAbsVertical;
        case 0xC8: return &kRelHorizontal;
        case 0x4C: return &kRelVertical;
        // Null is one byte long, so it covers the 0x34 alone and not the unknown byte after it.
        default: return &kNull;
        }
    }
    // Reached by codes below 0x40 that have no slot, such as 0x01. They count as a null of one
    // byte.
    TracePrintf("Illegal instruction detected\n");
    return &kNull;
}
