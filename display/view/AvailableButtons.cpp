/*
 * Builds the fixed list of toolbar buttons once, on the first call, and hands each caller a
 * pointer to the same static rows.
 */
#include "display/view/AvailableButtons.h"

#include "resources/kolvarin/KolvarinIds.h"

namespace {

struct AvailableButtons {
    ToolbarButton rows[AvailableButtonCount + 1];

    AvailableButtons()
    {
        static const int menuRows[][2] = {
            {57600, 1},  {57601, 2},  {32874, 49}, {32875, 50}, {57604, 3},  {57607, 4},  {32776, 5},
            {57606, 6},  {57612, 7},  {57634, 8},  {32772, 9},  {57637, 10}, {32771, 11}, {32840, 12},
            {32774, 13}, {32775, 14}, {32773, 15}, {32841, 16}, {32844, 17}, {32843, 18}, {32842, 19},
            {32847, 20}, {32846, 21}, {32845, 51}, {57666, 22}, {57669, 117},
        };
        // The groups must add up to AvailableButtonCount: 1 + 26 + 26 + 24 + 30 + 11 = 118 puts
        // the end row in rows[118], the last element. A group that grows without the constant
        // would write past the array.
        int n = 0;
        rows[n++] = {-1, 0, ToolbarKind::Separator};
        for (const auto& row : menuRows)
            rows[n++] = {row[0], row[1], ToolbarKind::MenuCommand};
        // Pictures 23 to 48 go to the macros, so the host keys start at 52, after the 49 to 51
        // that menu rows take.
        for (int i = 0; i < MacroButtonCount; ++i)
            rows[n++] = {ID_MACRO_BUTTON_FIRST + i, 23 + i, ToolbarKind::Macro};
        for (int i = 0; i < 24; ++i)
            rows[n++] = {32810 + i, 52 + i, ToolbarKind::HostKey};
        for (int i = 0; i < 30; ++i)
            rows[n++] = {32780 + i, 76 + i, ToolbarKind::HostKey};
        for (int i = 0; i < 11; ++i)
            rows[n++] = {ID_KEYPAD_FIRST + i, 106 + i, ToolbarKind::HostKey};
        rows[n] = {0, 0, 0};
    }
};

}  // namespace

const ToolbarButton* GetAvailableButtons()
{
    static const AvailableButtons table;
    return table.rows;
}

