// The record of one display session, copied whole between the document, the
// property sheet and its pages, and stored in a display session file.
#pragma once
#include <windows.h>
#include <cstddef>
#include <cstdint>
#include "common/KeyboardMapRecord.h"

constexpr int SessionColorCount = 10;
constexpr int CustomToolBarRows = 50;
constexpr int MacroButtonCount = 26;

// Window fields hold this when no position or size is set.
constexpr std::int32_t WindowNotSet = static_cast<std::int32_t>(0x80000000u);

// Pairs in order: green, white, red, turquoise, yellow, pink and blue text,
// command hot spots, menu hot spots, non-display fields.
namespace SessionColor {
constexpr int CommandHotSpot = 7;
constexpr int MenuHotSpot = 8;
constexpr int NonDisplay = 9;
}  // namespace SessionColor

namespace ToolbarKind {
constexpr std::int32_t MenuCommand = 0;
constexpr std::int32_t Macro = 1;
constexpr std::int32_t HostKey = 2;
constexpr std::int32_t Separator = 3;
}  // namespace ToolbarKind

#pragma pack(push, 1)
struct ColorPair {
    COLORREF Foreground;
    COLORREF Background;
};

struct ToolbarButton {
    std::int32_t Command;  // menu command id; 0 empty slot, -1 separator
    std::int32_t Image;    // index in the custom toolbar's bitmap strip
    std::int32_t Kind;     // ToolbarKind
};

struct MacroButton {
    char Name[30];   // empty: no button
    char File[260];  // the macro file it plays
};

struct SessionConfig {
    std::int32_t Left;
    std::int32_t Width;
    std::int32_t Top;
    std::int32_t Height;
    std::int32_t Size;    // 3 maximised, else normal
    std::int32_t Active;  // connect as soon as the file is opened
    ColorPair Colors[SessionColorCount];
    std::int32_t VRX;
    std::int32_t Autosize;
    std::int32_t FontHeight;
    std::int32_t FontWidth;
    std::int32_t FontCharSet;  // not stored in the file
    std::int32_t FontFamily;   // not stored in the file
    char FontTypeFace[32];
    std::int32_t FontStyle;
    std::int32_t ColumnSep;  // 0, 1 or 2
    std::int32_t Blinking;
    std::int32_t Block;
    std::int32_t ShowHotSpots;
    std::int32_t CmdSpots;
    std::int32_t MenuSpots;
    char HostLinkName[32];
    std::int32_t FlashingCaption;
    std::int32_t AudiableBEEP;
    char BeepWav[260];
    char ServerName[16];
    std::int32_t WinHLLAPI;
    char ShortName[3];  // one letter A-Z, or empty
    std::int32_t NoPasteBlank;
    std::uint16_t PasteEOLKey;
    std::int32_t DropTarget;
    ::KeyboardMap KeyboardMap;
    ToolbarButton CustomToolBar[CustomToolBarRows];
    MacroButton MacroButtons[MacroButtonCount];
};
#pragma pack(pop)

static_assert(sizeof(ColorPair) == 8, "two COLORREFs");
static_assert(sizeof(ToolbarButton) == 12, "three int32");
static_assert(sizeof(MacroButton) == 290, "name and file");
static_assert(offsetof(SessionConfig, Colors) == 24, "colours after the window");
static_assert(offsetof(SessionConfig, FontTypeFace) == 128, "face after the font numbers");
static_assert(offsetof(SessionConfig, HostLinkName) == 188, "host link name");
static_assert(offsetof(SessionConfig, BeepWav) == 228, "wave file");
static_assert(offsetof(SessionConfig, ShortName) == 508, "short name");
static_assert(offsetof(SessionConfig, NoPasteBlank) == 511, "the field at an odd offset");
static_assert(offsetof(SessionConfig, PasteEOLKey) == 515, "paste line-end key");
static_assert(offsetof(SessionConfig, KeyboardMap) == 521, "keyboard map");
static_assert(offsetof(SessionConfig, CustomToolBar) == 2057, "toolbar layout");
static_assert(offsetof(SessionConfig, MacroButtons) == 2657, "macro buttons");
static_assert(sizeof(SessionConfig) == 10197, "whole record");

// Set 0 is the bright set, any other value the dark set.
void LoadDefaultColors(ColorPair out[SessionColorCount], int set);

// Print Screen, Print Configuration, a separator and Edit Macro, then empty
// rows up to 50.
void LoadDefaultToolbar(ToolbarButton out[CustomToolBarRows]);
