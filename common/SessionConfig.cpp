// The defaults of a new display session.
#include "common/SessionConfig.h"
#include <cstring>
#include "common/ProfileValues.h"

namespace {

constexpr COLORREF Black = RGB(0, 0, 0);

// The index is the place in the order listed above SessionColor. Entries 7 and 8, the hot spots,
// put black text on a coloured ground; entry 9 is black on black, so non-display fields stay
// unreadable.
const ColorPair BrightColors[SessionColorCount] = {
    {RGB(0, 255, 0), Black},     {RGB(255, 255, 255), Black}, {RGB(255, 0, 0), Black},
    {RGB(0, 255, 255), Black},   {RGB(255, 255, 0), Black},   {RGB(255, 0, 255), Black},
    {RGB(0, 0, 255), Black},     {Black, RGB(0, 255, 255)},   {Black, RGB(0, 255, 0)},
    {Black, Black},
};

const ColorPair DarkColors[SessionColorCount] = {
    {RGB(0, 127, 0), Black},     {RGB(223, 223, 223), Black}, {RGB(255, 0, 0), Black},
    {RGB(0, 255, 255), Black},   {RGB(255, 255, 0), Black},   {RGB(255, 0, 255), Black},
    {RGB(0, 127, 127), Black},   {Black, RGB(0, 127, 127)},   {Black, RGB(0, 127, 0)},
    {Black, Black},
};

// Ends with the first row whose Command is 0.
const ToolbarButton DefaultToolbarRows[] = {
    {57607, 4, ToolbarKind::MenuCommand},   // Print Screen
    {32776, 5, ToolbarKind::MenuCommand},   // Print Configuration
    {-1, 0, ToolbarKind::Separator},
    {32845, 51, ToolbarKind::MenuCommand},  // Edit Macro
    {0, 0, 0},
};

}  // namespace

void LoadDefaultColors(ColorPair out[SessionColorCount], int set)
{
    // Both tables have the same type and length, 10 pairs of 8 bytes, so the one size of 80 bytes
    // fits either.
    std::memcpy(out, set == 0 ? BrightColors : DarkColors, sizeof BrightColors);
}

void LoadDefaultToolbar(ToolbarButton out[CustomToolBarRows])
{
    int row = 0;
    // Stops at the row with Command 0, here with row at 4; the separator's -1 does not end the
    // copy.
    for (; row < CustomToolBarRows && DefaultToolbarRows[row].Command != 0; ++row)
        out[row] = DefaultToolbarRows[row];
    // Clears rows 4 to 49, so nothing the caller's array held before is left.
    for (; row < CustomToolBarRows; ++row)
        out[row] = {0, 0, 0};
}
