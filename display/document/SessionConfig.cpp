// The defaults of a new display session.
#include "display/document/SessionConfig.h"
#include <cstring>
#include "display/document/ProfileValues.h"

namespace {

constexpr COLORREF Black = RGB(0, 0, 0);

// The last pair is black on black, so text drawn in that colour cannot be seen against its
// background. DarkColors keeps the same rule.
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
    // Set 0 takes the bright table and any other number the dark one. The size is taken from
    // BrightColors because out is really a pointer here; both tables hold SessionColorCount pairs,
    // so it fits either.
    std::memcpy(out, set == 0 ? BrightColors : DarkColors, sizeof BrightColors);
}

void LoadDefaultToolbar(ToolbarButton out[CustomToolBarRows])
{
    int row = 0;
    // The closing row with Command 0 stops the copy before it runs past the table, while a
    // separator's -1 does not. Given room, four rows are copied and the second loop zeroes the
    // rest, so nothing of the caller's old layout remains.
    for (; row < CustomToolBarRows && DefaultToolbarRows[row].Command != 0; ++row)
        out[row] = DefaultToolbarRows[row];
    for (; row < CustomToolBarRows; ++row)
        out[row] = {0, 0, 0};
}

SessionConfig DefaultSessionConfig(const char* fontFace)
{
    SessionConfig config;
    // Fields not set below, such as the macro buttons, start as zero.
    std::memset(&config, 0, sizeof config);
    config.Active = 1;
    LoadDefaultColors(config.Colors, 0);
    config.VRX = 1;
    config.Autosize = 1;
    config.FontHeight = -13;
    CopyToField(config.FontTypeFace, fontFace ? fontFace : "");
    config.Blinking = 1;
    config.Block = 1;
    config.ShowHotSpots = 1;
    config.CmdSpots = 1;
    config.MenuSpots = 1;
    config.FlashingCaption = 1;
    config.AudiableBEEP = 1;
    config.PasteEOLKey = HostKey::FieldExit;
    LoadDefaultKeyboardMap(&config.KeyboardMap);
    LoadDefaultToolbar(config.CustomToolBar);
    return config;
}
