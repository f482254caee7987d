#pragma once
// The four-character tag that heads each stored line and names its source.
#include <cstdint>

const char* GetSourceTag(int32_t source);
