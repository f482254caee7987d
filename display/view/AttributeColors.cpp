/*
 * Lays out the colours of the attribute values as one flat table. kUses gives each value a colour
 * pair and tells whether its two colours swap; BuildColorTable looks the pair up in the session's
 * settings and writes text colour and background 32 entries apart.
 */
#include "display/view/AttributeColors.h"

namespace {

// Pair indices of the session's colours.
constexpr int Green = 0, White = 1, Red = 2, Turquoise = 3, Yellow = 4, Pink = 5, Blue = 6;
constexpr int NonDisplay = SessionColor::NonDisplay;

struct Use {
    int pair;
    bool reverse;
};

// Attribute values 0x00-0x1F (bytes 0x20-0x3F).
constexpr Use kUses[32] = {
    {Green, false},      {Green, true},      {White, false},     {White, true},
    {Green, false},      {Green, true},      {White, false},     {NonDisplay, false},
    {Red, false},        {Red, true},        {Red, false},       {Red, true},
    {Red, false},        {Red, true},        {Red, false},       {NonDisplay, false},
    {Turquoise, false},  {Turquoise, true},  {Yellow, false},    {Yellow, true},
    {Turquoise, false},  {Turquoise, true},  {Yellow, false},    {NonDisplay, false},
    {Pink, false},       {Pink, true},       {Blue, false},      {Blue, true},
    {Pink, false},       {Pink, true},       {Blue, false},      {NonDisplay, false},
};

}  // namespace

void BuildColorTable(const SessionConfig& config, COLORREF out[AttributeColorCount])
{
    for (int v = 0; v < 32; ++v) {
        const ColorPair& pair = config.Colors[kUses[v].pair];
        // The flag decides the swap, not the value's low bit: 0x01 takes Green swapped, so out[1]
        // is that pair's Background and out[33] its Foreground, while 0x07 is odd too but takes
        // NonDisplay unswapped.
        out[v] = kUses[v].reverse ? pair.Background : pair.Foreground;
        out[v + 32] = kUses[v].reverse ? pair.Foreground : pair.Background;
    }
}
