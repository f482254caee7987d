/*
 * Converts the four Page Setup margins from one unit to another and rounds them to tens, by plain
 * arithmetic that keeps no state between calls.
 */
#include "printer/gdi/PageMargins.h"

namespace {

// The remainder keeps the sign of value: 47 gives 50, 44 gives 40, -45 gives -50.
LONG RoundToTen(LONG value)
{
    const LONG rest = value % 10;
    if (rest >= 5)
        return value - rest + 10;
    if (rest <= -5)
        return value - rest - 10;
    return value - rest;
}

}  // namespace

void ScaleMargins(const RECT& from, RECT& to, int multiplier, int divisor)
{
    to.left = MulDiv(from.left, multiplier, divisor);
    to.top = MulDiv(from.top, multiplier, divisor);
    to.right = MulDiv(from.right, multiplier, divisor);
    to.bottom = MulDiv(from.bottom, multiplier, divisor);
}

void RoundMargins(RECT& margins)
{
    margins.left = RoundToTen(margins.left);
    margins.top = RoundToTen(margins.top);
    margins.right = RoundToTen(margins.right);
    margins.bottom = RoundToTen(margins.bottom);
}
