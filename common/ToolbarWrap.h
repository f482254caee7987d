// Breaking a toolbar's buttons into rows of a given number of columns.
#pragma once

#include <windows.h>

// Whether button `index` (from 0) ends a row of `columns` buttons.
inline bool WrapsAfter(int index, int columns)
{
    return columns > 0 && (index + 1) % columns == 0;
}

// Sets the wrap state of every button of `toolbar` by WrapsAfter and clears
// it on the others. `columns` below 1 is taken as 1.
void ApplyToolbarWrap(HWND toolbar, int columns);
