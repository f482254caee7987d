// The field buffer: text of a justify field, spread to the field's width
// before it joins the line.
#include "printer/print/IbmPrint.h"

#include <algorithm>
#include <cstring>

namespace {

uint32_t ClipToLine(int64_t v) {
    return static_cast<uint32_t>(std::clamp<int64_t>(v, 0, kLineColumns));
}

}  // namespace

void IBMPRINT::IBMInitFieldBuf() {
    fieldText.fill(' ');
    fieldAttr.fill(kAttrNormal);
    fieldLength = 0;
}

uint32_t IBMPRINT::IBMOverlayFieldBuf(uint32_t column, const char* text, uint32_t n, uint8_t attr) {
    if (attr == 0) attr = textAttribute;
    int64_t p = int64_t(column) - fieldStartColumn;
    fieldLength = std::max(fieldLength, ClipToLine(p + n));
    for (uint32_t i = 0; i < n; ++i) {
        int64_t at = p + i;
        if (at < 0 || at >= kLineColumns) continue;  // outside the field buffer
        fieldText[at] = text[i];
        fieldAttr[at] = attr;
    }
    return n;
}

void IBMPRINT::IBMFlushFieldBuf() {
    if (fJustifyField || (justifyMode && !fHardLineEnd)) IBMJustifyFieldBuf();
    int64_t start = int64_t(fieldStartColumn) - 1;
    // Text that ran past the field's end still has to be printed and later
    // cleared, so the line covers it as well.
    lineLength = std::max({lineLength, ClipToLine(fieldEndColumn), ClipToLine(start + fieldLength)});
    for (uint32_t i = 0; i < fieldLength; ++i) {
        int64_t at = start + i;
        if (at < 0 || at >= kLineColumns) continue;
        lineText[at] = fieldText[i];
        lineAttr[at] = fieldAttr[i];
    }
    IBMInitFieldBuf();
}

void IBMPRINT::IBMJustifyFieldBuf() {
    while (fieldLength > 1 && fieldText[fieldLength - 1] == ' ') --fieldLength;
    int64_t spaces = int64_t(fieldEndColumn) - fieldStartColumn - int64_t(fieldLength) + 1;
    if (spaces <= 0) return;
    int64_t words = 0;
    for (uint32_t i = 0; i < fieldLength; ++i)
        if (fieldText[i] != ' ' && (i == 0 || fieldText[i - 1] == ' ')) ++words;
    if (words < 2) return;

    int64_t padPerBreak = spaces / (words - 1);
    float padFraction = static_cast<float>(spaces % (words - 1)) / static_cast<float>(words - 1);
    float accumulated = 0.0f;

    std::array<char, kLineColumns> text;
    std::array<uint8_t, kLineColumns> attr;
    text.fill(' ');
    attr.fill(kAttrNormal);
    uint32_t out = 0;
    // A field wider than the buffer is cut at the buffer's end.
    auto put = [&](char c, uint8_t a) {
        if (out < kLineColumns) {
            text[out] = c;
            attr[out] = a;
            ++out;
        }
    };
    for (uint32_t i = 0; i < fieldLength; ++i) {
        char c = fieldText[i];
        if (c == ' ' && i > 0 && fieldText[i - 1] != ' ') {
            int64_t pad = padPerBreak;
            accumulated += padFraction;
            if (accumulated > 0.9999f) {
                ++pad;
                accumulated -= 1.0f;
            }
            for (int64_t k = 0; k < pad && out < kLineColumns; ++k) put(' ', fieldAttr[i]);
        }
        put(c, fieldAttr[i]);
    }
    fieldText = text;
    fieldAttr = attr;
    fieldLength = out;
}
