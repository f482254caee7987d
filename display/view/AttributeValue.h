// 5250 attribute bytes and the attribute values (byte - 0x20) the view keeps
// for every character cell.
#pragma once
#include <cstdint>

namespace AttributeValue {

inline bool IsAttributeByte(std::uint8_t b) { return b >= 0x20 && b <= 0x3F; }

inline bool IsReverse(int v) { return (v & 0x01) != 0; }
inline bool IsNonDisplay(int v) { return (v & 0x07) == 0x07; }
inline bool IsUnderscore(int v) { return (v & 0x04) != 0 && !IsNonDisplay(v); }
inline bool IsColumnSeparator(int v) { return (v & 0x18) == 0x10; }
inline bool IsBlink(int v) { return (v & 0x1A) == 0x0A && !IsNonDisplay(v); }

}  // namespace AttributeValue

// The colour of every attribute value: entries 0-31 the text colour, 32-63
// the background.
constexpr int AttributeColorCount = 64;
