#pragma once
// Which picture of the source bitmap strip stands beside a line of a source.
#include <cstdint>

// Pictures in the strip are this many pixels wide.
constexpr int kSourceImageWidth = 16;
// Pictures in the strip: 0 for unknown sources, then one per known source.
constexpr int kSourceImageCount = 21;

int GetSourceImage(int32_t source);
