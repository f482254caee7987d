// The margins of Page Setup: twips in the session, hundredths of
// millimetres or thousandths of inches in the common dialog, always shown
// as multiples of ten.
#pragma once

#include <windows.h>

// Each margin times multiplier over divisor, rounded to the nearest.
void ScaleMargins(const RECT& from, RECT& to, int multiplier, int divisor);
// Each margin to the nearest multiple of 10; a remainder of 5 or more
// (or -5 or less) rounds away from zero.
void RoundMargins(RECT& margins);
