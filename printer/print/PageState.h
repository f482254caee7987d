// The model of the page being printed: positions, pitch, line density,
// margins, tab stops, justification and text attributes. Distances are in
// twips (1/1440 inch). Kept as one plain record so that the dump modes can
// save and restore it whole.
#pragma once

#include <array>
#include <cstdint>

constexpr int kTabStopCount = 84;

// textAttribute bits.
constexpr uint8_t kAttrNormal = 0x01;
constexpr uint8_t kAttrEmphasis = 0x02;
constexpr uint8_t kAttrUnderscore = 0x04;
constexpr uint8_t kAttrOverstrike = 0x08;
constexpr uint8_t kAttrSuperscript = 0x10;
constexpr uint8_t kAttrSubscript = 0x20;
constexpr uint8_t kAttrScriptLevelMask = 0xC0;
constexpr int kAttrScriptLevelShift = 6;

// exceptionCode classes of a bad command.
constexpr int32_t kExceptionMargin = 1;     // a margin beyond the page
constexpr int32_t kExceptionState = 2;      // impossible in the current state
constexpr int32_t kExceptionLength = 3;     // wrong command length
constexpr int32_t kExceptionParameter = 4;  // parameter value out of range

struct PageState {
    int32_t textOrientation = 0;
    int32_t twpPageWidth = 19008;
    int32_t twpPageDepth = 15840;
    int32_t twpRightMargin = 19008;
    int32_t twpLeftMargin = 0;
    int32_t twpLineStart = 0;
    int32_t maxPrintLine = 66;
    int32_t maxPrintPosition = 132;
    int32_t twpPosX = 0;
    int32_t twpColumnWidth = 144;
    int32_t twpEmphasisOffset = 10;
    int32_t charactersPerInch = 10;
    int32_t twpFormOrigin = 0;
    int32_t twpPosY = 0;
    int32_t twpLineHeight = 240;
    int32_t linesPerInch = 6;
    int32_t lineSpacing = 2;
    int32_t tabMode = 0;
    uint16_t tabIndex = 0;
    std::array<int32_t, kTabStopCount> twpTabStops{};
    bool justifyMode = false;
    bool fHardLineEnd = false;
    bool fJustifyField = false;
    int32_t fieldStartColumn = 0;
    int32_t fieldEndColumn = 0;
    bool fReleaseLeftMargin = false;
    uint8_t textAttribute = kAttrNormal;
    uint8_t overstrikeChar = 0x60;
    uint8_t graphicErrorChar = 0x60;
    uint8_t substituteChar = 0x60;
    int32_t transparentCount = 0;
    bool fAsciiTransparent = false;
    int32_t paperSource = 1;
    int32_t paperDrawer = 1;
    int32_t exceptionCode = 0;
};
